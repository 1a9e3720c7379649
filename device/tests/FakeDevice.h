#pragma once

#include "device/IDiveComputer.h"
#include "toolkit/TValueModel.h"

#include <vector>

namespace Halvex::Diving::Testing {

// A device object without threads: the test reports statuses as the worker's functors would set them
// on the main thread, and sees every record handed in.
class FakeDevice : public IDiveComputer
{
public:
    void start() override { ++starts; }
    ModelToolkit::IValueModel<bool>& getConnected() override { return connected; }
    ModelToolkit::IValueModel<int>& getStatus() override { return status; }
    ModelToolkit::IValueModel<int>& getFailure() override { return failure; }
    bool getSettings(DiveSettings& settingsP) override
    {
        settingsP = held;
        return true;
    }
    bool setSettings(const DiveSettings& settingsP) override
    {
        handed.push_back(settingsP);
        return true;
    }

    // In the device object's order: the failure, the status, then the flag that comes with it.
    void report(int statusP, int failureP = NoFailure)
    {
        failure.setValue(failureP);
        status.setValue(statusP);
        connected.setValue(statusP == Ready || statusP == Writing || statusP == Verifying ||
                           statusP == TransferOk);
    }

    // A search that read a computer holding these settings.
    void connect(const DiveSettings& heldP)
    {
        held = heldP;
        report(Searching);
        report(Reading);
        report(Ready);
    }

    // A store that ended so.
    void store(int endP, int failureP = NoFailure)
    {
        report(Writing);
        if (failureP != NotFound && failureP != Refused && failureP != WriteFailed) {
            report(Verifying);
        }
        report(endP, failureP);
    }

    int starts = 0;
    DiveSettings held;
    std::vector<DiveSettings> handed;
    ModelToolkit::TValueModel<bool> connected{false};
    ModelToolkit::TValueModel<int> status{NoDevice};
    ModelToolkit::TValueModel<int> failure{NoFailure};
};

} // namespace Halvex::Diving::Testing
