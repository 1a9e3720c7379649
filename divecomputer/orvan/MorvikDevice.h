#pragma once

#include "communication/CspProtocol.h"
#include "divecomputer/orvan/OrvanDeviceAbs.h"

namespace Halvex {

// The model device of the Morvik line. It has no operations of its own yet: history and dive log
// report not supported.
class MorvikDevice : public OrvanDeviceAbs
{
public:
    explicit MorvikDevice(Communication::CachingCspProtocol& protocolP) : m_protocol(protocolP) {}

    int mapAlarmId(int) override { return -1; }

private:
    Communication::CachingCspProtocol& m_protocol;
};

} // namespace Halvex
