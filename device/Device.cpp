/*
 * Forwards each call to a DeviceImp, which does the work; the default constructor supplies the
 * usual way to open a connection and the search period, which the other constructor takes from its
 * caller.
 */
#include "device/Device.h"

#include "device/DeviceImp.h"
#include "device/DiveComputerConnection.h"

#include <utility>

namespace Halvex::Diving {

Device::Device() : Device(&DiveComputerConnection::open, SEARCH_PERIOD) {}

Device::Device(ConnectionFactory factoryP, std::uint32_t searchPeriodMsP)
    : m_imp(std::make_unique<DeviceImp>(std::move(factoryP), searchPeriodMsP))
{}

// Defined here because deleting m_imp needs the complete DeviceImp, which the header only
// declares.
Device::~Device() = default;

void Device::start()
{
    m_imp->start();
}

ModelToolkit::IValueModel<bool>& Device::getConnected()
{
    return m_imp->getConnected();
}

ModelToolkit::IValueModel<int>& Device::getStatus()
{
    return m_imp->getStatus();
}

ModelToolkit::IValueModel<int>& Device::getFailure()
{
    return m_imp->getFailure();
}

bool Device::getSettings(DiveSettings& settingsP)
{
    return m_imp->getSettings(settingsP);
}

bool Device::setSettings(const DiveSettings& settingsP)
{
    return m_imp->setSettings(settingsP);
}

} // namespace Halvex::Diving
