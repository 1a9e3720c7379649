#pragma once

#include "communication/CspProtocol.h"
#include "divecomputer/orvan/DiveLogReader.h"
#include "divecomputer/orvan/OrvanDeviceAbs.h"

#include <cstdint>
#include <string>

namespace Halvex {

// A model device of the newer family with its model's dive-log reader: the log steps go to the
// reader, and what the models share in decoding their logs is here. The constructor installs the
// driver's memory access into the reader, so a reader serves one device at a time.
class OrvanLogDevice : public OrvanDeviceAbs
{
public:
    OrvanLogDevice(Communication::CachingCspProtocol& protocolP, DiveLogReader& logP,
                   DiveLogReader::MemoryCallback readP, DiveLogReader::MemoryCallback writeP);

    void initDiveLog() override;
    std::uint16_t getNumProfiles() override;
    bool openProfile(std::uint16_t indexP) override;
    bool readLogStep() override;
    // The dive history object: maximum depth, dive time and number of dives.
    bool getHistory(History& historyP) override;

    // The multiplier of a parameter descriptor: 1 / the divisor its third byte picks.
    double parameterDivisor(const std::uint8_t (&descriptorP)[3]) const;

protected:
    // Where a model keeps the parameters of a profile and how it reports what goes wrong.
    struct ParameterLayout
    {
        std::uint16_t countAt;   // of the parameter count and mask in the open entry
        std::string openCheck;   // the check logged when the profile does not open
        bool verifyUnknownAlarm; // a start alarm without an id is a failed check, not only a trace
    };

    Communication::CachingCspProtocol& protocol() { return m_protocol; }
    DiveLogReader& log() { return m_log; }
    // "Kestra::name" for the log lines of this model.
    std::string qualified(const char* nameP) const;

    // Opens the profile, sets up the series its descriptors list and appends the records of the
    // dive start: the first state and the alarms active then.
    bool readProfileParameters(std::uint16_t indexP, DiveProfile& profileP, const ParameterLayout& layoutP);
    static void fillDiveHistory(const std::uint8_t (&historyP)[6], History& recordP);
    // A check whose text is built at run time (it names the model), logged as VERIFY logs its own.
    static bool checked(bool okP, const std::string& textP);

private:
    Communication::CachingCspProtocol& m_protocol;
    DiveLogReader& m_log;
};

} // namespace Halvex
