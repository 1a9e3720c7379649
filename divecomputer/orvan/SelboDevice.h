#pragma once

#include "divecomputer/orvan/KestraDevice.h"

namespace Halvex {

// The model device of the Selbo line, a computer that also logs free dives: a longer log header, a
// free-dive history beside the dive history, and mode commands.
class SelboDevice : public KestraDevice
{
public:
    static constexpr std::uint8_t MODE_COMMAND = 0x40;

    explicit SelboDevice(Communication::CachingCspProtocol& protocolP,
                         DiveLogReader::MemoryCallback readP = {}, DiveLogReader::MemoryCallback writeP = {});

    bool getHistory(History& historyP) override;
    bool getFreeDiveHistory(FreeDiveHistory& historyP) override;
    bool sendModeCommand(std::uint8_t modeP) override;
};

} // namespace Halvex
