#pragma once

#include "device/ITransferFacade.h"

#include <memory>

namespace Halvex::Diving {

class DepthSampleContainer;
class DivePlanSerie;
class IDiveComputer;
class IDiveUnitManager;
class IFathomixSettings;
class TransferFacadeImp;

// Mirrors the device object for the transfer page and builds what a transfer sends: the current plan's
// gases with the settings' ppO2 limits, the alarms and the planner's conservatism and altitude. A gas
// the computer holds in a slot the plan leaves off stays on the computer as a secondary gas, and its
// row shows it. The alarms follow the plan (its planned time and deepest depth, within what the
// computer takes) at every connect, plan change and simulation; the switches keep what the page
// committed. Only a transfer the user started reports its end, as a popup.
//
// Main thread only; everything passed in outlives the facade.
class TransferFacade : public ITransferFacade
{
public:
    TransferFacade(IDiveComputer& deviceP, IFathomixSettings& settingsP, DivePlanSerie& serieP,
                   IDiveUnitManager& unitsP, DepthSampleContainer& samplesP);
    ~TransferFacade() override;

    TransferFacade(const TransferFacade&) = delete;
    TransferFacade& operator=(const TransferFacade&) = delete;

    ModelToolkit::IValueModel<Rows>& getTransferData() override;
    ModelToolkit::IValueModel<bool>& getDepthAlarmEnabled() override;
    ModelToolkit::IValueModel<bool>& getTimeAlarmEnabled() override;
    ModelToolkit::ISelectionModel& getDepthAlarm() override;
    ModelToolkit::ISelectionModel& getTimeAlarm() override;
    ModelToolkit::ITextModel& getDepthUnit() override;
    ModelToolkit::ITextModel& getPersonalMode() override;
    ModelToolkit::ITextModel& getAltitudeMode() override;
    SwToolkit::FunctorAbs& getTransferCommand() override;
    ModelToolkit::IValueModel<bool>& getConnected() override;
    ModelToolkit::ITextModel& getStatusText() override;
    ModelToolkit::ITextModel& getStatusLine() override;

private:
    std::unique_ptr<TransferFacadeImp> m_imp;
};

} // namespace Halvex::Diving
