#include "device/DiveComputerConnection.h"

#include "divecomputer/ModelNames.h"

namespace Halvex::Diving {

// Port 0: every usable port, the maker's cable first.
DiveComputerConnection::DiveComputerConnection() : m_computer(0, ModelNames::TRIONA) {}

std::unique_ptr<IDeviceConnection> DiveComputerConnection::open()
{
    return std::make_unique<DiveComputerConnection>();
}

} // namespace Halvex::Diving
