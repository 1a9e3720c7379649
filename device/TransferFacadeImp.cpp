#include "device/TransferFacadeImp.h"

#include "core/plan/DivePlan.h"
#include "core/plan/PlannerMixture.h"
#include "core/popup/PopupEvent.h"
#include "core/settings/IDiveUnitManager.h"
#include "core/settings/IFathomixSettings.h"
#include "core/simulation/DepthSampleContainer.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/Rounding.h"
#include "toolkit/TextIds.h"

#include <boost/format.hpp>

#include <cmath>
#include <iterator>
#include <memory>

namespace Halvex::Diving {

namespace {

using SwToolkit::clamp;
using SwToolkit::loadString;
using SwToolkit::RoundTo;
using DiveSettings = IDiveComputer::DiveSettings;

// By IDiveComputer::DeviceStatus.
const int STATUS_TEXTS[] = {TextId::NO_DEVICE,    TextId::TRANSFER,     TextId::SEARCHING_DEVICE,
                            TextId::READING_DATA, TextId::WRITING_DATA, TextId::VERIFYING_DATA,
                            TextId::TRANSFER,     TextId::TRANSFER};
// By PlannerMixture::State.
const int STATE_TEXTS[] = {TextId::OFF, TextId::PRIMARY, TextId::SECONDARY};
// By Cylinder::Type.
const int TYPE_TEXTS[] = {TextId::TRAVEL, TextId::BOTTOM, TextId::DECO};
constexpr int CYLINDER_TYPES = static_cast<int>(std::size(TYPE_TEXTS));
// What a job failed at, by IDiveComputer::Failure from NotFound on.
const int FAILURE_TEXTS[] = {TextId::FAILURE_NOT_FOUND,  TextId::FAILURE_REFUSED,  TextId::FAILURE_WRITE,
                             TextId::FAILURE_READ_BACK,  TextId::FAILURE_DIFFERED, TextId::FAILURE_READ,
                             TextId::FAILURE_OTHER_MODEL};
static_assert(std::size(FAILURE_TEXTS) == IDiveComputer::OtherModel - IDiveComputer::NotFound + 1);

// What a transfer writes into a slot whose gas the computer holds with values it does not accept.
const DiveSettings::Mixture SWITCHED_OFF{1.4, PlannerMixture::OFF, 21, 0};

// The computer's limits of the dive-time alarm, minutes.
constexpr double TIME_ALARM_MIN = 1.0;
constexpr double TIME_ALARM_MAX = 999.0;
constexpr double SECONDS_PER_MINUTE = 60.0;

std::string stateText(int stateP)
{
    return stateP >= 0 && stateP < static_cast<int>(std::size(STATE_TEXTS)) ? loadString(STATE_TEXTS[stateP])
                                                                            : std::string();
}

std::string statusText(int statusP)
{
    return statusP >= 0 && statusP < static_cast<int>(std::size(STATUS_TEXTS))
               ? loadString(STATUS_TEXTS[statusP])
               : std::string();
}

std::string failureText(int failureP)
{
    return failureP > IDiveComputer::NoFailure && failureP <= IDiveComputer::OtherModel
               ? loadString(FAILURE_TEXTS[failureP - IDiveComputer::NotFound])
               : std::string();
}

} // namespace

TransferFacadeImp::TransferFacadeImp(IDiveComputer& deviceP, IFathomixSettings& settingsP,
                                     DivePlanSerie& serieP, IDiveUnitManager& unitsP,
                                     DepthSampleContainer& samplesP)
    : m_device(deviceP), m_settings(settingsP), m_serie(serieP), m_units(unitsP), m_samples(samplesP),
      m_transferData(ITransferFacade::Rows(8)),
      m_timeAlarm(m_minutes, TIME_ALARM_MIN, TIME_ALARM_MAX,
                  static_cast<int>(TIME_ALARM_MAX - TIME_ALARM_MIN)),
      m_personalMode(settingsP.getPersonalMode()), m_altitudeMode(settingsP.getAltitudeMode()),
      m_statusText(statusText(IDiveComputer::NoDevice).c_str()),
      m_statusLine(statusText(IDiveComputer::NoDevice).c_str()),
      m_unitSystemObserver(unitsP.getUnitSystem(), *this, &TransferFacadeImp::unitSystemChanged),
      m_serieObserver(DivePlanSerie::getPublisher(), *this, &TransferFacadeImp::serieChanged),
      m_samplesObserver(samplesP, *this, &TransferFacadeImp::samplesChanged),
      m_mixtureObserver(DivePlan::getMixturePublisher(), *this, &TransferFacadeImp::mixtureChanged),
      m_connectedObserver(deviceP.getConnected(), *this, &TransferFacadeImp::connectedChanged),
      m_bottomLimitObserver(settingsP.getMaxPPO2Bottom(), *this, &TransferFacadeImp::ppO2LimitChanged),
      m_decoLimitObserver(settingsP.getMaxPPO2Deco(), *this, &TransferFacadeImp::ppO2LimitChanged),
      m_depthAlarmObserver(m_depthAlarmValue, *this, &TransferFacadeImp::depthAlarmChanged),
      m_statusObserver(deviceP.getStatus(), *this, &TransferFacadeImp::statusChanged)
{
    // Nothing is read from the device here: the rows wait for a connected computer.
    rebuildDepthPicker();
}

TransferFacadeImp::~TransferFacadeImp() = default;

std::string TransferFacadeImp::mixtureLabel(int indexP, int typeP, int oxygenP, int heliumP)
{
    std::string type;
    if (typeP == DEVICE_GAS) {
        type = loadString(TextId::DEVICE);
    } else if (typeP >= 0 && typeP < CYLINDER_TYPES) {
        type = loadString(TYPE_TEXTS[typeP]);
    }
    std::string label =
        loadString(TextId::MIX) + (boost::format("%d: %s %d") % (indexP + 1) % type % oxygenP).str();
    if (heliumP != 0) {
        label += (boost::format("/%d") % heliumP).str();
    }
    return label;
}

double TransferFacadeImp::ppO2Limit(const PlannerMixture& mixtureP)
{
    return mixtureP.getCylinder().defaultType == Cylinder::DECO ? m_settings.getMaxPPO2Deco().getValue()
                                                                : m_settings.getMaxPPO2Bottom().getValue();
}

void TransferFacadeImp::updateTransferData()
{
    if (!m_device.getConnected().getValue()) {
        return;
    }
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    if (!plan) {
        return;
    }
    ITransferFacade::Rows rows;
    std::string notice;
    const std::vector<PlannerMixture>& mixtures = plan->getMixtures();
    for (std::size_t i = 0; i < mixtures.size() && i < m_working.mixtures.size(); ++i) {
        const PlannerMixture& planned = mixtures[i];
        const IDiveComputer::DiveSettings::Mixture& held = m_working.mixtures[i];
        const int index = static_cast<int>(i);
        if (planned.getState() != PlannerMixture::OFF) {
            rows.push_back({mixtureLabel(index, planned.getCylinder().defaultType, planned.getOxygen(),
                                         planned.getHelium()),
                            ppO2Limit(planned), stateText(planned.getState())});
        } else if (held.state != PlannerMixture::OFF) {
            // The computer keeps a gas the plan does not use, as a secondary gas: the diver must see it,
            // and one it cannot keep as it is, because a transfer switches it off.
            rows.push_back(
                {mixtureLabel(index, DEVICE_GAS, held.oxygen, held.helium), held.ppO2,
                 held.accepted ? stateText(PlannerMixture::SECONDARY) : loadString(TextId::NOT_ACCEPTED)});
            if (!held.accepted) {
                notice += (notice.empty() ? "" : "\n") +
                          SwToolkit::formatString(loadString(TextId::SWITCHED_OFF_BY_TRANSFER),
                                                  {loadString(TextId::MIX) + std::to_string(index + 1)});
            }
        } else {
            rows.push_back({std::string(), 0.0, stateText(PlannerMixture::OFF)});
        }
    }
    m_notice = notice;
    m_transferData.setValue(rows);
    updateStatusLine();
}

void TransferFacadeImp::updateAlarms()
{
    m_minutes.setValue(
        clamp(m_samples.getPlannedTime() * (1.0 / SECONDS_PER_MINUTE), TIME_ALARM_MIN, TIME_ALARM_MAX));
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    showDepthAlarm(clamp(plan ? plan->getMaxDepth() : 0.0, DiveSettings::DEPTH_ALARM_MIN,
                         DiveSettings::DEPTH_ALARM_MAX));
}

// The picker shows the depth in whole units as every page shows a depth; rounding what is shown must not
// move the alarm that is sent.
void TransferFacadeImp::showDepthAlarm(double metresP)
{
    m_depthAlarmValue.setValue(SwToolkit::nearestWhole(m_units.getLengthUnit().fromBase(metresP)));
    m_depthAlarmMetres = metresP;
}

// One item per whole display unit: 3 to 120 m, or 10 to 394 ft.
void TransferFacadeImp::rebuildDepthPicker()
{
    m_depthAlarm.setModel(nullptr, false);
    const ModelToolkit::IUnit& length = m_units.getLengthUnit();
    const double lo = RoundTo(length.fromBase(DiveSettings::DEPTH_ALARM_MIN), 0);
    const double hi = RoundTo(length.fromBase(DiveSettings::DEPTH_ALARM_MAX), 0);
    showDepthAlarm(m_depthAlarmMetres);
    const int steps = static_cast<int>(std::trunc(hi - lo));
    m_depthAlarm.setModel(new ModelToolkit::TNumberPickerModel<double>(m_depthAlarmValue, lo, hi, steps),
                          true);
    m_depthUnit.setText(ModelToolkit::ITextModel::getString(m_units.getLengthUnitText()).c_str());
}

void TransferFacadeImp::transfer()
{
    m_working.depthAlarm = m_depthAlarmMetres;
    m_working.depthAlarmOn = m_depthAlarmEnabled.getValue();
    m_working.timeAlarm = SwToolkit::toWholeNumber(RoundTo(m_minutes.getValue() * SECONDS_PER_MINUTE, 0));
    m_working.timeAlarmOn = m_timeAlarmEnabled.getValue();
    m_working.personal = m_settings.getPersonalMode().getSelection();
    m_working.altitude = m_settings.getAltitudeMode().getSelection();
    if (const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan()) {
        const std::vector<PlannerMixture>& mixtures = plan->getMixtures();
        for (std::size_t i = 0; i < mixtures.size() && i < m_working.mixtures.size(); ++i) {
            const PlannerMixture& planned = mixtures[i];
            IDiveComputer::DiveSettings::Mixture& sent = m_working.mixtures[i];
            if (planned.getState() != PlannerMixture::OFF) {
                sent = {ppO2Limit(planned), planned.getState(), planned.getOxygen(), planned.getHelium()};
            } else if (!sent.accepted) {
                // Values the computer does not take are not written back; the page said so.
                sent = SWITCHED_OFF;
            } else if (sent.state != PlannerMixture::OFF) {
                // Kept on the computer as it is, as a secondary gas.
                sent.state = PlannerMixture::SECONDARY;
            }
        }
    }
    if (!m_device.setSettings(m_working)) {
        m_connected.setValue(false);
    }
    // A gas switched off shows as off from now on.
    updateTransferData();
}

void TransferFacadeImp::unitSystemChanged(SelectionEvent)
{
    rebuildDepthPicker();
}

void TransferFacadeImp::serieChanged(DivePlanSerie::Changed eventP)
{
    if ((eventP.what & DivePlanSerie::CURRENT_CHANGED) == 0) {
        return;
    }
    updateTransferData();
    updateAlarms();
}

void TransferFacadeImp::samplesChanged(const DepthSampleContainer&)
{
    updateAlarms();
}

void TransferFacadeImp::mixtureChanged(const PlannerMixture&)
{
    updateTransferData();
}

void TransferFacadeImp::connectedChanged(BoolEvent)
{
    const bool connected = m_device.getConnected().getValue();
    m_connected.setValue(connected);
    if (connected) {
        m_device.getSettings(m_working);
        updateAlarms();
        updateTransferData();
    }
    updateStatusLine();
}

void TransferFacadeImp::ppO2LimitChanged(DoubleEvent)
{
    updateTransferData();
}

void TransferFacadeImp::depthAlarmChanged(DoubleEvent)
{
    m_depthAlarmMetres = m_units.getLengthUnit().toBase(m_depthAlarmValue.getValue());
}

// Only a store, which the user starts, raises a popup; a failed search only says so on the page. The
// popup is modal and posted functors run while it is open, so the status is recorded before it.
void TransferFacadeImp::statusChanged(IntEvent)
{
    const int status = m_device.getStatus().getValue();
    if (status == m_lastStatus) {
        return;
    }
    m_lastStatus = status;
    const int failure = m_device.getFailure().getValue();
    m_statusText.setText(statusText(status).c_str());
    if (status == IDiveComputer::TransferFailed) {
        m_lastFailure = failureText(failure);
    } else if (status == IDiveComputer::Ready) {
        m_lastFailure.clear();
    }
    updateStatusLine();
    if (status == IDiveComputer::TransferOk) {
        PopupEvent(Popup(Popup::INFORMATION, loadString(TextId::TRANSFER_SUCCEEDED), Popup::OK, nullptr));
    } else if (status == IDiveComputer::TransferFailed && IDiveComputer::isStoreFailure(failure)) {
        PopupEvent(Popup(Popup::ERROR, loadString(TextId::TRANSFER_FAILED) + "\n" + failureText(failure),
                         Popup::OK, nullptr));
    }
}

// While connected: what a transfer would do that the list cannot show. Otherwise: the last failure, kept
// until a search reads the computer again, and what the device does now.
void TransferFacadeImp::updateStatusLine()
{
    std::string line;
    if (m_connected.getValue()) {
        line = m_notice;
    } else {
        line = m_lastFailure;
        if (m_lastStatus != IDiveComputer::TransferFailed) {
            line += (line.empty() ? "" : "\n") + statusText(m_lastStatus);
        }
    }
    m_statusLine.setText(line.c_str());
}

} // namespace Halvex::Diving
