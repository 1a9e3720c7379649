/*
 * Checks how dive logs of the Orvan family are read, from raw memory bytes to finished profiles.
 * Helper functions build a dive for a given model and, separately, the header its reader should
 * produce; DiveLogImage places the dives in a memory image. The first group of tests loads that
 * image into a simulated computer and reads it through a serial port. The second hands the image
 * to the model devices directly, without a line. Builders and expectations describe the same
 * bytes, so a change to a value in one needs the matching change in the other.
 */
#include "ProgressRecorder.h"
#include "communication/CommPort.h"
#include "divecomputer/ProgressManager.h"
#include "divecomputer/orvan/KestraDevice.h"
#include "divecomputer/orvan/OrvanDevice.h"
#include "divecomputer/orvan/SelboDevice.h"
#include "divecomputer/orvan/TrionaDevice.h"
#include "divecomputer/orvan/VarrinDevice.h"
#include "testsupport/DiveLogImage.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/ScriptedChannel.h"
#include "testsupport/SimulatedDiveComputer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace Halvex;
using Halvex::TestSupport::Bytes;
using Halvex::TestSupport::ConfiguredPorts;
using Halvex::TestSupport::DiveLogImage;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::ProfileWriter;
using Halvex::TestSupport::PseudoTerminal;
using Halvex::TestSupport::ScriptedChannel;
using Halvex::TestSupport::SimulatedDiveComputer;
using Header = DiveProfile::Header;

namespace {

constexpr unsigned PORT = 1300;

bool logContains(const ErrorLogCapture& logP, const std::string& partP)
{
    return logP.text().find(partP) != std::string::npos;
}

// A newer-family computer of any model with its memory image; the Selbo's mode command is answered.
class SimulatedOrvan : public SimulatedDiveComputer
{
public:
    // start() is called here and stop() in this class's own destructor, so that requests are
    // served only while the overriding answer() exists. During the construction or destruction of
    // the base, a virtual call would reach the base version.
    SimulatedOrvan(PseudoTerminal& terminalP, std::uint8_t modelIdP)
        : SimulatedDiveComputer(terminalP, modelIdP)
    {
        start();
    }
    ~SimulatedOrvan() override { stop(); }

protected:
    std::optional<Bytes> answer(std::uint8_t commandP, const Bytes& payloadP) override
    {
        // A reply repeats the first payload byte and sets the other three to zero. A mode command
        // of any other length goes to the base class like the remaining commands.
        if (commandP == SelboDevice::MODE_COMMAND && payloadP.size() == 4) {
            return Bytes{payloadP[0], 0, 0, 0};
        }
        return SimulatedDiveComputer::answer(commandP, payloadP);
    }
};

// Stores the low byte first. There is no bounds check, so the vector must already reach past atP +
// 1.
void put16(Bytes& bytesP, std::size_t atP, std::uint16_t valueP)
{
    bytesP[atP] = static_cast<std::uint8_t>(valueP & 0xFF);
    bytesP[atP + 1] = static_cast<std::uint8_t>(valueP >> 8);
}

// Groups models whose headers are laid out alike; Kestra and Morvik share one entry and differ in
// their id, name and version only.
enum class Family
{
    Kestra,
    Selbo,
    Varrin,
    Triona
};

struct Model
{
    std::uint8_t id;
    const char* name;
    Family family;
    std::uint32_t version;
};

// Some tests pick a model by position, Kestra as MODELS[0] and Triona as MODELS[4], so the order
// matters.
const Model MODELS[] = {
    {14, "Kestra", Family::Kestra, Kestra::ENCODE_PROFILEVERSION},
    {15, "Morvik", Family::Kestra, Morvik::ENCODE_PROFILEVERSION},
    {16, "Ardel2", Family::Varrin, Varrin::ENCODE_PROFILEVERSION},
    {18, "Selbo", Family::Selbo, Selbo::ENCODE_PROFILEVERSION},
    {21, "Triona", Family::Triona, Triona::ENCODE_PROFILEVERSION},
};

// The log header as the profile's bytes from the version tag on (b[0] is the tag's first byte), with
// the values every model's reader is checked against; the second argument tells the dives apart.
Bytes logHeader(Family familyP, std::uint8_t diveP)
{
    // The Triona has a layout of its own, longer than the others and with different offsets from
    // byte 12 on. Bytes not set here stay zero.
    if (familyP == Family::Triona) {
        Bytes b(133, 0);
        put16(b, 6, 0x1234);
        put16(b, 10, 0x0102);
        put16(b, 12, 45); // minutes
        put16(b, 17, 0xBEEF);
        b[21] = 0x21;
        b[22] = 14; // 14:30:05
        b[23] = 30;
        b[24] = 5;
        put16(b, 25, 2023);
        b[27] = 7;
        b[28] = diveP;
        b[29] = 20; // seconds between samples
        b[31] = 77;
        b[32] = 1; // 1 h 30 min
        b[33] = 30;
        b[34] = 2;
        // Four bytes, low byte first: 0x78, 0, 0, 0x12 are expected as 0x12000078.
        b[39] = 0x78;
        b[42] = 0x12;
        // Three bytes make one bit mask, lowest first: 0x011200 has bits 9, 12 and 16 set.
        b[43] = 0x00; // device alarms 9, 12 and 16
        b[44] = 0x12;
        b[45] = 0x01;
        b[46] = 2;
        // Nine pairs of 16-bit values, with the first of each pair at 47 + 4 * i and the second
        // two bytes later. The last pair ends at byte 82, right before the mixtures.
        for (unsigned i = 0; i < 9; ++i) {
            put16(b, 47 + 4 * i, static_cast<std::uint16_t>(1000 + i));
            put16(b, 49 + 4 * i, static_cast<std::uint16_t>(2000 + i));
        }
        // The mixtures start at byte 83 and take six bytes each, so + 6 fills the second one. Its
        // last two bytes are 0x0BB8, or 3000.
        const Bytes mixture{1, 21, 35, 14, 0xB8, 0x0B};
        std::copy(mixture.begin(), mixture.end(), b.begin() + 83 + 6);
        return b;
    }
    const bool selbo = familyP == Family::Selbo;
    // The Selbo's header is one byte longer because its alarm mask has three bytes instead of two,
    // which moves the state from byte 56 to 57.
    Bytes b(selbo ? 60 : 59, 0);
    put16(b, 6, 0x1234);
    put16(b, 10, 45);
    put16(b, 12, 0xFFFF);
    b[14] = 5;
    b[16] = 14;
    b[17] = 30;
    b[18] = 5;
    put16(b, 19, 2023);
    b[21] = 7;
    b[22] = diveP;
    b[23] = 20;
    b[25] = 77;
    b[26] = 1;
    b[27] = 30;
    b[32] = 32;
    b[33] = 50;
    b[34] = 99;
    // All nine get the same raw value, so the different results expected for them show the divisor
    // of each place: 0x0800 becomes 0x100, 0x80, 0x40 or 0x20, which is division by 8, 16, 32 or
    // 64.
    for (unsigned i = 0; i < 9; ++i) {
        put16(b, 36 + 2 * i, 0x0800);
    }
    b[54] = 0x00; // device alarms 9 and 12
    b[55] = 0x12;
    // The same byte has two meanings. For the Selbo it is the top of the alarm mask, where 0x21
    // sets bits 0 and 5 and so alarms 16 and 21; for the others it is the state.
    b[56] = selbo ? 0x21 : 2; // Selbo: alarms 16 and 21, then the state
    if (selbo) {
        b[57] = 2;
    }
    return b;
}

// What the model's reader makes of that header.
Header expectedHeader(Family familyP, std::uint8_t diveP, std::uint16_t indexP)
{
    // Fields not named below are expected to keep the value a new Header gives them, since the
    // whole structure is compared later.
    Header h;
    h.m_word0 = 0x1234;
    // The stored 45 is in minutes for most families and becomes 2700 seconds; the Selbo's reader
    // passes it on unchanged.
    h.m_duration = familyP == Family::Selbo ? 45 : 2700;
    const std::uint32_t dateTime[6] = {2023, 7, diveP, 14, 30, 5};
    std::copy(std::begin(dateTime), std::end(dateTime), h.m_dateTime);
    h.m_sampleInterval = 20;
    // Also the seventh value of the profile summary, after the six for date and time.
    h.m_word14 = 77;
    h.m_clockDuration = 5400;
    h.m_profileIndex = indexP;
    h.m_nrOfParameters = 3;
    h.m_parameterMask = 0x07;
    h.m_initialState = 2;
    if (familyP == Family::Triona) {
        h.m_word2 = 0x0102;
        h.m_word102 = 0xBEEF;
        h.m_word104 = 0x21;
        h.m_word17 = 0;
        h.m_word55 = 0x12000078;
        h.m_deviceAlarmBits = 0x011200;
        h.m_alarmBits = (1u << 9) | (1u << 13) | (1u << 29); // device 12 is alarm 13, 16 is 29
        for (unsigned i = 0; i < 9; ++i) {
            h.m_tissueA[i] = 1000 + i;
            h.m_tissueB[i] = 2000 + i;
        }
        h.m_mixtures[1] = DiveProfile::Mixture{1, 21, 35, 14, 3000};
        return h;
    }
    // The header holds 0xFFFF for all three families, but the Varrin's reader is expected to leave
    // this field at 0.
    h.m_word4 = familyP == Family::Varrin ? 0 : 0xFFFF;
    h.m_word5 = 5;
    h.m_mixtures[0].m_oxygen = 32;
    h.m_mixtures[1].m_oxygen = 50;
    h.m_mixtures[2].m_oxygen = 99;
    const std::uint32_t tissues[9] = {0x100, 0x100, 0x100, 0x80, 0x80, 0x80, 0x40, 0x20, 0x20};
    std::copy(std::begin(tissues), std::end(tissues), h.m_tissueA);
    // Device alarm 12 keeps its number on Kestra and Selbo and becomes 28 on the Varrin. The
    // Selbo's alarms 16 and 21 are expected in the device's own mask only.
    h.m_alarmBits = (1u << 9) | (1u << (familyP == Family::Varrin ? 28 : 12));
    h.m_deviceAlarmBits = familyP == Family::Selbo ? 0x211200 : 0x1200;
    return h;
}

// The intervals the sample layout follows: the Triona's from its descriptors, the others' fixed.
ProfileWriter::Layout layoutOf(Family familyP)
{
    // The intervals for depth, pressure and temperature must match those in the descriptors dive()
    // writes. Otherwise samples would be laid out in one way and read in another.
    return familyP == Family::Triona ? ProfileWriter::Layout{0x07, {1, 2, 1}} : ProfileWriter::Layout{};
}

// One dive of the model: its header, four samples 20 s apart, a state before them, a gas switch and
// an ended alarm after the third.
Bytes dive(const Model& modelP, std::uint8_t diveP, std::uint32_t versionP = 0)
{
    // ProfileWriter::header() writes the version tag and the last two header bytes itself. So the
    // first four and the last two bytes are cut off here, and 59 bytes leave the 53 in between.
    const Bytes b = logHeader(modelP.family, diveP);
    const std::size_t headerBytes = b.size() - 6;
    const Bytes between(b.begin() + 4, b.begin() + 4 + static_cast<std::ptrdiff_t>(headerBytes));
    const std::uint8_t pressureInterval = modelP.family == Family::Triona ? 2 : 1;
    using S = ProfileWriter::Sample;
    // The order of the calls is the order of the bytes. Event times count from the latest sample:
    // the third is at 40 s, so the gas switch with 5 lands at 45 s and the alarm with 2 at 42 s.
    // The last call starts at index 3, as the index decides whether a sample carries a pressure or
    // a temperature. A version of 0 selects the model's own.
    return ProfileWriter()
        .header(versionP ? versionP : modelP.version, between, 0x07,
                {{'d', 1, 0x18}, {'h', pressureInterval, 0x08}, {'t', 1, 0x00}})
        .state(3, 1)
        .samples(0, {S{0, 800, 21}, S{1000, 790, 20}, S{2000, 780, 19}}, layoutOf(modelP.family))
        .gas(32, 5)
        .alarm(0x89, 2)
        .samples(3, {S{1500, 770, 18}}, layoutOf(modelP.family))
        .bytes();
}

class OrvanLogTest : public ::testing::Test
{
protected:
    // On a plain port, so that no guard time slows the many memory requests down.
    std::unique_ptr<OrvanDevice> openDevice()
    {
        // The port is configured and opened here and then handed over, so the device owns it from
        // then on.
        auto port = std::make_unique<Communication::CommPort>();
        port->setConfiguration(9600, 8, Communication::CommPort::ParNone, Communication::CommPort::Stop1);
        port->open(PORT);
        return std::make_unique<OrvanDevice>(std::move(port), PORT, true);
    }

    // Declared before the port table, which needs its path while it is being built.
    PseudoTerminal m_pty;
    ConfiguredPorts m_ports{{{static_cast<int>(PORT), "Halvex", "USB Serial Port", m_pty.slavePath()}}};
};

} // namespace

TEST_F(OrvanLogTest, EveryModelsLogIsReadFromTheComputersMemory)
{
    for (const Model& model : MODELS) {
        SCOPED_TRACE(model.name);
        SimulatedOrvan computer(m_pty, model.id);
        DiveLogImage image(32700);
        // Entries are added oldest first and keep that order in the list, so index 1 below is the
        // dive of day 10.
        image.addEntry(dive(model, 9));
        image.addEntry(dive(model, 10));
        // Low byte first: 0x2710 is 10000 hundredths, or 100 m, 0x012C is 300 minutes and 0x0005
        // is five dives.
        image.putObject(DiveLogLayout::HISTORY_AT, {0x10, 0x27, 0x2C, 0x01, 0x05, 0x00});
        // The image goes to the simulator only once all entries and objects are in it.
        computer.setMemory(0, image.memory());
        auto device = openDevice();
        ASSERT_TRUE(device->isOpen());
        ASSERT_STREQ(device->getName(), model.name);

        TestSupport::AttachedProgress progress;
        ASSERT_EQ(device->readProfiles(), 2u);
        EXPECT_EQ(progress.events(), (std::vector<unsigned>{10, 20, 21}));
        std::uint32_t summary[7] = {};
        ASSERT_TRUE(device->getProfileSummary(summary, 1));
        EXPECT_EQ((std::vector<std::uint32_t>(summary, summary + 7)),
                  (std::vector<std::uint32_t>{2023, 7, 10, 14, 30, 5, 77}));

        DiveProfile* profile = device->getProfile(1);
        ASSERT_NE(profile, nullptr);
        const Header expected = expectedHeader(model.family, 10, 1);
        // Compares every byte of the structure, including fields the helper does not set. A
        // mismatch does not say which field differs.
        EXPECT_EQ(std::memcmp(&profile->header(), &expected, sizeof expected), 0);
        EXPECT_EQ(profile->depth().samples(), (std::vector<std::int32_t>{0, 1000, 2000, 1500}));
        EXPECT_DOUBLE_EQ(profile->depth().getScale(), 0.01);
        EXPECT_EQ(profile->depth().getInterval(), 20u);
        // The Triona stores a pressure with every second sample and the value is held in between:
        // 800, 800, 780, 780. The other models store one with each sample.
        const std::vector<std::int32_t> pressures = model.family == Family::Triona
                                                        ? std::vector<std::int32_t>{800, 800, 780, 780}
                                                        : std::vector<std::int32_t>{800, 790, 780, 770};
        EXPECT_EQ(profile->pressure().samples(), pressures);
        EXPECT_DOUBLE_EQ(profile->pressure().getScale(), 0.25);
        // With a temperature in every fifth sample only, the first value of 21 holds for all four
        // samples of this dive.
        const std::vector<std::int32_t> temperatures = model.family == Family::Triona
                                                           ? std::vector<std::int32_t>{21, 20, 19, 18}
                                                           : std::vector<std::int32_t>{21, 21, 21, 21};
        EXPECT_EQ(profile->temperature().samples(), temperatures) << "every fifth sample but on the Triona";

        // The first state comes from the header, the second from the state event written ahead of
        // the samples.
        ASSERT_EQ(profile->states().size(), 2u);
        EXPECT_EQ(profile->states()[0].m_state, 2u) << "the state at the start";
        EXPECT_EQ(profile->states()[1].m_timeOffset, 1u) << "before the first sample";
        ASSERT_EQ(profile->gases().size(), 1u);
        EXPECT_EQ(profile->gases()[0].m_timeOffset, 45u) << "the third sample at 40 s, then 5 s";
        // Id and time are packed into one number to compare both at once: alarm 9 at the start is
        // 9000 and alarm 0x89 at 42 s is 137042. This works as long as the times stay below 1000.
        std::vector<std::uint32_t> alarms;
        for (const DiveProfile::AlarmRecord& a : profile->alarms()) {
            alarms.push_back(a.m_id * 1000 + a.m_timeOffset);
        }
        // The header's alarms come first, at time 0 and under their mapped numbers, followed by
        // the event from the samples. The Selbo's alarm 16 gets a record but 21 does not, since
        // its mapping ends at 19.
        const std::vector<std::uint32_t> expectedAlarms =
            model.family == Family::Triona ? std::vector<std::uint32_t>{9000, 13000, 29000, 0x89 * 1000 + 42}
            : model.family == Family::Varrin ? std::vector<std::uint32_t>{9000, 28000, 0x89 * 1000 + 42}
            : model.family == Family::Selbo ? std::vector<std::uint32_t>{9000, 12000, 16000, 0x89 * 1000 + 42}
                                            : std::vector<std::uint32_t>{9000, 12000, 0x89 * 1000 + 42};
        EXPECT_EQ(alarms, expectedAlarms);

        const std::size_t requests = computer.requests().size();
        EXPECT_EQ(device->getProfile(1), profile);
        // A second reading into the same profile would have doubled the count to 8.
        EXPECT_EQ(profile->depth().count(), 4u) << "read once";
        EXPECT_EQ(device->readProfiles(), 2u);
        EXPECT_EQ(progress.events().back(), 21u);
        // The second getProfile() and the second readProfiles() were both served from what had
        // been read before.
        EXPECT_EQ(computer.requests().size(), requests) << "nothing is asked twice";

        DiveComputerAbs::History history;
        ASSERT_TRUE(device->getHistory(history));
        EXPECT_DOUBLE_EQ(history.maxDepth, 100.0);
        EXPECT_EQ(history.diveTime, 300u * 60);
        EXPECT_EQ(history.diveCount, 5u);
    }
}

TEST_F(OrvanLogTest, AStopRequestLeavesNoProfilesAndTheNextReadStartsAgain)
{
    const Model& kestra = MODELS[0];
    SimulatedOrvan computer(m_pty, kestra.id);
    DiveLogImage image;
    // Three dives, so that a stop after the first event leaves work undone.
    for (std::uint8_t d = 1; d <= 3; ++d) {
        image.addEntry(dive(kestra, d));
    }
    computer.setMemory(0, image.memory());
    auto device = openDevice();
    {
        TestSupport::AttachedProgress progress;
        progress.stopAfter(1);
        EXPECT_EQ(device->readProfiles(), 0u) << "no count a caller could take for profiles";
        // The first profile is reported as 10, but the end is reported as 1 and not 11, because
        // the count has gone back to none.
        EXPECT_EQ(progress.events(), (std::vector<unsigned>{10, 1})) << "the final event after begin again";
    }
    std::uint32_t dateTime[6];
    // The profile read before the stop is gone as well, so even index 0 is out of range.
    EXPECT_FALSE(device->getProfileDateTime(dateTime, 0));
    EXPECT_EQ(device->getError(), DiveComputerAbs::InvalidArgument);
    // A new progress for the second read; the stopped one ended with the block above.
    TestSupport::AttachedProgress progress;
    EXPECT_EQ(device->readProfiles(), 3u);
    EXPECT_EQ(progress.events(), (std::vector<unsigned>{10, 20, 30, 31}));
    EXPECT_EQ(device->getProfile(3), nullptr);
    EXPECT_EQ(device->getError(), DiveComputerAbs::InvalidArgument);
}

TEST_F(OrvanLogTest, AProfileThatDoesNotOpenIsLeftOutAndTheNextKeepsItsOwnSamples)
{
    const Model& kestra = MODELS[0];
    SimulatedOrvan computer(m_pty, kestra.id);
    DiveLogImage image;
    image.addEntry(dive(kestra, 1));
    // A version one above the known one keeps this profile from being opened, while its entry
    // still takes a place in the log.
    image.addEntry(dive(kestra, 2, Kestra::ENCODE_PROFILEVERSION + 1));
    const Bytes third = dive(kestra, 3);
    image.addEntry(third);
    // The third dive is deeper, so that its samples cannot be taken for another dive's.
    const std::uint16_t link = static_cast<std::uint16_t>(image.newest());
    Bytes deeper = third;
    // The offset of the first depth in the Kestra dive. It includes 4 bytes of version, the 53
    // between, 2 that end the header and 9 for three descriptors, so any change to dive() or the
    // header length moves it.
    const std::size_t firstSample = 1 + 4 + 53 + 2 + 9 + 3 + 5;
    put16(deeper, firstSample, 5000);
    // The profile's bytes begin four past the link, and advance() finds that place in the ring.
    image.pokeRing(DiveLogImage::advance(link, 4), deeper);
    computer.setMemory(0, image.memory());
    auto device = openDevice();
    ASSERT_EQ(device->readProfiles(), 2u);
    std::uint32_t dateTime[6];
    ASSERT_TRUE(device->getProfileDateTime(dateTime, 1));
    EXPECT_EQ(dateTime[2], 3u);
    DiveProfile* profile = device->getProfile(1);
    ASSERT_NE(profile, nullptr);
    // The header keeps the position in the log, 2, although the dive is at index 1 of the list now
    // that the second was left out.
    EXPECT_EQ(profile->header().m_profileIndex, 2u);
    EXPECT_EQ(profile->depth().samples(), (std::vector<std::int32_t>{5000, 1000, 2000, 1500}));
}

TEST_F(OrvanLogTest, AFailedTransferEndsTheProfileAndALaterReadStartsItAfresh)
{
    const Model& triona = MODELS[4];
    SimulatedOrvan computer(m_pty, triona.id);
    DiveLogImage image;
    image.addEntry(dive(triona, 1));
    // Samples enough to need memory the header reads did not bring.
    std::vector<ProfileWriter::Sample> samples(200, ProfileWriter::Sample{1200, 700, 15});
    Bytes longDive = dive(triona, 2);
    // Starts at index 4 to continue the four samples of dive(), so the sample layout goes on
    // without a break.
    const Bytes more = ProfileWriter().samples(4, samples, layoutOf(Family::Triona)).bytes();
    longDive.insert(longDive.end(), more.begin(), more.end());
    image.addEntry(longDive);
    computer.setMemory(0, image.memory());
    auto device = openDevice();
    ASSERT_EQ(device->readProfiles(), 2u);

    // Switched on after readProfiles(), so the headers are already read and only the sample
    // transfer fails.
    computer.injectFault(SimulatedDiveComputer::Fault::BadChecksum, SimulatedDiveComputer::ALWAYS);
    ErrorLogCapture log;
    DiveProfile* profile = device->getProfile(1);
    // A failed transfer still returns the profile with the samples read so far, so a caller has to
    // look at the error and not just at the pointer.
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(device->getError(), DiveComputerAbs::CommunicationFailed);
    EXPECT_LT(profile->depth().count(), 204u);
    EXPECT_TRUE(logContains(log, "failed")) << log.text();

    computer.injectFault(SimulatedDiveComputer::Fault::None, 0);
    // Put back by hand, so that the check below speaks for the second read alone.
    device->setError(DiveComputerAbs::NoError);
    EXPECT_EQ(device->getProfile(1), profile);
    EXPECT_EQ(device->getError(), DiveComputerAbs::NoError);
    // 4 samples from dive() and the 200 added to it; leftovers of the failed read would make the
    // count larger.
    EXPECT_EQ(profile->depth().count(), 204u) << "not added to what the failed read left";
    EXPECT_EQ(profile->states().size(), 2u);
}

namespace {

// A model device over a memory image, without a line: the log reader reads the image directly.
class ModelDeviceTest : public ::testing::Test
{
protected:
    // The callback captures the fixture and looks at m_image on each call, so an image assigned
    // later is used without building a new device. It must not outlive the fixture, and the range
    // asked for has to lie inside the image.
    DiveLogReader::MemoryCallback memory()
    {
        return [this](std::uint16_t addressP, std::uint8_t* destP, std::uint8_t sizeP) {
            std::copy_n(m_image.memory().begin() + addressP, sizeP, destP);
            return true;
        };
    }

    // The channel is declared before the protocol, which is built on it and uses it for all its
    // traffic.
    DiveLogImage m_image;
    ScriptedChannel m_channel;
    Communication::CachingCspProtocol m_protocol{m_channel, 32768, 120, true, false, 3};
};

} // namespace

TEST_F(ModelDeviceTest, DescriptorsPickTheDivisorAndTheCountIsBounded)
{
    KestraDevice kestra(m_protocol, memory());
    struct Divisor
    {
        std::uint8_t flags;
        double multiplier;
        bool logged;
    };
    // The result is a factor despite the function's name: 0x18 gives the 0.01 and 0x08 the 0.25
    // that the dives above use for depth and pressure. 0x20 fails the bounds check and falls back
    // to 1.0 with a log line, while 0x83 gives 1.0 without one.
    for (const Divisor d :
         {Divisor{0x0C, 0.2, false}, Divisor{0x08, 0.25, false}, Divisor{0x18, 0.01, false},
          Divisor{0x1C, 0.001, false}, Divisor{0x20, 1.0, true}, Divisor{0x83, 1.0, false}}) {
        ErrorLogCapture log;
        EXPECT_DOUBLE_EQ(kestra.parameterDivisor({'d', 1, d.flags}), d.multiplier) << int(d.flags);
        EXPECT_EQ(logContains(log, "VERIFY((size_t)index < Kestra::DIVELOGPARAM_DIVISORS) failed"), d.logged);
    }

    // Nine descriptors are the most a profile may list.
    for (const unsigned count : {9u, 10u}) {
        const std::vector<ProfileWriter::Descriptor> descriptors(count, {'d', 1, 0x18});
        // A new image on each pass, so that the log holds just this one profile.
        m_image = DiveLogImage();
        m_image.addEntry(
            ProfileWriter().header(Kestra::ENCODE_PROFILEVERSION, Bytes(53, 0), 0x01, descriptors).bytes());
        // The device was built before this image existed, so the log has to be set up again before
        // the profile is counted and opened.
        kestra.initDiveLog();
        ASSERT_EQ(kestra.getNumProfiles(), 1);
        ASSERT_TRUE(kestra.openProfile(0));
        DiveProfile profile(0.01, 1.0, 0.25);
        // Succeeds with ten descriptors too; only readProfile() refuses them.
        ASSERT_TRUE(kestra.readProfileHeader(profile.header()));
        EXPECT_EQ(kestra.readProfile(0, profile), count == 9) << count;
    }
}

TEST_F(ModelDeviceTest, AlarmIndexesMapPerModel)
{
    // Built without a memory callback, as the mapping reads nothing from the computer.
    KestraDevice kestra(m_protocol);
    SelboDevice selbo(m_protocol);
    VarrinDevice varrin(m_protocol);
    TrionaDevice triona(m_protocol);
    struct Case
    {
        OrvanDeviceAbs* device;
        int index;
        int id;
    };
    // The cases sit at the end of each model's range, where the next index gives -1: 15 is the
    // last for Kestra and Varrin, 19 for Selbo and Triona. The mapped number may lie outside that
    // range, as with Triona's 19, which becomes 32.
    const Case cases[] = {{&kestra, 15, 15}, {&kestra, 16, -1}, {&selbo, 19, 19},  {&selbo, 20, -1},
                          {&varrin, 12, 28}, {&varrin, 15, 27}, {&varrin, 16, -1}, {&triona, 14, 27},
                          {&triona, 19, 32}, {&triona, 20, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.device->mapAlarmId(c.index), c.id) << c.device->getName() << " " << c.index;
    }
}

TEST_F(ModelDeviceTest, SelboKeepsAFreeDiveHistoryAndTakesModeCommands)
{
    SelboDevice selbo(m_protocol, memory());
    // Low byte first: 1000 hundredths make 10 m, then 60 minutes and 2 dives.
    m_image.putObject(DiveLogLayout::HISTORY_AT, {0xE8, 0x03, 0x3C, 0x00, 0x02, 0x00});
    // Two records of depth and time, each time as hours, minutes and seconds: 0x0834 is 2100, or
    // 21 m, with 0:01:30 or 90 s, and 0x07D0 is 2000, or 20 m, with 1:02:03 or 3723 s. The
    // remaining six bytes are 0x12345678 and 0x1122.
    m_image.putObject(DiveLogLayout::FREE_DIVE_HISTORY_AT,
                      {0x34, 0x08, 0, 1, 30, 0xD0, 0x07, 1, 2, 3, 0x78, 0x56, 0x34, 0x12, 0x22, 0x11});
    DiveComputerAbs::History history;
    ASSERT_TRUE(selbo.getHistory(history));
    EXPECT_DOUBLE_EQ(history.maxDepth, 10.0);
    EXPECT_EQ(history.diveTime, 3600u);
    EXPECT_EQ(history.diveCount, 2u);
    EXPECT_DOUBLE_EQ(history.freeDiveMaxDepth, 21.0);
    EXPECT_EQ(history.freeDiveWord, 0x12345678u);
    EXPECT_EQ(history.freeDiveShort, 0x1122u);
    DiveComputerAbs::FreeDiveHistory free;
    ASSERT_TRUE(selbo.getFreeDiveHistory(free));
    EXPECT_DOUBLE_EQ(free.firstDepth, 21.0);
    EXPECT_EQ(free.firstTime, 90u);
    EXPECT_DOUBLE_EQ(free.secondDepth, 20.0);
    EXPECT_EQ(free.secondTime, 3723u);

    // Changes the byte right after the object's sixteen data bytes, which makes the object fail to
    // load while the data stays as it was.
    m_image.poke(DiveLogLayout::FREE_DIVE_HISTORY_AT + 16, {0});
    ErrorLogCapture log;
    // The ordinary history is still intact, yet the call fails as a whole, so a caller gets no
    // half-filled result reported as good.
    EXPECT_FALSE(selbo.getHistory(history)) << "a broken free-dive object fails the history";
    EXPECT_EQ(selbo.getError(), DiveComputerAbs::CommunicationFailed);
    EXPECT_TRUE(logContains(log, "Selbo::persObjLoad(&freeHistory, &Selbo::persFreeDiveHistory"));

    // The reply is queued before the command is sent, because sendModeCommand() waits for it.
    // Command and reply have the same bytes here, so one frame serves for both.
    m_channel.answer(Halvex::TestSupport::cspFrame(0x40, {7, 0, 0, 0}));
    EXPECT_TRUE(selbo.sendModeCommand(7));
    EXPECT_EQ(m_channel.writes().back(), Halvex::TestSupport::cspFrame(0x40, {7, 0, 0, 0}));
    KestraDevice kestra(m_protocol);
    // The same command on a model without modes is refused with an error of its own, not as a
    // failed transfer.
    EXPECT_FALSE(kestra.sendModeCommand(7));
    EXPECT_EQ(kestra.getError(), DiveComputerAbs::NotSupported);
}
