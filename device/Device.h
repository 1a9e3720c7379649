#pragma once

#include "device/IDeviceConnection.h"
#include "device/IDiveComputer.h"

#include <cstdint>
#include <memory>

namespace Halvex::Diving {

class DeviceImp;

// The device object: looks for the trimix dive computer every five seconds on a worker thread until
// it has read one, and writes and verifies settings on request. Built with its threads suspended;
// the main window starts them once it receives main-thread dispatch.
class Device : public IDiveComputer
{
public:
    static constexpr std::uint32_t SEARCH_PERIOD = 5000; // ms

    // The computer on the serial ports.
    Device();
    // Another way to the computer and another period, for tests.
    Device(ConnectionFactory factoryP, std::uint32_t searchPeriodMsP);
    ~Device() override;

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    void start() override;
    ModelToolkit::IValueModel<bool>& getConnected() override;
    ModelToolkit::IValueModel<int>& getStatus() override;
    ModelToolkit::IValueModel<int>& getFailure() override;
    bool getSettings(DiveSettings& settingsP) override;
    bool setSettings(const DiveSettings& settingsP) override;

private:
    std::unique_ptr<DeviceImp> m_imp;
};

} // namespace Halvex::Diving
