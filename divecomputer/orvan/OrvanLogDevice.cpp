/*
 * Passes the log steps of a model straight to its dive-log reader and decodes what the models
 * store alike: parameter descriptors, the state and alarms at the start of a dive, and the dive
 * history. The reader works on the profile opened last, so opening comes before reading profile
 * data. readProfileParameters also takes the interval, state and alarm bits from the profile's
 * header, which therefore has to be filled before it runs.
 */
#include "divecomputer/orvan/OrvanLogDevice.h"

#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"

#include <algorithm>

namespace Halvex {

namespace {

constexpr unsigned DESCRIPTOR_SIZE = 3;

} // namespace

OrvanLogDevice::OrvanLogDevice(Communication::CachingCspProtocol& protocolP, DiveLogReader& logP,
                               DiveLogReader::MemoryCallback readP, DiveLogReader::MemoryCallback writeP)
    : m_protocol(protocolP), m_log(logP)
{
    m_log.installCallbacks(std::move(readP), std::move(writeP));
}

void OrvanLogDevice::initDiveLog()
{
    m_log.diveLogInit();
}

std::uint16_t OrvanLogDevice::getNumProfiles()
{
    return m_log.diveLogNumberOfProfiles();
}

bool OrvanLogDevice::openProfile(std::uint16_t indexP)
{
    return m_log.diveLogOpenProfile(indexP);
}

bool OrvanLogDevice::readLogStep()
{
    return m_log.diveLogReadNext();
}

std::string OrvanLogDevice::qualified(const char* nameP) const
{
    return std::string(m_log.config().name) + "::" + nameP;
}

double OrvanLogDevice::parameterDivisor(const std::uint8_t (&descriptorP)[3]) const
{
    // Bits 2 to 6 of the third byte are an index into the divisor table: 0x0C gives 3. Five bits
    // reach up to 31, so the index is checked, and one beyond the table leaves the divisor, and
    // with it the multiplier, at 1.
    const unsigned index = (descriptorP[2] & 0x7C) >> 2;
    unsigned divisor = 1;
    if (checked(index < DiveLogReader::DIVELOGPARAM_DIVISORS,
                "(size_t)index < " + qualified("DIVELOGPARAM_DIVISORS"))) {
        divisor = DiveLogReader::DIVISORS[index];
    }
    if (!VERIFY(divisor > 0)) {
        divisor = 1;
    }
    return 1.0 / divisor;
}

bool OrvanLogDevice::readProfileParameters(std::uint16_t indexP, DiveProfile& profileP,
                                           const ParameterLayout& layoutP)
{
    if (!checked(openProfile(indexP), layoutP.openCheck)) {
        return false;
    }
    std::uint8_t countAndMask[2] = {};
    bool retVal = m_log.diveLogReadProfileData(layoutP.countAt, countAndMask, 2);
    if (!VERIFY(retVal)) {
        return false;
    }
    const struct
    {
        unsigned nrOfParameters;
    } config{countAndMask[0]};
    constexpr unsigned MAX_PARAMS = DiveLogReader::MAX_PARAMS;
    // A count equal to MAX_PARAMS is refused too. The limit keeps the next read inside
    // descriptors; three parameters, for instance, take 9 bytes.
    if (!VERIFY(config.nrOfParameters < MAX_PARAMS)) {
        return false;
    }
    std::uint8_t descriptors[MAX_PARAMS][DESCRIPTOR_SIZE] = {};
    retVal = m_log.diveLogReadProfileData(static_cast<std::uint16_t>(layoutP.countAt + 2), &descriptors[0][0],
                                          static_cast<std::uint8_t>(config.nrOfParameters * DESCRIPTOR_SIZE));
    if (!VERIFY(retVal)) {
        return false;
    }
    DiveProfile::Header& header = profileP.header();
    // The header's count comes from the same bytes; the table bounds it all the same.
    const unsigned parameters = std::min(header.m_nrOfParameters, MAX_PARAMS);
    for (unsigned i = 0; i < parameters; ++i) {
        DiveParameter* series = nullptr;
        switch (descriptors[i][0]) {
        case 'd':
            series = &profileP.depth();
            break;
        case 'h':
            series = &profileP.pressure();
            break;
        case 't':
            series = &profileP.temperature();
            break;
        default:
            // An unknown letter costs only its own descriptor; the remaining ones are still set
            // up.
            VERIFY(false);
            continue;
        }
        series->setScale(parameterDivisor(descriptors[i]));
        series->setPresent();
        series->setInterval(header.m_sampleInterval);
    }
    profileP.states().add(DiveProfile::StateRecord{header.m_initialState, 0});
    for (int bit = 0; bit < 32; ++bit) {
        if ((header.m_deviceAlarmBits & (std::uint32_t(1) << bit)) == 0) {
            continue;
        }
        // The bit number is the device's alarm index, so bit 5 asks the model for alarm 5. A
        // missing id does not fail the profile.
        const int converted = mapAlarmId(bit);
        if (converted != -1) {
            profileP.alarms().add(DiveProfile::AlarmRecord(static_cast<std::uint32_t>(converted), 0, true));
            continue;
        }
        if (layoutP.verifyUnknownAlarm) {
            VERIFY(converted != -1);
        }
        DebugTrace() << "Unknown alarm: " << bit << "\n";
    }
    return true;
}

bool OrvanLogDevice::getHistory(History& historyP)
{
    std::uint8_t history[6] = {};
    const bool retVal = m_log.persObjLoad(history, &DiveLogObjects::persDiveHistory, sizeof history);
    if (!VERIFY(retVal)) {
        setError(CommunicationFailed);
        return false;
    }
    fillDiveHistory(history, historyP);
    return true;
}

void OrvanLogDevice::fillDiveHistory(const std::uint8_t (&historyP)[6], History& recordP)
{
    // Resetting first clears the fields this object does not carry, so a caller has to add those
    // afterwards. Bytes B2 0C are 3250, a depth of 32.5; a stored time of 45 minutes becomes 2700
    // seconds.
    recordP = History{};
    recordP.maxDepth = littleEndian16(historyP) * 0.01;
    recordP.diveTime = littleEndian16(historyP + 2) * 60u;
    recordP.diveCount = littleEndian16(historyP + 4);
}

bool OrvanLogDevice::checked(bool okP, const std::string& textP)
{
    // The location logged is this line, whoever calls, so the text has to identify the check.
    return okP || verifyFailed(textP.c_str(), __FILE__, __LINE__);
}

} // namespace Halvex
