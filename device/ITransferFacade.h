#pragma once

#include "toolkit/FunctorAbs.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/ITextModel.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"

#include <string>
#include <vector>

namespace Halvex::Diving {

// What the transfer page binds to: the eight gases a transfer would send, the two alarms with their
// switches, the planner's conservatism and altitude, the device's status and whether a computer is
// connected, and the transfer command. The facade never publishes its own change event; the page
// follows the models.
class ITransferFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    // One row of the list.
    struct TransferData
    {
        std::string gas;   // "Mix1: Bottom 21"; empty for a gas that is off in the plan and the computer
        double pO2 = 0.0;  // bar
        std::string state; // "Not accepted" for a gas of the computer that a transfer switches off

        bool operator==(const TransferData&) const = default;
    };
    using Rows = std::vector<TransferData>;

    virtual ModelToolkit::IValueModel<Rows>& getTransferData() = 0;
    virtual ModelToolkit::IValueModel<bool>& getDepthAlarmEnabled() = 0;
    virtual ModelToolkit::IValueModel<bool>& getTimeAlarmEnabled() = 0;
    // Whole display length units from 3 m to 120 m.
    virtual ModelToolkit::ISelectionModel& getDepthAlarm() = 0;
    // Whole minutes that the computer takes.
    virtual ModelToolkit::ISelectionModel& getTimeAlarm() = 0;
    virtual ModelToolkit::ITextModel& getDepthUnit() = 0;
    virtual ModelToolkit::ITextModel& getPersonalMode() = 0;
    virtual ModelToolkit::ITextModel& getAltitudeMode() = 0;
    virtual SwToolkit::FunctorAbs& getTransferCommand() = 0;
    virtual ModelToolkit::IValueModel<bool>& getConnected() = 0;
    // The transfer button's caption: "Transfer" while idle, what is under way during a store.
    virtual ModelToolkit::ITextModel& getStatusText() = 0;
    // While no computer is connected: what the last job failed at, kept until a search reads the
    // computer again, and what the device is doing. While one is: what a transfer would do that the
    // rows cannot show (a gas of the computer that it switches off), else empty.
    virtual ModelToolkit::ITextModel& getStatusLine() = 0;
};

} // namespace Halvex::Diving
