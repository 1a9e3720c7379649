#include "facades/DiveProfileFacade.h"

#include "core/plan/PlannerMixture.h"
#include "core/settings/IDiveUnitManager.h"
#include "core/settings/IFathomixSettings.h"
#include "core/simulation/Alarm.h"
#include "core/simulation/DepthSampleContainer.h"
#include "facades/DiveReadings.h"
#include "facades/MixtureText.h"
#include "facades/ProfileColors.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/Rounding.h"

#include <algorithm>
#include <locale>
#include <sstream>
#include <vector>

namespace Halvex::Diving {

namespace {

const double MIN_PPO2 = 0.18; // bar: hypoxic below
const int WHITE = 0xFFFFFF;

// Fixed decimals with the user's decimal separator and never a thousands separator, so "3400 psi" reads
// the same in every language.
std::string fixed(double valueP, int decimalsP)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.setf(std::ios::fixed, std::ios::floatfield);
    stream.precision(decimalsP);
    stream << valueP;
    std::string text = stream.str();
    const char point = std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
    std::replace(text.begin(), text.end(), '.', point);
    return text;
}

std::string withUnit(int valueP, ModelToolkit::ITextModel& unitNameP)
{
    return std::to_string(valueP) + " " + ModelToolkit::ITextModel::getString(unitNameP);
}

std::string twoDigits(unsigned int valueP)
{
    return valueP < 10 ? "0" + std::to_string(valueP) : std::to_string(valueP);
}

} // namespace

void secondsToHoursMinutes(unsigned int secondsP, unsigned int& hoursP, unsigned int& minutesP)
{
    hoursP = secondsP / 3600;
    minutesP = secondsP % 3600 / 60;
    if (secondsP % 60 >= 30) {
        ++minutesP;
        if (minutesP == 60) {
            minutesP = 0;
            ++hoursP;
        }
    }
}

DiveProfileFacade::DiveProfileFacade(DepthSampleContainer& samplesP, IDiveUnitManager& unitsP,
                                     IFathomixSettings& settingsP, DivePlanSerie& serieP)
    : m_samples(samplesP), m_units(unitsP), m_settings(settingsP), m_serie(serieP),
      m_samplesSubscription(samplesP, *this, &DiveProfileFacade::samplesChanged),
      m_planSubscription(DivePlan::getPublisher(), *this, &DiveProfileFacade::planChanged),
      m_serieSubscription(DivePlanSerie::getPublisher(), *this, &DiveProfileFacade::serieChanged),
      m_unitSystemSubscription(unitsP.getUnitSystem(), *this, &DiveProfileFacade::selectionChanged)
{
    updateLostGases();
    buildProfile();
}

DiveProfileFacade::~DiveProfileFacade() = default;

ModelToolkit::IValueModel<bool>& DiveProfileFacade::getLostDecoShown()
{
    return m_samples.getLostDecoShown();
}

ModelToolkit::IValueModel<unsigned int>& DiveProfileFacade::getSelectedSecond()
{
    return m_samples.getSelectedSecond();
}

std::string DiveProfileFacade::lostGasesText(const DivePlan& planP)
{
    const std::vector<PlannerMixture>& mixtures = planP.getMixtures();
    std::string text;
    for (std::uint32_t index : planP.getLostDecoMixtures()) {
        if (index >= mixtures.size()) {
            continue;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += numberedMixtureText(index, mixtures[index]);
    }
    return text;
}

std::string DiveProfileFacade::po2Text(double barP)
{
    return fixed(SwToolkit::RoundTo(barP, -2), 1);
}

void DiveProfileFacade::buildProfile()
{
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    ModelToolkit::IUnit& length = m_units.getLengthUnit();
    ModelToolkit::IUnit& pressure = m_units.getPressureUnit();
    const double maxEnd = m_settings.getMaxEND().getValue();
    const double maxPpo2Bottom = m_settings.getMaxPPO2Bottom().getValue();
    const double maxPpo2Deco = m_settings.getMaxPPO2Deco().getValue();

    // A row is one moment of the dive, the one the view selects with it. A deep stop's is the diver's
    // arrival at the stop, a moment after it was announced at the depth where it was decided: the row
    // names the depth where the diver waits. The rows stay in time order.
    std::vector<Alarm> events = m_samples.getAlarms();
    for (Alarm& event : events) {
        if (event.code == Alarm::DEEP_STOP) {
            event.second = deepStopArrival(event.second);
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Alarm& aP, const Alarm& bP) { return aP.second < bP.second; });

    std::vector<ProfileData> rows;
    rows.reserve(events.size());
    // Gases whose cylinder fell below its reserve so far: their tank cells stay red from then on.
    std::vector<const PlannerMixture*> low;
    for (const Alarm& alarm : events) {
        const std::uint32_t second = alarm.second;
        const PlannerMixture* mixture = m_samples.getMixture(second);
        ProfileData row;

        const double depth = depthAt(m_samples, second);
        // Beside its gas a depth reads no deeper than the gas plan page shows the gas's MOD.
        const int shownDepth = breathedDepth(m_samples, length, depth, mixture);
        row.depth = withUnit(shownDepth, m_units.getLengthUnitText());
        if (alarm.code == Alarm::PRESSURE_LOW) {
            low.push_back(mixture);
        }
        double maxPpo2 = maxPpo2Bottom;
        if (VERIFY(mixture != nullptr)) {
            row.gas = mixtureText(*mixture);
            row.gasColor = mixtureColor(plan ? static_cast<int>(plan->getMixtureIndex(mixture)) : 0);
            if (mixture->getCylinder().defaultType == Cylinder::DECO) {
                maxPpo2 = maxPpo2Deco;
            }
        } else {
            row.gasColor = mixtureColor(0);
        }
        row.tankPressure =
            withUnit(wholeTankPressure(m_samples, pressure, mixture, second), m_units.getPressureUnitText());
        const bool isLow = std::find(low.begin(), low.end(), mixture) != low.end();
        row.tankPressureColor = isLow ? eventColor(Alarm::PRESSURE_LOW) : WHITE;

        // The partial pressure and END of the gas the row names, at the depth it names: at a gas switch
        // the simulated second still breathes the gas before.
        const double po2 = po2At(m_samples, second);
        row.po2Color = po2 > maxPpo2 || po2 < MIN_PPO2 ? eventColor(Alarm::PO2) : WHITE;
        row.po2 = po2Text(po2);

        row.otu = m_samples.getOTU(second);
        row.otuColor = row.otu > 100 ? eventColor(Alarm::OTU) : WHITE;
        row.cns = m_samples.getCNS(second);
        row.cnsColor = row.cns > 100 ? eventColor(Alarm::CNS) : WHITE;

        const double end = mixture != nullptr ? mixture->getEND(depth) : m_samples.getEND(second);
        row.endColor = maxEnd < end ? eventColor(Alarm::END) : WHITE;
        // A helium-rich gas near the surface has an END above it; no depth reads as less than 0. No END
        // reads deeper than the row's depth either: oxygen's END is its depth.
        row.end = withUnit(std::min(wholeDepth(length, std::max(0.0, end)), shownDepth),
                           m_units.getLengthUnitText());

        unsigned int hours = 0;
        unsigned int minutes = 0;
        secondsToHoursMinutes(second, hours, minutes);
        row.runtime = twoDigits(hours) + ":" + twoDigits(minutes);

        row.alarm = eventName(alarm.code);
        row.alarmColor = eventColor(alarm.code);
        row.second = second;
        rows.push_back(std::move(row));
    }
    m_profile.setValue(SwToolkit::makeSharedVector(std::move(rows)));
}

void DiveProfileFacade::updateLostGases()
{
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    const std::string text = plan ? lostGasesText(*plan) : std::string();
    m_hasLostGases.setValue(!text.empty());
    m_lostGasesText.setText(text.c_str());
}

void DiveProfileFacade::samplesChanged(const DepthSampleContainer&)
{
    buildProfile();
}

void DiveProfileFacade::planChanged(DivePlan::Changed eventP)
{
    if ((eventP.what & DivePlan::LOST_DECO_MIXTURES) != 0 && eventP.plan == m_serie.getCurrentPlan().get()) {
        updateLostGases();
    }
}

// Another dive, or a new series: the text and the flag describe the dive now current.
void DiveProfileFacade::serieChanged(DivePlanSerie::Changed eventP)
{
    if ((eventP.what & DivePlanSerie::CURRENT_CHANGED) != 0) {
        updateLostGases();
    }
}

void DiveProfileFacade::selectionChanged(const ModelToolkit::ISelectionModel::Event&)
{
    buildProfile();
}

} // namespace Halvex::Diving
