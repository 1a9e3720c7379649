#pragma once

#include "divecomputer/orvan/KestraDevice.h"

namespace Halvex {

// The model device of the Morvik line: a log kept as the Kestra keeps it, in its own reader.
class MorvikDevice : public KestraDevice
{
public:
    explicit MorvikDevice(Communication::CachingCspProtocol& protocolP,
                          DiveLogReader::MemoryCallback readP = {},
                          DiveLogReader::MemoryCallback writeP = {});
};

} // namespace Halvex
