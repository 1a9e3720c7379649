/*
 * The tests check TrionaDevice at the level of bytes: a scripted channel supplies the answers and
 * records the writes, while the real caching protocol sits between it and the device. They cover
 * the encoding of settings in both directions, the refusal of values out of range before anything
 * is written, the error left by a failed exchange, and the mapping between device alarms and
 * program alarm ids. An answer has to be scripted before the call that consumes it.
 */
#include "divecomputer/orvan/TrionaDevice.h"
#include "testsupport/ScriptedChannel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Halvex;
using Halvex::TestSupport::Bytes;
using Halvex::TestSupport::cspFrame;
using Halvex::TestSupport::ScriptedChannel;
using Mixture = DiveProfile::Mixture;
using AlarmData = DiveComputerAbs::AlarmData;
using TissueCalcSetting = DiveComputerAbs::TissueCalcSetting;

namespace {

constexpr int DIVE_TIME = DiveProfile::AlarmRecord::DiveTime;
constexpr int MAX_DEPTH = DiveProfile::AlarmRecord::MaxDepth;

class TrionaDeviceTest : public ::testing::Test
{
protected:
    TrionaDeviceTest() { m_protocol.setTimeout(3000); }

    // Taking the array by reference keeps its length in the type, so a call with another number of
    // mixtures does not compile.
    static void fill(Mixture (&mixturesP)[DiveProfile::MIXTURES], const Mixture& mixtureP)
    {
        for (Mixture& m : mixturesP) {
            m = mixtureP;
        }
    }

    // The order of declaration matters: the protocol is built on the channel and the device on the
    // protocol, and destruction runs the other way round.
    ScriptedChannel m_channel;
    Communication::CachingCspProtocol m_protocol{m_channel, 32768, 120, true, false, 3};
    TrionaDevice m_device{m_protocol};
};

} // namespace

TEST_F(TrionaDeviceTest, SettingsTravelInTheComputersByteOrder)
{
    Mixture mixtures[DiveProfile::MIXTURES] = {};
    fill(mixtures, Mixture{1, 32, 0, 14, 3000});
    mixtures[1] = Mixture{2, 21, 35, 14, 0};
    // The last field is 0x1234 so that its two bytes differ and a swapped order shows up in the
    // block.
    mixtures[7] = Mixture{0, 100, 0, 16, 0x1234};
    m_channel.answer(cspFrame(0x31, {}));
    ASSERT_TRUE(m_device.setMixtures(mixtures));
    Bytes block;
    for (int i = 0; i < static_cast<int>(DiveProfile::MIXTURES); ++i) {
        // An entry takes six bytes: state, oxygen, helium, a zero byte or the limit in the order
        // shown, and the last field low byte first. For the common entry 3000 is 0x0BB8 and
        // travels as B8 0B.
        const Bytes entry = i == 1   ? Bytes{0x02, 0x15, 0x23, 0x0E, 0x00, 0x00}
                            : i == 7 ? Bytes{0x00, 0x64, 0x00, 0x10, 0x34, 0x12}
                                     : Bytes{0x01, 0x20, 0x00, 0x0E, 0xB8, 0x0B};
        block.insert(block.end(), entry.begin(), entry.end());
    }
    EXPECT_EQ(m_channel.writes().back(), cspFrame(0x31, block));

    // The block just written is played back as the answer, so reading must undo the encoding for
    // all the slots, the two odd ones included.
    m_channel.answer(cspFrame(0x30, block));
    Mixture read[DiveProfile::MIXTURES] = {};
    ASSERT_TRUE(m_device.getMixtures(read));
    EXPECT_EQ(m_channel.writes().back(), cspFrame(0x30, {}));
    for (int i = 0; i < static_cast<int>(DiveProfile::MIXTURES); ++i) {
        EXPECT_EQ(read[i], mixtures[i]) << "mixture " << i + 1;
    }

    struct Exchange
    {
        const char* name;
        std::function<bool()> call;
        Bytes request;
        Bytes reply;
    };
    AlarmData alarm{};
    TissueCalcSetting setting{};
    // Unlike the mixtures, alarm values travel high byte first: 4000 is 0x0FA0 and goes out as 0F
    // A0, after the alarm number and the enable byte. The tissue setting sends the altitude before
    // the personal value, and the latter is shifted by 2 to stay unsigned, so -2 becomes 0 and 2
    // becomes 4.
    const Exchange exchanges[] = {
        {"depth alarm of 4000 cm",
         [&] {
             return m_device.setAlarmData(MAX_DEPTH, AlarmData{1, 4000});
         },
         cspFrame(0x33, {0x09, 0x01, 0x0F, 0xA0}), cspFrame(0x33, {})},
        {"disabled dive-time alarm",
         [&] {
             return m_device.setAlarmData(DIVE_TIME, AlarmData{0, 45});
         },
         cspFrame(0x33, {0x08, 0x00, 0x00, 0x2D}), cspFrame(0x33, {})},
        {"read depth alarm", [&] { return m_device.getAlarmData(MAX_DEPTH, alarm); }, cspFrame(0x32, {0x09}),
         cspFrame(0x32, {0x09, 0x02, 0x0F, 0xA0})},
        {"P-2 at A0",
         [&] {
             return m_device.setTissueCalcSetting(TissueCalcSetting{-2, 0});
         },
         cspFrame(0x35, {0x00, 0x00, 0x00}), cspFrame(0x35, {})},
        {"P2 at A2",
         [&] {
             return m_device.setTissueCalcSetting(TissueCalcSetting{2, 2});
         },
         cspFrame(0x35, {0x00, 0x02, 0x04}), cspFrame(0x35, {})},
        {"read tissue setting", [&] { return m_device.getTissueCalcSetting(setting); },
         cspFrame(0x34, {0x00}), cspFrame(0x34, {0x00, 0x01, 0x03})},
    };
    for (const Exchange& e : exchanges) {
        SCOPED_TRACE(e.name);
        m_channel.answer(e.reply);
        EXPECT_TRUE(e.call());
        EXPECT_EQ(m_channel.writes().back(), e.request);
    }
    // The reply carried 2 in the enable byte, yet the flag reads as 1. In the tissue reply the
    // bytes 1 and 3 give altitude 1 and personal 3 - 2 = 1.
    EXPECT_EQ(alarm.m_enabled, 1);
    // A copy: the record is packed, and the check would bind a reference to the unaligned field.
    const unsigned int value = alarm.m_value;
    EXPECT_EQ(value, 4000u);
    EXPECT_EQ(setting.m_personal, 1);
    EXPECT_EQ(setting.m_altitude, 1);
    EXPECT_EQ(m_device.getError(), DiveComputerAbs::NoError);
}

TEST_F(TrionaDeviceTest, AnInvalidValueIsRefusedBeforeAnythingIsSent)
{
    struct MixtureCase
    {
        Mixture mixture;
        bool valid;
    };
    // The cases sit on both sides of the limits: oxygen 8 and 100 pass while 7 and 101 fail, and 8
    // + 92 = 100 passes while 50 + 51 = 101 fails. The value 15000 passes and 15001 fails.
    const MixtureCase mixtureCases[] = {
        {{1, 8, 92, 14, 0}, true},   {{1, 100, 0, 16, 15000}, true}, {{1, 7, 0, 14, 0}, false},
        {{1, 101, 0, 14, 0}, false}, {{1, 50, 51, 14, 0}, false},    {{1, 21, 0, 4, 0}, false},
        {{1, 21, 0, 17, 0}, false},  {{1, 21, 0, 14, 15001}, false}, {{3, 21, 0, 14, 0}, false},
        {{0, 0, 0, 0, 0}, false}, // an unused slot is checked all the same
    };
    for (const MixtureCase& c : mixtureCases) {
        EXPECT_EQ(TrionaDevice::validMixture(c.mixture), c.valid)
            << int(c.mixture.m_state) << " " << c.mixture.m_oxygen << "/" << c.mixture.m_helium;
    }

    // One bad mixture among eight good ones stops the whole write.
    Mixture mixtures[DiveProfile::MIXTURES] = {};
    fill(mixtures, Mixture{1, 21, 0, 14, 0});
    mixtures[5] = Mixture{1, 50, 51, 14, 0};

    struct Case
    {
        const char* name;
        std::function<bool()> call;
    };
    // The disabled alarm with time 0 shows that switching an alarm off does not exempt its value
    // from the range check.
    const Case refused[] = {
        {"mixture 6", [&] { return m_device.setMixtures(mixtures); }},
        {"depth 299 cm",
         [&] {
             return m_device.setAlarmData(MAX_DEPTH, AlarmData{1, 299});
         }},
        {"depth 12001 cm",
         [&] {
             return m_device.setAlarmData(MAX_DEPTH, AlarmData{1, 12001});
         }},
        {"time 0 min, disabled",
         [&] {
             return m_device.setAlarmData(DIVE_TIME, AlarmData{0, 0});
         }},
        {"time 1000 min",
         [&] {
             return m_device.setAlarmData(DIVE_TIME, AlarmData{1, 1000});
         }},
        {"alarm 13 has no range",
         [&] {
             return m_device.setAlarmData(13, AlarmData{1, 500});
         }},
        {"alarm 12 is not in the table",
         [&] {
             return m_device.setAlarmData(12, AlarmData{1, 500});
         }},
        {"read alarm 12",
         [&] {
             AlarmData data;
             return m_device.getAlarmData(12, data);
         }},
        {"personal 3",
         [&] {
             return m_device.setTissueCalcSetting(TissueCalcSetting{3, 0});
         }},
        {"altitude -1",
         [&] {
             return m_device.setTissueCalcSetting(TissueCalcSetting{0, -1});
         }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // The error is reset before each call, otherwise InvalidArgument from the previous case
        // would satisfy the check.
        m_device.setError(DiveComputerAbs::NoError);
        EXPECT_FALSE(c.call());
        EXPECT_EQ(m_device.getError(), DiveComputerAbs::InvalidArgument);
    }
    EXPECT_TRUE(m_channel.writes().empty());

    // Both ends of the depth range are inclusive, as 299 and 12001 are refused above; the upper
    // end is tried with the alarm disabled.
    const AlarmData edges[] = {{1, 300}, {0, 12000}};
    for (const AlarmData& a : edges) {
        EXPECT_TRUE(TrionaDevice::checkAlarmData(MAX_DEPTH, a)) << a.m_value;
    }
}

TEST_F(TrionaDeviceTest, ASilentComputerIsACommunicationFailure)
{
    // No answer is scripted here, so the request is repeated until the attempts run out.
    Mixture mixtures[DiveProfile::MIXTURES] = {};
    EXPECT_FALSE(m_device.getMixtures(mixtures));
    EXPECT_EQ(m_device.getError(), DiveComputerAbs::CommunicationFailed);
    EXPECT_EQ(m_channel.writes().size(), 3u) << "three attempts";

    // The second failure is a different one, in writing rather than in waiting for a reply, and
    // starts from a cleared error so that the first cannot mask it.
    m_device.setError(DiveComputerAbs::NoError);
    m_channel.failWrites(true);
    EXPECT_FALSE(m_device.setTissueCalcSetting(TissueCalcSetting{0, 0}));
    EXPECT_EQ(m_device.getError(), DiveComputerAbs::CommunicationFailed);
}

TEST_F(TrionaDeviceTest, DeviceAlarmsMapToProgramAlarmIds)
{
    // Device bits 0 and 9 keep their places, but bit 12 moves to 13, so the numbers cannot be used
    // interchangeably.
    EXPECT_EQ(m_device.mapAlarmBits((1u << 0) | (1u << 9) | (1u << 12)), (1u << 0) | (1u << 9) | (1u << 13));
    EXPECT_EQ(m_device.mapAlarmBits(1u << 20), 0u) << "a device bit without an id is dropped";
    EXPECT_EQ(m_device.mapAlarmBits(0), 0u);
    EXPECT_EQ(m_device.mapAlarmId(19), 32);
    EXPECT_EQ(m_device.mapAlarmId(20), -1);
    // This is the opposite direction, from program id to device alarm; -1 marks an id without a
    // counterpart.
    EXPECT_EQ(TrionaDevice::deviceAlarm(14), 13);
    EXPECT_EQ(TrionaDevice::deviceAlarm(12), -1);

    std::uint16_t words[9];
    // With all bits set, the leading zeros reveal how far each word was shifted right: 3 places
    // for the first three words, 4 for the next three, 5 for the seventh and 6 for the last two.
    std::fill(std::begin(words), std::end(words), 0xFFFF);
    OrvanDeviceAbs::shiftTissueWords(words);
    const std::uint16_t shifted[9] = {0x1FFF, 0x1FFF, 0x1FFF, 0x0FFF, 0x0FFF, 0x0FFF, 0x07FF, 0x03FF, 0x03FF};
    EXPECT_TRUE(std::equal(std::begin(words), std::end(words), std::begin(shifted)));
}
