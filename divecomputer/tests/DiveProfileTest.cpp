/*
 * Checks the layout and conventions of dive records, and how the notify functions turn raw log
 * values into events. A new DiveProfile has to be all zero with its header members at fixed
 * offsets, and the record constructors convert the device's encodings. The notify functions
 * publish such records, and LastRecord observers, which must be attached before the call, keep the
 * latest one for comparison.
 */
#include "divecomputer/DiveProfile.h"
#include "divecomputer/orvan/ParamNotifier.h"
#include "testsupport/ErrorLogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

using namespace Halvex;
using Halvex::TestSupport::ErrorLogCapture;

namespace {

bool logContains(const ErrorLogCapture& logP, const std::string& partP)
{
    const auto lines = logP.lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(partP) != std::string::npos; });
}

// The last record an event carried.
template <class Event, class Record>
class LastRecord : public SwToolkit::IObserver<const Event&>
{
public:
    // The publisher is shared and keeps a pointer to this observer, so the destructor has to
    // detach it before the object is gone.
    LastRecord() { Event::getPublisher().attach(this); }
    ~LastRecord() { Event::getPublisher().detach(this); }
    void notify(const Event& eventP) override { record = eventP.getValue(); }

    std::optional<Record> record;
};

} // namespace

TEST(DiveProfileTest, ANewProfileIsEmptyAndAllZero)
{
    const DiveProfile profile(0.01, 1.0, 0.25);
    const DiveProfile::Header& header = profile.header();
    const auto* bytes = reinterpret_cast<const unsigned char*>(&header);
    EXPECT_TRUE(std::all_of(bytes, bytes + sizeof header, [](unsigned char b) { return b == 0; }));
    // Offsets count in 4-byte words: the mixtures start at byte 84 and the initial state at byte
    // 440. A member added before them would shift both.
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&header.m_mixtures) - bytes, 21 * 4);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&header.m_initialState) - bytes, 110 * 4);

    const DiveParameter* series[] = {&profile.depth(), &profile.temperature(), &profile.pressure()};
    const double scales[] = {0.01, 1.0, 0.25};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(series[i]->count(), 0u);
        EXPECT_FALSE(series[i]->isPresent());
        EXPECT_EQ(series[i]->getInterval(), 1u);
        EXPECT_DOUBLE_EQ(series[i]->getScale(), scales[i]);
    }
    EXPECT_TRUE(profile.states().empty() && profile.gases().empty() && profile.alarms().empty() &&
                profile.bookMarks().empty() && profile.deviceData().empty());
}

TEST(DiveProfileTest, RecordsKeepTheDevicesConventions)
{
    struct Heading
    {
        std::uint32_t raw;
        double degrees;
    };
    // Raw headings are half degrees from 0 to 720, so 91 gives 45.5; from 721 on the record holds
    // -1.
    for (const Heading h : {Heading{0, 0.0}, Heading{91, 45.5}, Heading{720, 360.0}, Heading{721, -1.0},
                            Heading{0xFFFFFFFF, -1.0}}) {
        EXPECT_DOUBLE_EQ(DiveProfile::BookMarkRecord(1, h.raw, 0).m_heading, h.degrees) << h.raw;
    }
    EXPECT_EQ(DiveProfile::AlarmRecord(5, 0, false).m_id, 133u) << "an ended alarm carries bit 7";
    EXPECT_EQ(DiveProfile::AlarmRecord(5, 0, true).m_id, 5u);
}

TEST(ParamNotifierTest, ImpossibleRecordsAreLoggedAndOnlyOversizedDataIsHeldBack)
{
    LastRecord<GasEvent, DiveProfile::GasRecord> gas;
    LastRecord<DeviceDataEvent, DiveProfile::DeviceData> data;
    LastRecord<AlarmEvent, DiveProfile::AlarmRecord> alarm;
    LastRecord<BookMarkEvent, DiveProfile::BookMarkRecord> mark;
    ErrorLogCapture log;

    // The time offset is the second argument here, ahead of the helium. 60 + 50 is 110, over the
    // limit of 100, yet the event still goes out.
    notifyGas(60, 5, 50, 2);
    ASSERT_TRUE(gas.record);
    EXPECT_EQ(gas.record->m_oxygen, 60u);
    EXPECT_EQ(gas.record->m_timeOffset, 5u);
    EXPECT_EQ(gas.record->m_helium, 50u);
    EXPECT_EQ(gas.record->m_mixture, 2u);
    EXPECT_TRUE(logContains(log, "VERIFY(o2Val + heVal <= 100) failed")) << log.text();
    EXPECT_TRUE(logContains(log, "O2: 60, He: 50, mixture: 2, timeOffset: 5")) << log.text();

    std::uint8_t bytes[256];
    for (int i = 0; i < 256; ++i) {
        // The XOR gives each of the 256 positions a different value, so a shifted or repeated copy
        // fails the compare.
        bytes[i] = static_cast<std::uint8_t>(i ^ 0x5A);
    }
    notifyDeviceData(9, bytes, 255, 4);
    ASSERT_TRUE(data.record);
    EXPECT_EQ(data.record->m_size, 255u);
    EXPECT_EQ(std::memcmp(data.record->m_bytes, bytes, 255), 0);
    // Emptied first, so that the record of the 255-byte call cannot pass for one from the call
    // that has to be held back.
    data.record.reset();
    notifyDeviceData(9, bytes, 256, 4);
    EXPECT_FALSE(data.record) << "256 bytes do not fit a record";
    EXPECT_TRUE(logContains(log, "VERIFY(size <= DiveProfile::DeviceData::MAX_DATA || bytes == 0) failed"));
    EXPECT_TRUE(logContains(log, "Invalid device data - Id: 9, size: 256, bytes: ")) << log.text();

    notifyAlarm(0x85, 7);
    ASSERT_TRUE(alarm.record);
    EXPECT_EQ(alarm.record->m_id, 0x85u) << "alarm index 5, ended";
    EXPECT_EQ(alarm.record->m_timeOffset, 7u);
    // The heading comes last here, while the BookMarkRecord constructor takes it second. 900 is
    // above 720, so the record goes out with -1.
    notifyBookMark(1, 3, 900);
    ASSERT_TRUE(mark.record);
    EXPECT_DOUBLE_EQ(mark.record->m_heading, -1.0);
    EXPECT_EQ(mark.record->m_timeOffset, 3u);
}
