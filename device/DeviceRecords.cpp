/*
 * Converts between the planner's settings and the records that travel to and from the dive
 * computer, and judges those records. On the way out, fromSettings builds the records, isAccepted
 * checks them and sameSettings can compare them with what is read back. On the way in,
 * makeAcceptable has to run before toSettings: in the other order, a gas that is off but holds odd
 * values would be marked as not accepted instead of being replaced by an unused one.
 */
#include "device/DeviceRecords.h"

#include "divecomputer/orvan/TrionaDevice.h"
#include "toolkit/DebugTrace.h"
#include "toolkit/Rounding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Halvex::Diving {

namespace {

using AlarmId = DiveProfile::AlarmRecord;

constexpr int PERSONAL_OFFSET = 2; // index 0 to 4 on the planner, -2 to 2 on the computer
constexpr int MINUTE = 60;
// What an unused gas slot holds when the computer's own content cannot be written back.
const DiveProfile::Mixture UNUSED_GAS{0, 21, 0, 14, 0};

// Every byte counts: alarms with m_enabled 1 and 2 differ here, although toSettings reads both as
// on. T must be a plain record without padding, since memcmp would compare the padding too.
template <class T>
bool sameBytes(const T& aP, const T& bP)
{
    return std::memcmp(&aP, &bP, sizeof(T)) == 0;
}

// Rounded half away from zero; NaN and values past the int range give what no check accepts.
std::uint32_t rounded(double valueP)
{
    return static_cast<std::uint32_t>(SwToolkit::toWholeNumber(SwToolkit::RoundTo(valueP, 0)));
}

// Takes the gas by value, so that clearing the depth field leaves the caller's record as it was
// and a depth the computer worked out cannot sway the verdict.
bool acceptedGas(DiveProfile::Mixture mixtureP)
{
    mixtureP.m_mod = 0;
    return TrionaDevice::validMixture(mixtureP);
}

// The value is compared as signed: a raw 0xFFFFFFFF counts as -1 and, with a positive minP, ends
// at minP, not at maxP. The alarm's on/off flag is left alone.
void clampAlarm(DiveComputerAbs::AlarmData& alarmP, const char* nameP, std::int32_t minP, std::int32_t maxP)
{
    const auto value = static_cast<std::int32_t>(alarmP.m_value);
    const std::int32_t kept = std::clamp(value, minP, maxP);
    if (kept != value) {
        DebugTrace() << "The dive computer's " << nameP << " alarm " << value << " is out of range; taken as "
                     << kept << "\n";
        alarmP.m_value = static_cast<std::uint32_t>(kept);
    }
}

} // namespace

// A transfer writes each plan mixture into the computer's slot of the same number.
static_assert(DivePlan::NUMBER_OF_MIXTURES == DiveProfile::MIXTURES);

DeviceRecords DeviceRecords::fromSettings(const IDiveComputer::DiveSettings& settingsP)
{
    DeviceRecords records;
    for (std::size_t i = 0; i < settingsP.mixtures.size(); ++i) {
        const IDiveComputer::DiveSettings::Mixture& mixture = settingsP.mixtures[i];
        // Keeps the low byte, which toSettings widens with its sign: -1 goes out as 255 and comes
        // back as -1.
        records.mixtures[i].m_state = static_cast<std::uint8_t>(mixture.state & 0xFF);
        records.mixtures[i].m_oxygen = static_cast<std::uint32_t>(mixture.oxygen);
        records.mixtures[i].m_helium = static_cast<std::uint32_t>(mixture.helium);
        records.mixtures[i].m_ppO2 = rounded(mixture.ppO2 * 10.0);
        records.mixtures[i].m_mod = 0;
    }
    // Index 0 becomes -2 and 4 becomes 2; toSettings adds the same offset back.
    records.tissueSettings.m_personal = settingsP.personal - PERSONAL_OFFSET;
    records.tissueSettings.m_altitude = settingsP.altitude;
    records.depthAlarm.m_enabled = settingsP.depthAlarmOn ? 1 : 0;
    records.depthAlarm.m_value = rounded(settingsP.depthAlarm * 100.0);
    records.timeAlarm.m_enabled = settingsP.timeAlarmOn ? 1 : 0;
    // Whole division drops the seconds: 3599 s is stored as 59 minutes, which toSettings returns
    // as 3540 s.
    records.timeAlarm.m_value = static_cast<std::uint32_t>(settingsP.timeAlarm / MINUTE);
    return records;
}

IDiveComputer::DiveSettings DeviceRecords::toSettings() const
{
    IDiveComputer::DiveSettings settings;
    for (std::size_t i = 0; i < settings.mixtures.size(); ++i) {
        IDiveComputer::DiveSettings::Mixture& mixture = settings.mixtures[i];
        // Made signed first, so that a raw 0xFFFFFFFF shows as -0.1 bar and not as a huge
        // pressure.
        mixture.ppO2 = static_cast<std::int32_t>(mixtures[i].m_ppO2) / 10.0;
        mixture.state = static_cast<std::int8_t>(mixtures[i].m_state);
        mixture.oxygen = static_cast<std::int32_t>(mixtures[i].m_oxygen);
        mixture.helium = static_cast<std::int32_t>(mixtures[i].m_helium);
        mixture.accepted = acceptedGas(mixtures[i]);
    }
    settings.personal = tissueSettings.m_personal + PERSONAL_OFFSET;
    settings.altitude = tissueSettings.m_altitude;
    settings.depthAlarm = static_cast<std::int32_t>(depthAlarm.m_value) / 100.0;
    settings.depthAlarmOn = depthAlarm.m_enabled != 0;
    settings.timeAlarm = static_cast<std::int32_t>(timeAlarm.m_value) * MINUTE;
    settings.timeAlarmOn = timeAlarm.m_enabled != 0;
    return settings;
}

bool DeviceRecords::isAccepted() const
{
    // Stops at the first refusal. The gases are checked with m_mod as it stands, which
    // fromSettings has set to 0.
    return std::all_of(std::begin(mixtures), std::end(mixtures), TrionaDevice::validMixture) &&
           TrionaDevice::checkAlarmData(AlarmId::MaxDepth, depthAlarm) &&
           TrionaDevice::checkAlarmData(AlarmId::DiveTime, timeAlarm) &&
           TrionaDevice::validTissueSetting(tissueSettings);
}

void DeviceRecords::makeAcceptable()
{
    for (unsigned i = 0; i < DiveProfile::MIXTURES; ++i) {
        DiveProfile::Mixture& mixture = mixtures[i];
        if (acceptedGas(mixture)) {
            continue;
        }
        // Any state but off counts as on, even one outside the known states, so such a gas stays
        // visible to the user.
        const bool switchedOn = mixture.m_state != UNUSED_GAS.m_state;
        DebugTrace() << "The dive computer's mix" << i + 1
                     << " is out of range - state: " << int(std::int8_t(mixture.m_state))
                     << ", O2%: " << mixture.m_oxygen << ", He%: " << mixture.m_helium
                     << ", ppO2: " << mixture.m_ppO2
                     << (switchedOn ? "; shown as not accepted\n" : "; taken as an unused gas\n");
        if (!switchedOn) {
            mixture = DiveProfile::Mixture{UNUSED_GAS.m_state, UNUSED_GAS.m_oxygen, UNUSED_GAS.m_helium,
                                           UNUSED_GAS.m_ppO2, mixture.m_mod};
        }
    }
    if (!TrionaDevice::validTissueSetting(tissueSettings)) {
        DebugTrace() << "The dive computer's tissue setting is out of range - personal: "
                     << tissueSettings.m_personal << ", altitude: " << tissueSettings.m_altitude << "\n";
        // Copies: the record is packed, and std::clamp would bind references to its unaligned fields.
        const int personal = tissueSettings.m_personal;
        const int altitude = tissueSettings.m_altitude;
        // One bad field is enough to get here; the other passes through unchanged, so personal 5
        // with altitude 1 becomes 2 and 1.
        tissueSettings.m_personal = std::clamp(personal, -PERSONAL_OFFSET, PERSONAL_OFFSET);
        tissueSettings.m_altitude = std::clamp(altitude, 0, 2);
    }
    clampAlarm(depthAlarm, "depth", TrionaDevice::MAX_DEPTH_MIN, TrionaDevice::MAX_DEPTH_MAX);
    clampAlarm(timeAlarm, "dive time", TrionaDevice::DIVE_TIME_MIN, TrionaDevice::DIVE_TIME_MAX);
}

bool DeviceRecords::sameSettings(const DeviceRecords& otherP) const
{
    for (unsigned i = 0; i < DiveProfile::MIXTURES; ++i) {
        DiveProfile::Mixture mine = mixtures[i];
        // Gives the copy the other side's value, so that this field cannot make the byte
        // comparison fail.
        mine.m_mod = otherP.mixtures[i].m_mod;
        if (!sameBytes(mine, otherP.mixtures[i])) {
            return false;
        }
    }
    return sameBytes(depthAlarm, otherP.depthAlarm) && sameBytes(timeAlarm, otherP.timeAlarm) &&
           sameBytes(tissueSettings, otherP.tissueSettings);
}

} // namespace Halvex::Diving
