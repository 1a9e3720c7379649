#pragma once

#include "divecomputer/orvan/OrvanLogDevice.h"

namespace Halvex {

// The model device of the Kestra line: its dive history and how its log header and profile
// parameters are laid out. The Morvik, Selbo and Varrin lines keep their logs the same way, with
// the differences their layout names.
class KestraDevice : public OrvanLogDevice
{
public:
    explicit KestraDevice(Communication::CachingCspProtocol& protocolP,
                          DiveLogReader::MemoryCallback readP = {},
                          DiveLogReader::MemoryCallback writeP = {});

    bool readProfileHeader(DiveProfile::Header& headerP) override;
    bool readProfile(std::uint16_t indexP, DiveProfile& profileP) override;
    int mapAlarmId(int deviceAlarmP) override;

protected:
    struct Layout
    {
        unsigned headerSize;     // bytes of the log header from the entry's second byte: 59, Selbo 60
        bool durationInMinutes;  // else seconds
        bool word4NoValueIsZero; // 0xFFFF in word 4 means none
        bool qualifiedOpenCheck; // the failed open is logged with the model's name
        int alarms;              // device alarm indexes that are program alarm ids as they stand
    };

    KestraDevice(Communication::CachingCspProtocol& protocolP, DiveLogReader& logP,
                 DiveLogReader::MemoryCallback readP, DiveLogReader::MemoryCallback writeP,
                 const Layout& layoutP);

private:
    Layout m_layout;
};

} // namespace Halvex
