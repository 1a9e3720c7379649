/*
 * Runs LumoDevice against a simulated computer joined to it by an in-memory loopback, with no
 * serial port. A test first sets the simulator's memory, profiles or fault, then opens a device,
 * and then checks the returned values, the error code, the log text and at times the frames the
 * simulator received. The simulator belongs to the fixture and outlives each device opened on it,
 * so its memory can also be changed or inspected while a device is open. Depths come from the
 * computer in feet and are expected in metric units.
 */
#include "divecomputer/lumo/LumoDevice.h"
#include "ProgressRecorder.h"
#include "divecomputer/ProgressManager.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/SimulatedLumo.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Halvex;
using Halvex::TestSupport::Bytes;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::LumoDive;
using Halvex::TestSupport::LumoLoopback;
using Halvex::TestSupport::SimulatedLumo;

namespace {

// Matches a part of the captured text, so other messages may stand before or after it.
bool logContains(const ErrorLogCapture& logP, const std::string& partP)
{
    return logP.text().find(partP) != std::string::npos;
}

// Only the stream is replaced; the head and the end values keep the defaults of LumoDive, which
// the header checks further down rely on.
LumoDive withStream(const Bytes& streamP)
{
    LumoDive dive;
    dive.stream = streamP;
    return dive;
}

// Asked for the next profile, the line brings garbage and never falls silent again.
class BabblingLine : public LumoLoopback
{
public:
    using LumoLoopback::LumoLoopback;

    bool write(const unsigned char* dataP, unsigned lengthP) override
    {
        // The flag latches on the first write that begins with 0x09. That write and all later ones
        // are swallowed and reported as sent, so the simulator never sees the request. Earlier
        // traffic passes through, which lets the device open normally. The first byte is read
        // unchecked, so a write must hold at least one.
        m_babbling = m_babbling || dataP[0] == 0x09;
        return m_babbling || LumoLoopback::write(dataP, lengthP);
    }
    unsigned read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP) override
    {
        // Bytes the loopback still holds are handed out first; garbage starts only when it has
        // none left.
        const unsigned n = LumoLoopback::read(destP, lengthP, timeoutMsP);
        if (n > 0 || !m_babbling) {
            return n;
        }
        // The full requested length is delivered at once, so a reader that waits for silence on
        // this line would never see it.
        ++garbageReads;
        std::memset(destP, 0xAA, lengthP);
        return lengthP;
    }

    // Counts reads, not bytes, and is public so that a test can check that the draining ends.
    unsigned garbageReads = 0;

private:
    bool m_babbling = false;
};

class LumoDeviceTest : public ::testing::Test
{
protected:
    // The system data is in place before a test opens a device, as opening already talks to the
    // computer.
    LumoDeviceTest() { m_computer.setMemory(LumoDevice::SYS_DATA_AT, LumoDive::systemData()); }

    // The device owns its loopback, while the loopback works on the fixture's simulator. The 9 is
    // the port number that appears as COM9 in the log.
    std::unique_ptr<LumoDevice> open()
    {
        return std::make_unique<LumoDevice>(std::make_unique<LumoLoopback>(m_computer), 9);
    }

    // Starts as model 12, which the first test expects to be named Quillo.
    SimulatedLumo m_computer{12};
};

} // namespace

TEST_F(LumoDeviceTest, TheModelIsToldByItsMemory)
{
    struct Case
    {
        std::uint8_t byte;
        bool silent;
        const char* name;
        // Null stands for a case that must open; otherwise it is the text the failed opening has
        // to log.
        const char* trace;
        std::uint8_t error;
    };
    // A computer that answers with a model no driver knows is told from none answering.
    const Case cases[] = {
        {12, false, "Quillo", nullptr, DiveComputerAbs::NoError},
        {13, false, "Nandor", nullptr, DiveComputerAbs::NoError},
        {6, false, "", "Unknown device: 6", DiveComputerAbs::UnknownModel},
        {12, true, "", "Can not find device on COM9", DiveComputerAbs::NoDevice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.byte));
        m_computer.setMemory(LumoDevice::DEV_INFO_AT, {c.byte});
        // Set on every pass, because all cases share one simulator and a fault would otherwise
        // carry over to the next.
        m_computer.injectFault(c.silent ? SimulatedLumo::Fault::NoReply : SimulatedLumo::Fault::None, 5);
        // The capture starts before the device is built, since the messages are logged during
        // construction.
        ErrorLogCapture log;
        const auto device = open();
        EXPECT_EQ(device->isOpen(), c.trace == nullptr);
        // A device that did not open still gives an empty name, not a null pointer.
        EXPECT_STREQ(device->getName(), c.name);
        EXPECT_EQ(device->getError(), c.error);
        if (c.trace) {
            EXPECT_TRUE(logContains(log, c.trace)) << log.text();
            EXPECT_EQ(device->getModel(), 0);
        }
    }
}

TEST_F(LumoDeviceTest, TheLogIsReadOnceNewestFirstAndTrashIsLeftOut)
{
    // Depth bytes are signed steps in feet from the sample before: 0x0A is +10 and 0xF6 is -10, so
    // this stream gives 0, 10, 20, 10, 0. The 0x7A between them adds no sample but becomes alarm
    // 17.
    LumoDive first = withStream({0x0A, 0x0A, 0x7A, 0xF6, 0xF6});
    // The year has two digits and the century changes between 89 and 90: 89 is read as 2089 and
    // the 90 set below as 1990.
    first.head[9] = 89;
    LumoDive trash = withStream({0x0A});
    trash.head[13] = 60; // minute 60
    // Steps of +20 and -20 feet (0x14 and 0xEC) with events between them. The 0x87 takes the next
    // byte as its oxygen value, so 50 is a gas and not a depth step.
    LumoDive last = withStream({0x14, 0x87, 50, 0x7C, 0x83, 0x79, 0x84, 0xEC});
    last.head[9] = 90;
    m_computer.setProfiles({first.bytes(), trash.bytes(), last.bytes()});
    const auto device = open();
    TestSupport::AttachedProgress progress;
    ErrorLogCapture log;
    ASSERT_EQ(device->readProfiles(), 2u);
    // The progress counts kept profiles only: 10 and 20 for the two dives and 21 at the end, with
    // nothing for the trash.
    EXPECT_EQ(progress.events(), (std::vector<unsigned>{10, 20, 21}));
    EXPECT_TRUE(logContains(log, "Trash skipped from the last profile")) << log.text();

    // Read last, shown first.
    const DiveProfile* older = device->getProfile(1);
    ASSERT_NE(older, nullptr);
    const DiveProfile::Header& h = older->header();
    EXPECT_EQ(older->depth().samples(), (std::vector<std::int32_t>{0, 10, 20, 10, 0}));
    EXPECT_DOUBLE_EQ(older->depth().getScale(), 0.3048);
    ASSERT_EQ(older->alarms().size(), 1u);
    EXPECT_EQ(older->alarms()[0].m_id, 17u);
    // An event carries the time of the sample that would come next: three samples at 20 s each put
    // the alarm at 60.
    EXPECT_EQ(older->alarms()[0].m_timeOffset, 60u);
    EXPECT_EQ(h.m_word0, 100u);
    EXPECT_EQ(h.m_duration, 60u) << "three samples below the surface";
    // 20 ft are 609.6 cm, rounded to 610.
    EXPECT_EQ(h.m_word1, 610u) << "20 ft in centimetres";
    EXPECT_EQ((std::vector<std::uint32_t>(h.m_dateTime, h.m_dateTime + 6)),
              (std::vector<std::uint32_t>{2089, 7, 9, 14, 30, 0}));
    EXPECT_EQ(h.m_clockDuration, 5400u);
    EXPECT_EQ(h.m_word14, 5u);
    // The two arrays are compared by position, so their order must stay the same. Negative values
    // are widened with their sign: 0xFFFFFFFE is -2 and 0xFFFFFFFA is -6.
    const std::uint32_t words[] = {h.m_word94,  h.m_word95,  h.m_word96, h.m_word97, h.m_word98, h.m_word99,
                                   h.m_word100, h.m_word101, h.m_word17, h.m_word18, h.m_word13};
    const std::uint32_t expected[] = {14, 0, 55, 0xFFFFFFFE, 0xFFFFFFFF, 3, 20, 0xFFFFFFFA, 2, 1, 2};
    EXPECT_EQ((std::vector<std::uint32_t>(std::begin(words), std::end(words))),
              (std::vector<std::uint32_t>(std::begin(expected), std::end(expected))));

    const DiveProfile* newer = device->getProfile(0);
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(newer->header().m_dateTime[0], 1990u);
    EXPECT_EQ(newer->depth().samples(), (std::vector<std::int32_t>{0, 20, 0}));
    ASSERT_EQ(newer->gases().size(), 1u);
    EXPECT_EQ(newer->gases()[0].m_oxygen, 50u);
    // Two samples, 0 and 20 ft, come before the switch, so its time is 2 * 20 s.
    EXPECT_EQ(newer->gases()[0].m_timeOffset, 40u);
    ASSERT_EQ(newer->bookMarks().size(), 1u);
    EXPECT_EQ(newer->bookMarks()[0].m_id, 1u);
    EXPECT_DOUBLE_EQ(newer->bookMarks()[0].m_heading, -1.0);
    ASSERT_EQ(newer->alarms().size(), 2u);
    EXPECT_EQ(newer->alarms()[0].m_id, 15u);
    EXPECT_EQ(newer->alarms()[1].m_id, 15u | 0x80) << "ended";

    // Taken after the first read, so an equal count later proves that the second call sent nothing
    // to the computer.
    const std::size_t frames = m_computer.frames().size();
    EXPECT_EQ(device->readProfiles(), 2u);
    EXPECT_EQ(m_computer.frames().size(), frames) << "read once";
    EXPECT_EQ(progress.events().back(), 21u);
    // Two profiles were kept, so index 2 is already out of range; the trash holds no place in the
    // list.
    EXPECT_EQ(device->getProfile(2), nullptr);
    EXPECT_EQ(device->getError(), DiveComputerAbs::InvalidArgument);
}

TEST_F(LumoDeviceTest, ABrokenLogFailsTheReadAndLeavesNoProfiles)
{
    LumoDive noEndMark = withStream({0x0A, 0xF6});
    noEndMark.endValues.push_back(0x01); // the end mark is one byte early
    const Bytes good = withStream({0x0A, 0xF6}).bytes();
    // Zero bytes, as many as the whole memory holds, are put in at the start of the stream, so
    // this profile alone exceeds anything the computer could store.
    Bytes tooLong = good;
    tooLong.insert(tooLong.begin() + LumoDive::START, LumoDevice::EEPROM_SIZE, 0x00);
    struct Case
    {
        const char* name;
        std::vector<Bytes> profiles;
        const char* trace;
    };
    // Both cases begin with a good profile, so a count of 0 shows that profiles already received
    // are dropped along with the broken one.
    const Case cases[] = {
        {"no end mark", {good, noEndMark.bytes(), good}, "Read Lumo profiles failed, reason: -1"},
        {"larger than the memory", {good, tooLong}, "Read Lumo profiles failed, reason: 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_computer.setProfiles(c.profiles);
        // A new device for each case, because a device does not read a log again that it has
        // already read.
        const auto device = open();
        ErrorLogCapture log;
        EXPECT_EQ(device->readProfiles(), 0u);
        EXPECT_EQ(device->getError(), DiveComputerAbs::CommunicationFailed);
        EXPECT_TRUE(logContains(log, c.trace)) << log.text();
    }

    // The rest of a broken stream is drained, but not for ever.
    auto line = std::make_unique<BabblingLine>(m_computer);
    // The reference is taken before the line is moved away. Moving the unique_ptr changes the
    // owner and not the object, so it stays valid as long as the device does.
    BabblingLine& babbling = *line;
    m_computer.setProfiles({good});
    LumoDevice device(std::move(line), 9);
    EXPECT_EQ(device.readProfiles(), 0u);
    EXPECT_EQ(device.getError(), DiveComputerAbs::CommunicationFailed);
    // The limit only has to show that the draining ends, so it need not match the exact number of
    // reads.
    EXPECT_LT(babbling.garbageReads, 100u);
}

TEST_F(LumoDeviceTest, AStopRequestLeavesNoProfilesWithoutAnError)
{
    const Bytes good = withStream({0x0A, 0xF6}).bytes();
    m_computer.setProfiles({good, good});
    const auto device = open();
    TestSupport::AttachedProgress progress;
    progress.stopAfter(1);
    EXPECT_EQ(device->readProfiles(), 0u);
    // The error code tells a stopped read from a failed one, as both return 0.
    EXPECT_EQ(device->getError(), DiveComputerAbs::NoError);
    // The progress is begun anew before the second read, which then runs through to both profiles.
    ProgressManager::instance().begin();
    EXPECT_EQ(device->readProfiles(), 2u) << "the next call reads again";
}

TEST_F(LumoDeviceTest, TheStreamStopsAtItsEndMark)
{
    // A gas switch whose oxygen byte would be the end mark.
    m_computer.setProfiles({withStream({0x0A, 0x87}).bytes()});
    const auto device = open();
    ASSERT_EQ(device->readProfiles(), 1u);
    const DiveProfile* profile = device->getProfile(0);
    EXPECT_EQ(profile->depth().samples(), (std::vector<std::int32_t>{0, 10}));
    EXPECT_TRUE(profile->gases().empty());
    EXPECT_EQ(profile->header().m_word100, 20u) << "the end values stay end values";
}

TEST_F(LumoDeviceTest, MemoryTextAndHistory)
{
    // The numbers here are stored high byte first: 0x012C is 300 minutes and 0x0007 is 7 dives.
    // The depth comes out as 8 ft, which is 8 * 0.3048 = 2.4384 m.
    m_computer.setMemory(LumoDevice::HISTORY_AT, {0x04, 0x00, 0x01, 0x2C, 0x00, 0x07});
    // Unlike the history, the serial number is stored low byte first, so these four bytes read as
    // 0x12345678.
    m_computer.setMemory(LumoDevice::DEV_INFO_AT, {12, 3, 0x78, 0x56, 0x34, 0x12});
    // The depth is 16 ft, or 4.8768 m, and the time of 2 minutes is returned as 120 seconds.
    m_computer.setMemory(LumoDevice::FREE_HISTORY_AT, {0x08, 0x00, 0x00, 0x02});
    const auto device = open();
    ASSERT_TRUE(device->isOpen());

    DiveComputerAbs::DeviceInfo info;
    // A marker value, to show that the call leaves this element alone instead of clearing it.
    info.m_identification[2] = 9;
    ASSERT_TRUE(device->getDeviceInfo(info));
    EXPECT_EQ(info.m_model, 12);
    EXPECT_EQ(info.m_identification[0], 3);
    EXPECT_EQ(info.m_identification[2], 9) << "left as it was";
    EXPECT_EQ(info.m_serialNumber, 0x12345678u);

    DiveComputerAbs::History history;
    ASSERT_TRUE(device->getHistory(history));
    EXPECT_DOUBLE_EQ(history.maxDepth, 2.4384);
    EXPECT_EQ(history.diveTime, 300u * 60);
    EXPECT_EQ(history.diveCount, 7u);
    EXPECT_DOUBLE_EQ(history.freeDiveMaxDepth, 4.8768);
    EXPECT_EQ(history.freeDiveWord, 120u);
    // Both bytes were 0 before, so without these marks the checks below would pass even if the
    // reset wrote nothing.
    m_computer.setMemory(LumoDevice::HISTORY_AT + 1, {0x33});
    m_computer.setMemory(LumoDevice::FREE_HISTORY_AT + 1, {0x44});
    ASSERT_TRUE(device->resetHistory());
    EXPECT_EQ(m_computer.memory(LumoDevice::HISTORY_AT + 1, 1), Bytes{0x00});
    EXPECT_EQ(m_computer.memory(LumoDevice::FREE_HISTORY_AT + 1, 1), Bytes{0x00});

    DiveComputerAbs::PersonalInfo text;
    // The text is 33 characters long; 29 are stored and byte 29 holds the terminating zero.
    text.set("A diver whose name is long enough");
    ASSERT_TRUE(device->setPersonalInfo(text));
    const Bytes stored = m_computer.memory(LumoDevice::PERS_DATA_AT, LumoDevice::PERS_DATA_LEN);
    EXPECT_EQ(std::string(stored.begin(), stored.begin() + 29), "A diver whose name is long en");
    EXPECT_EQ(stored[29], 0);
    DiveComputerAbs::PersonalInfo back;
    ASSERT_TRUE(device->getPersonalInfo(back));
    EXPECT_STREQ(back.c_str(), "A diver whose name is long en");

    ErrorLogCapture log;
    std::uint8_t buffer[10];
    // The range ends at 8190 + 10 = 8200, past the memory's end. The read at 8182 further down
    // ends at 8192 and is accepted, so a range may reach right up to the end.
    EXPECT_FALSE(device->readMemory(buffer, 8190, 10));
    EXPECT_EQ(device->getError(), DiveComputerAbs::InvalidArgument);
    EXPECT_TRUE(logContains(log, "Invalid range: [8190, 8200]")) << log.text();
    EXPECT_FALSE(device->writeMemory(0, nullptr, 1));
    EXPECT_EQ(device->getError(), DiveComputerAbs::InvalidArgument);
    ASSERT_TRUE(device->readMemory(buffer, 8182, 10));
    EXPECT_TRUE(device->sleep());

    DiveProfile::Mixture mixtures[DiveProfile::MIXTURES];
    EXPECT_FALSE(device->getMixtures(mixtures));
    EXPECT_EQ(device->getError(), DiveComputerAbs::NotSupported);
}
