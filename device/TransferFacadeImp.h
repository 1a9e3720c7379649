/*
 * Holds the state behind a transfer view and hands it out as toolkit models, so that a view binds
 * to models and a command instead of calling the dive computer itself. The constructor takes the
 * device, settings, dive series, units and samples by reference. Changes come in through
 * subscriptions, whose private handlers share the members below, and the results go out through
 * the models that the getters return. A transfer is started through the command model.
 */
#pragma once

#include "core/plan/DivePlanSerie.h"
#include "device/IDiveComputer.h"
#include "device/ITransferFacade.h"
#include "toolkit/TMemberFunctor.h"
#include "toolkit/TNumberPickerModel.h"
#include "toolkit/TPluggableSelectionModel.h"
#include "toolkit/TSelectionTextModel.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TTextModel.h"
#include "toolkit/TValueModel.h"

#include <string>

namespace Halvex::Diving {

class DepthSampleContainer;
class IDiveUnitManager;
class IFathomixSettings;
class PlannerMixture;

// The transfer facade's workings (see TransferFacade).
class TransferFacadeImp
{
public:
    // All five are kept as references and not owned, so each must outlive this object.
    TransferFacadeImp(IDiveComputer& deviceP, IFathomixSettings& settingsP, DivePlanSerie& serieP,
                      IDiveUnitManager& unitsP, DepthSampleContainer& samplesP);
    ~TransferFacadeImp();

    // The transfer command is bound to this object, so a copied one would still run the transfer
    // of the original.
    TransferFacadeImp(const TransferFacadeImp&) = delete;
    TransferFacadeImp& operator=(const TransferFacadeImp&) = delete;

    // The getters return references to members, which are valid only as long as this object lives.
    ModelToolkit::IValueModel<ITransferFacade::Rows>& getTransferData() { return m_transferData; }
    ModelToolkit::IValueModel<bool>& getDepthAlarmEnabled() { return m_depthAlarmEnabled; }
    ModelToolkit::IValueModel<bool>& getTimeAlarmEnabled() { return m_timeAlarmEnabled; }
    ModelToolkit::ISelectionModel& getDepthAlarm() { return m_depthAlarm; }
    ModelToolkit::ISelectionModel& getTimeAlarm() { return m_timeAlarm; }
    ModelToolkit::ITextModel& getDepthUnit() { return m_depthUnit; }
    ModelToolkit::ITextModel& getPersonalMode() { return m_personalMode; }
    ModelToolkit::ITextModel& getAltitudeMode() { return m_altitudeMode; }
    SwToolkit::FunctorAbs& getTransferCommand() { return m_transferCommand; }
    ModelToolkit::IValueModel<bool>& getConnected() { return m_connected; }
    ModelToolkit::ITextModel& getStatusText() { return m_statusText; }
    ModelToolkit::ITextModel& getStatusLine() { return m_statusLine; }

    // "Mix1: Bottom 21", "Mix3: Device 18/45": the type is a cylinder type, or DEVICE_GAS for a gas
    // the computer holds.
    static std::string mixtureLabel(int indexP, int typeP, int oxygenP, int heliumP);
    // Negative, to stay apart from the cylinder types that share the parameter.
    static constexpr int DEVICE_GAS = -1;

private:
    using BoolEvent = const ModelToolkit::IValueModel<bool>::Event&;
    using IntEvent = const ModelToolkit::IValueModel<int>::Event&;
    using DoubleEvent = const ModelToolkit::IValueModel<double>::Event&;
    using SelectionEvent = const ModelToolkit::ISelectionModel::Event&;
    // Fixes the receiver to this class, so that a subscription names only its event type.
    template <class E>
    using Subscription = SwToolkit::TSubscription<TransferFacadeImp, E>;

    void updateTransferData();
    void updateStatusLine();
    void updateAlarms();
    void rebuildDepthPicker();
    // Takes metres, not the display figure held in m_depthAlarmValue; the two differ as soon as
    // the display is not metric.
    void showDepthAlarm(double metresP);
    void transfer();
    double ppO2Limit(const PlannerMixture& mixtureP);

    void unitSystemChanged(SelectionEvent eventP);
    void serieChanged(DivePlanSerie::Changed eventP);
    void samplesChanged(const DepthSampleContainer& containerP);
    void mixtureChanged(const PlannerMixture& mixtureP);
    void connectedChanged(BoolEvent eventP);
    void ppO2LimitChanged(DoubleEvent eventP);
    void depthAlarmChanged(DoubleEvent eventP);
    void statusChanged(IntEvent eventP);

    IDiveComputer& m_device;
    IFathomixSettings& m_settings;
    DivePlanSerie& m_serie;
    IDiveUnitManager& m_units;
    DepthSampleContainer& m_samples;

    // What the computer held at the last connect, overwritten by each transfer.
    IDiveComputer::DiveSettings m_working;
    // In metres whatever the picker shows: with a display in feet, 30 here stands beside about 98
    // there.
    double m_depthAlarmMetres = 1.0;
    int m_lastStatus = IDiveComputer::NoDevice;
    // What the last job failed at, until a search reads the computer again.
    std::string m_lastFailure;
    // The gases a transfer would switch off, one line each.
    std::string m_notice;

    ModelToolkit::TValueModel<ITransferFacade::Rows> m_transferData;
    ModelToolkit::TValueModel<bool> m_depthAlarmEnabled{true};
    ModelToolkit::TValueModel<bool> m_timeAlarmEnabled{true};
    // The depth alarm in display units and the dive-time alarm in minutes, behind the two pickers.
    ModelToolkit::TValueModel<double> m_depthAlarmValue{3.0};
    // Minutes, whereas DiveSettings::timeAlarm counts seconds: 75 minutes here are 4500 there.
    ModelToolkit::TValueModel<double> m_minutes{1.0};
    // The pickers come after the two values they work on, so they are built later and destroyed
    // earlier than these.
    ModelToolkit::PluggableSelectionModel m_depthAlarm;
    ModelToolkit::TNumberPickerModel<double> m_timeAlarm;
    ModelToolkit::TextModel m_depthUnit;
    ModelToolkit::SelectionTextModel m_personalMode;
    ModelToolkit::SelectionTextModel m_altitudeMode;
    // Gives callers outside the class their way to the private transfer().
    SwToolkit::TMemberFunctor0<TransferFacadeImp, void> m_transferCommand{*this,
                                                                          &TransferFacadeImp::transfer};
    ModelToolkit::TValueModel<bool> m_connected{false};
    ModelToolkit::TextModel m_statusText;
    ModelToolkit::TextModel m_statusLine;

    // Members are destroyed in reverse order of declaration, so the subscriptions, being last, end
    // before the models and strings their handlers work with. A model added below them would be
    // gone while events could still arrive.
    Subscription<SelectionEvent> m_unitSystemObserver;
    Subscription<DivePlanSerie::Changed> m_serieObserver;
    Subscription<const DepthSampleContainer&> m_samplesObserver;
    Subscription<const PlannerMixture&> m_mixtureObserver;
    Subscription<BoolEvent> m_connectedObserver;
    Subscription<DoubleEvent> m_bottomLimitObserver;
    Subscription<DoubleEvent> m_decoLimitObserver;
    Subscription<DoubleEvent> m_depthAlarmObserver;
    Subscription<IntEvent> m_statusObserver;
};

} // namespace Halvex::Diving
