/*
 * Runs the dive computer drivers on fuzz input instead of a device: scripted answers for the
 * csp-reply and lumo-stream targets, a memory image for dive-log. Each target builds a driver on a
 * channel inside the process and makes the calls of a search, a store or a logbook read.
 * linkSeeds() builds the first corpus; for the two answer-driven targets it runs the same sessions
 * against simulated computers and records what they answer. A session's calls and their order are
 * therefore part of the seed format: after a change there, recorded answers no longer meet the
 * questions they belong to.
 */
#include "fuzz/LinkTargets.h"

#include "device/DeviceRecords.h"
#include "divecomputer/lumo/LumoDevice.h"
#include "divecomputer/orvan/DiveLogReader.h"
#include "divecomputer/orvan/OrvanDevice.h"
#include "fuzz/BrokenRule.h"
#include "fuzz/ScriptedAnswers.h"
#include "testsupport/DiveLogImage.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/SimulatedDiveComputer.h"
#include "testsupport/SimulatedLumo.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace Halvex::Fuzz {

namespace {

using Diving::DeviceRecords;
using Diving::IDiveComputer;
using TestSupport::DiveLogImage;
using TestSupport::ProfileWriter;

// A log may claim any number of profiles; the rest read as the first ones do.
constexpr unsigned PROFILES_READ = 16;

// The simulated computers are built on a pseudo-terminal; here they answer in the process and the
// terminal stays unused.
TestSupport::PseudoTerminal& terminal()
{
    static TestSupport::PseudoTerminal instance;
    return instance;
}

// The answers are fixed before the driver sends anything, so they need not fit what it asks.
std::unique_ptr<TestSupport::ScriptedChannel> scripted(const std::uint8_t* dataP, std::size_t sizeP)
{
    auto channel = std::make_unique<TestSupport::ScriptedChannel>();
    for (const Bytes& answer : splitAnswers(dataP, sizeP)) {
        channel->answer(answer);
    }
    return channel;
}

// What a search reads, then what a store writes and reads back, then the driver's identity.
void trionaSession(DiveComputerAbs& deviceP)
{
    // With scripted answers a device that does not open is a valid outcome, not a broken rule.
    if (!deviceP.isOpen()) {
        return;
    }
    DeviceRecords read;
    bool allRead = deviceP.getMixtures(read.mixtures);
    // The call stands left of the &&, so it is made even after an earlier read failed. The other
    // way round, one failure would skip the remaining reads and shift the later answers to other
    // questions.
    allRead = deviceP.getTissueCalcSetting(read.tissueSettings) && allRead;
    allRead = deviceP.getAlarmData(DiveProfile::AlarmRecord::MaxDepth, read.depthAlarm) && allRead;
    allRead = deviceP.getAlarmData(DiveProfile::AlarmRecord::DiveTime, read.timeAlarm) && allRead;
    if (allRead) {
        read.makeAcceptable();
        IDiveComputer::DiveSettings settings = read.toSettings();
        // Copied after makeAcceptable(), so what that call changed counts as read.
        DeviceRecords expected = read;
        for (std::size_t i = 0; i < settings.mixtures.size(); ++i) {
            if (!settings.mixtures[i].accepted) {
                // A gas not accepted is replaced on both sides by the same one with 21 % oxygen,
                // no helium and a ppO2 of 1.4, which the record holds in tenths as 14. The
                // record's m_mod keeps the value read, or the comparison below would fail on it.
                settings.mixtures[i] = {1.4, 0, 21, 0};
                expected.mixtures[i] = DiveProfile::Mixture{0, 21, 0, 14, read.mixtures[i].m_mod};
            }
        }
        const DeviceRecords written = DeviceRecords::fromSettings(settings);
        require(written.isAccepted(),
                "what a search read is accepted back once the gases not accepted are off");
        require(written.sameSettings(expected), "what a search read is written back as it was read");
        deviceP.setTissueCalcSetting(written.tissueSettings);
        deviceP.setMixtures(written.mixtures);
        deviceP.setAlarmData(DiveProfile::AlarmRecord::MaxDepth, written.depthAlarm);
        deviceP.setAlarmData(DiveProfile::AlarmRecord::DiveTime, written.timeAlarm);
        // Read back without comparing: scripted answers need not reflect what was just written.
        DeviceRecords verify;
        deviceP.getMixtures(verify.mixtures);
        deviceP.getTissueCalcSetting(verify.tissueSettings);
        deviceP.getAlarmData(DiveProfile::AlarmRecord::MaxDepth, verify.depthAlarm);
        deviceP.getAlarmData(DiveProfile::AlarmRecord::DiveTime, verify.timeAlarm);
    }
    DiveComputerAbs::DeviceInfo info;
    deviceP.getDeviceInfo(info);
    DiveComputerAbs::PersonalInfo personal;
    deviceP.getPersonalInfo(personal);
    // Searches the whole record, because a text without a zero in it would be read past its end as
    // a C string.
    require(std::memchr(personal.m_text, 0, DiveComputerAbs::PersonalInfo::SIZE) != nullptr,
            "a personal text read ends within its record");
}

// The log, then every profile with its samples, as a logbook reads a computer.
void readLog(DiveComputerAbs& deviceP)
{
    const unsigned count = deviceP.readProfiles();
    // Reads at most the indexes 0 to 15. The values are dropped; the readers only have to get
    // through any log.
    for (unsigned i = 0; i < std::min(count, PROFILES_READ); ++i) {
        std::uint32_t dateTime[6] = {};
        std::uint32_t summary[7] = {};
        deviceP.getProfileDateTime(dateTime, i);
        deviceP.getProfileSummary(summary, i);
        deviceP.getProfile(i);
    }
}

// Makes no checks of its own: the driver has to come to an end on any answers. The order of the
// reads is the order in which recorded seeds hold them.
void lumoSession(DiveComputerAbs& deviceP)
{
    if (!deviceP.isOpen()) {
        return;
    }
    DiveComputerAbs::DeviceInfo info;
    deviceP.getDeviceInfo(info);
    DiveComputerAbs::PersonalInfo personal;
    deviceP.getPersonalInfo(personal);
    DiveComputerAbs::History history;
    deviceP.getHistory(history);
    readLog(deviceP);
}

// One model whose log diveLog() can read: id selects the simulated computer, name starts the names
// of its seed files, and log gives the reader whose configuration shapes the logged dives.
struct LogModel
{
    std::uint8_t id;
    const char* name;
    // A function and not a reader, so that filling this table does not need the readers to exist
    // yet.
    DiveLogReader& (*log)();
};

// The order is part of the corpus format, as the first byte of an input picks the row: inserting a
// row gives existing inputs another model. linkSeeds() also takes the last row to be triona.
const LogModel LOG_MODELS[] = {
    {14, "kestra", Kestra::diveLog}, {15, "morvik", Morvik::diveLog}, {16, "ardel2", Varrin::diveLog},
    {18, "selbo", Selbo::diveLog},   {21, "triona", Triona::diveLog},
};

// One logged dive of a model: a header, samples with every value, and an event of each kind.
Bytes loggedDive(const DiveLogConfig& configP, std::uint8_t diveP)
{
    Bytes header(configP.headerBytes, 0);
    for (std::size_t i = 0; i < header.size(); ++i) {
        // Neighbouring bytes differ, and so do the headers of two dives: dive 9 starts 9, 16, 23
        // and dive 10 starts 10, 17, 24. The cast wraps values above 255.
        header[i] = static_cast<std::uint8_t>(i * 7 + diveP);
    }
    using S = ProfileWriter::Sample;
    ProfileWriter writer;
    writer.header(configP.profileVersion, header, 0x07, {{'d', 1, 0x18}, {'h', 1, 0x08}, {'t', 5, 0x00}})
        .state(3, 1)
        .samples(0, {S{0, 800, 21}, S{1000, 790, 20}, S{2000, 780, 19}, S{1500, 770, 18}}, {})
        .gas(32, 5)
        .alarm(0x89, 2)
        .bookMark(1, 3, 90);
    // blockIds must exceed the id of the helium block for the model to know it; for the others
    // these two blocks are left out.
    if (configP.blockIds > DiveLogReader::GasHeliumBlock) {
        writer.gasHelium(2, 35, 21, 4).deviceData(9, 1, {1, 2, 3});
    }
    // A second run of samples, so that the events lie between samples and reading has to resume
    // after them.
    return writer.samples(4, {S{500, 760, 18}, S{0, 750, 19}}, {}).bytes();
}

// The memory from the history object on, without the zeros at its end, behind the model's byte.
Seed logSeed(std::size_t modelP, const std::string& nameP, const DiveLogImage& imageP)
{
    // The row number is below the table's size, so the modulo in diveLog() gives the same row
    // back.
    Bytes bytes{static_cast<std::uint8_t>(modelP)};
    const Bytes& memory = imageP.memory();
    auto end = memory.end();
    // end points one past the last byte kept. The loop stops at HISTORY_AT, so an image with
    // nothing but zeros from there on leaves just the model byte.
    while (end != memory.begin() + DiveLogLayout::HISTORY_AT && *(end - 1) == 0) {
        --end;
    }
    bytes.insert(bytes.end(), memory.begin() + DiveLogLayout::HISTORY_AT, end);
    return {"dive-log", std::string(LOG_MODELS[modelP].name) + "-" + nameP + ".bin", bytes};
}

// Plays the session of cspReplies() against a simulated computer and joins the recorded answers
// into the form that splitAnswers() takes apart. The set-up comes before the driver is built, so
// that the driver never meets a half-prepared computer.
Bytes trionaConversation(const std::function<void(TestSupport::SimulatedTriona&)>& setUpP)
{
    TestSupport::SimulatedTriona computer(terminal());
    setUpP(computer);
    TestSupport::CspLoopback loopback(computer);
    auto recorder = std::make_unique<RecordingChannel>(loopback);
    // Taken before the move, after which the device owns the channel. The answers must be read
    // while the device still lives.
    RecordingChannel& recorded = *recorder;
    OrvanDevice device(std::move(recorder), 0, false);
    trionaSession(device);
    return joinAnswers(recorded.answers());
}

Bytes lumoConversation(const std::function<void(TestSupport::SimulatedLumo&)>& setUpP)
{
    TestSupport::SimulatedLumo computer(12);
    // Put in place before setUpP runs, so that a set-up can still overwrite it.
    computer.setMemory(LumoDevice::SYS_DATA_AT, TestSupport::LumoDive::systemData());
    setUpP(computer);
    TestSupport::LumoLoopback loopback(computer);
    auto recorder = std::make_unique<RecordingChannel>(loopback);
    RecordingChannel& recorded = *recorder;
    LumoDevice device(std::move(recorder), 0);
    lumoSession(device);
    return joinAnswers(recorded.answers());
}

} // namespace

int cspReplies(const std::uint8_t* dataP, std::size_t sizeP)
{
    OrvanDevice device(scripted(dataP, sizeP), 0, false);
    trionaSession(device);
    return 0;
}

int diveLog(const std::uint8_t* dataP, std::size_t sizeP)
{
    // Without a byte there is no model to pick, and sizeP - 1 below would wrap around.
    if (sizeP == 0) {
        return 0;
    }
    // The modulo lets any byte pick a model: 7 % 5 gives row 2, ardel2.
    const LogModel& model = LOG_MODELS[dataP[0] % std::size(LOG_MODELS)];
    TestSupport::SimulatedDiveComputer computer(terminal(), model.id);
    // What is left of the memory from the history object on; input beyond it is cut off.
    const std::size_t room = DiveLogImage::SIZE - DiveLogLayout::HISTORY_AT;
    computer.setMemory(DiveLogLayout::HISTORY_AT, Bytes(dataP + 1, dataP + 1 + std::min(sizeP - 1, room)));
    OrvanDevice device(std::make_unique<TestSupport::CspLoopback>(computer), 0, false);
    // The simulated computer answers here, not the input, so a device that stays closed does break
    // a rule.
    require(device.isOpen(), "the model query is answered");
    DiveComputerAbs::History history;
    device.getHistory(history);
    readLog(device);
    return 0;
}

int lumoStream(const std::uint8_t* dataP, std::size_t sizeP)
{
    LumoDevice device(scripted(dataP, sizeP), 0);
    lumoSession(device);
    return 0;
}

const std::vector<NamedTarget>& linkTargets()
{
    // The names are also the first field of the seeds below, which ties a seed to its target.
    static const std::vector<NamedTarget> all{
        {"csp-reply", cspReplies},
        {"dive-log", diveLog},
        {"lumo-stream", lumoStream},
    };
    return all;
}

std::vector<Seed> linkSeeds()
{
    std::vector<Seed> seeds;
    const Bytes history{0x10, 0x27, 0x2C, 0x01, 0x05, 0x00};
    for (std::size_t m = 0; m < std::size(LOG_MODELS); ++m) {
        // The dives are shaped by the model's own configuration, so each model gets a seed with
        // its header size and block kinds.
        const DiveLogConfig& config = LOG_MODELS[m].log().config();
        DiveLogImage twoDives;
        twoDives.addEntry(loggedDive(config, 9));
        twoDives.addEntry(loggedDive(config, 10));
        twoDives.putObject(DiveLogLayout::HISTORY_AT, history);
        seeds.push_back(logSeed(m, "two-dives", twoDives));
    }
    // Entries that run over the ring's end and on from its start: the whole memory, so once.
    const std::size_t triona = std::size(LOG_MODELS) - 1;
    DiveLogImage wrapped(DiveLogImage::RING_END - 60);
    for (std::uint8_t dive = 1; dive <= 3; ++dive) {
        wrapped.addEntry(loggedDive(LOG_MODELS[triona].log().config(), dive));
    }
    seeds.push_back(logSeed(triona, "wrapped", wrapped));
    // An image without entries or a history object: the log of a computer that has not been dived
    // with.
    seeds.push_back(logSeed(triona, "empty", DiveLogImage()));

    seeds.push_back({"csp-reply", "nothing-set.bin", trionaConversation([](auto&) {})});
    seeds.push_back({"csp-reply", "two-gases-and-alarms.bin", trionaConversation([](auto& computerP) {
                         Bytes block(48, 0);
                         // Six bytes a gas: these twelve fill the first two of the eight places in
                         // the 48-byte block, and the rest stay zero.
                         const Bytes gases{1, 21, 35, 14, 0xB8, 0x0B, 2, 50, 0, 16, 0xDC, 0x00};
                         std::copy(gases.begin(), gases.end(), block.begin());
                         computerP.setMixtureBlock(block);
                         computerP.setAlarmPacket({9, 1, 0x11, 0xC6});
                         computerP.setAlarmPacket({8, 1, 0, 61});
                         computerP.setTissuePacket({0, 1, 3});
                         computerP.setMemory(35, {0x39, 0x30, 0, 0});
                         computerP.setMemory(350, {'D', 'i', 'v', 'e', 'r'});
                     })});
    seeds.push_back({"csp-reply", "a-gas-not-accepted.bin", trionaConversation([](auto& computerP) {
                         Bytes block(48, 0);
                         const Bytes tooRich{1, 32, 0, 25, 0, 0};
                         // Offset 6 * 6 = 36 is the seventh place. The seed is there to lead
                         // trionaSession() into the branch that replaces a gas not accepted.
                         std::copy(tooRich.begin(), tooRich.end(), block.begin() + 6 * 6);
                         computerP.setMixtureBlock(block);
                     })});

    // Sets the sample stream and one byte of the head; the rest stays as LumoDive makes it.
    const auto dive = [](const Bytes& streamP, std::uint8_t yearP) {
        TestSupport::LumoDive d;
        d.stream = streamP;
        d.head[9] = yearP;
        return d.bytes();
    };
    seeds.push_back({"lumo-stream", "no-dives.bin", lumoConversation([](auto&) {})});
    seeds.push_back({"lumo-stream", "three-dives.bin", lumoConversation([&](auto& computerP) {
                         computerP.setMemory(LumoDevice::HISTORY_AT, {0x10, 0x27, 0x2C, 0x01, 0x05, 0x00});
                         computerP.setMemory(LumoDevice::PERS_DATA_AT, {'D', 'i', 'v', 'e', 'r'});
                         // Three dives told apart by their head byte, 89 to 91, with streams of
                         // five bytes, one byte and eight bytes.
                         computerP.setProfiles({dive({0x0A, 0x0A, 0x7A, 0xF6, 0xF6}, 89), dive({0x0A}, 90),
                                                dive({0x14, 0x87, 50, 0x7C, 0x83, 0x79, 0x84, 0xEC}, 91)});
                     })});
    return seeds;
}

} // namespace Halvex::Fuzz
