/*
 * Turns settings, dive figures and unit names into the texts of a panel. The constructor ties each
 * quantity text to its value model, and to a unit where it has one; most texts also get a
 * formatter that calls back into a member function here to round the number and append the unit.
 * The event handlers don't carry values over from the events: they compute the dive time, the
 * maximum depth and the two font colours afresh from their sources.
 */
#include "facades/PropertiesFacade.h"

#include "core/settings/IDiveUnitManager.h"
#include "core/settings/IFathomixSettings.h"
#include "core/simulation/DepthSampleContainer.h"
#include "facades/DiveReadings.h"
#include "toolkit/ITextModel.h"
#include "toolkit/StringConversion.h"

#include <boost/format.hpp>

namespace Halvex::Diving {

namespace {

const int LOW_RESERVE_COLOR = 0x8080FF; // light red, 0x00BBGGRR
const int NORMAL_FONT_COLOR = 0;        // black

std::string withUnit(const std::string& numberP, const ModelToolkit::ITextModel& unitNameP)
{
    return numberP + " " + ModelToolkit::ITextModel::getString(unitNameP);
}

} // namespace

// Members are built in the order the class declares them, and several initialisers depend on it:
// currentDiveTime() and currentMaxDepth() already read m_serie and m_samples, and m_maxDepth is
// built on m_maxDepthValue. The series must have a current plan by now, as both functions
// dereference it unchecked.
PropertiesFacade::PropertiesFacade(IFathomixSettings& settingsP, IDiveUnitManager& unitsP,
                                   DivePlanSerie& serieP, DepthSampleContainer& samplesP,
                                   ModelToolkit::IValueModel<int>& bottomColorP,
                                   ModelToolkit::IValueModel<int>& decoColorP)
    : m_settings(settingsP), m_units(unitsP), m_serie(serieP), m_samples(samplesP),
      m_bottomColor(bottomColorP), m_decoColor(decoColorP),
      m_volumePerTimeFormatter(*this, &PropertiesFacade::formatVolumePerTime),
      m_lengthFormatter(*this, &PropertiesFacade::formatLength),
      m_speedFormatter(*this, &PropertiesFacade::formatSpeed),
      m_percentFormatter(*this, &PropertiesFacade::formatPercent),
      m_timeFormatter(*this, &PropertiesFacade::formatTime),
      m_depthFormatter(*this, &PropertiesFacade::formatDepth),
      m_diveTime(formatDiveTime(currentDiveTime()).c_str()), m_maxDepthValue(currentMaxDepth()),
      m_maxDepth(m_maxDepthValue, m_units.getLengthUnit()),
      m_gasReserveBottomColor(fontColor(bottomColorP.getValue())),
      m_gasReserveDecoColor(fontColor(decoColorP.getValue())), m_personalMode(settingsP.getPersonalMode()),
      m_altitudeMode(settingsP.getAltitudeMode()),
      m_bottomSac(settingsP.getBottomSAC(), m_units.getVolumePerTimeUnit()),
      m_decoSac(settingsP.getDecoSAC(), m_units.getVolumePerTimeUnit()),
      m_maxPpo2Bottom(settingsP.getMaxPPO2Bottom()), m_maxPpo2Deco(settingsP.getMaxPPO2Deco()),
      m_gasReserveBottom(settingsP.getGasReserveBottom()), m_gasReserveDeco(settingsP.getGasReserveDeco()),
      m_maxEnd(settingsP.getMaxEND(), m_units.getLengthUnit()),
      m_gasSwitchStop(settingsP.getGasSwitchStop(), m_units.getTimeUnit()),
      m_descentRate(settingsP.getDescentRate(), m_units.getSpeedUnit())
{
    // The texts are given the addresses of formatter members. Those are declared ahead of the
    // texts and so are destroyed after them. The two PPO2 texts get neither a unit nor a
    // formatter.
    m_maxDepth.setFormatter(&m_depthFormatter);
    m_bottomSac.setFormatter(&m_volumePerTimeFormatter);
    m_decoSac.setFormatter(&m_volumePerTimeFormatter);
    m_gasReserveBottom.setFormatter(&m_percentFormatter);
    m_gasReserveDeco.setFormatter(&m_percentFormatter);
    m_maxEnd.setFormatter(&m_lengthFormatter);
    m_gasSwitchStop.setFormatter(&m_timeFormatter);
    m_descentRate.setFormatter(&m_speedFormatter);
}

PropertiesFacade::~PropertiesFacade() = default;

std::string PropertiesFacade::formatDiveTime(unsigned int secondsP)
{
    // 3725 seconds give 1, 125 / 60 = 2 and 5, so "01:02:05"; 360000 seconds give "100:00:00".
    return (boost::format("%02d:%02d:%02d") % (secondsP / 3600) % (secondsP % 3600 / 60) % (secondsP % 60))
        .str();
}

int PropertiesFacade::fontColor(int configurationColorP)
{
    // Compares the exact number: if the configuration flagged a low reserve with another shade,
    // the text would stay black until LOW_RESERVE_COLOR followed.
    return configurationColorP == LOW_RESERVE_COLOR ? LOW_RESERVE_COLOR : NORMAL_FONT_COLOR;
}

// An imported dive lasted as long as its recorded profile, whatever the simulation makes of it.
unsigned int PropertiesFacade::currentDiveTime() const
{
    const std::vector<ProfileSample>& profile = m_serie.getCurrentPlan()->getProfileSamples();
    // The last sample's time stands for the length, which relies on the samples being in order of
    // time. The empty check must come first, since back() on an empty vector is undefined.
    return profile.empty() ? m_samples.getDiveTime() : profile.back().time;
}

double PropertiesFacade::currentMaxDepth() const
{
    return m_serie.getCurrentPlan()->getMaxDepth();
}

// Imperial rates are fractions of a cubic foot per minute; whole litres per minute are precise enough.
std::string PropertiesFacade::formatVolumePerTime(double valueP)
{
    // The setting is read on each call, so the number of decimals follows a change of the unit
    // system.
    const int decimals = shownUnitSystem(m_settings.getUnit().getValue()) == IMPERIAL_SYSTEM ? 2 : 0;
    return withUnit(ModelToolkit::toString(valueP, decimals), m_units.getVolumePerTimeUnitText());
}

std::string PropertiesFacade::formatLength(double valueP)
{
    // Rounds through toString, while formatDepth goes through wholeDepth: a change to the rounding
    // of one does not reach the other.
    return withUnit(ModelToolkit::toString(valueP, 0), m_units.getLengthUnitText());
}

std::string PropertiesFacade::formatSpeed(double valueP)
{
    return withUnit(ModelToolkit::toString(valueP, 0), m_units.getSpeedUnitText());
}

std::string PropertiesFacade::formatPercent(int valueP)
{
    // Percent has no unit model, so the sign is fixed here.
    return ModelToolkit::toString(valueP) + " %";
}

std::string PropertiesFacade::formatTime(int valueP)
{
    return withUnit(ModelToolkit::toString(valueP), m_units.getTimeUnitText());
}

// Rounded in the unit shown, as every view shows a depth.
std::string PropertiesFacade::formatDepth(double valueP)
{
    return withUnit(ModelToolkit::toString(wholeDepth(valueP)), m_units.getLengthUnitText());
}

void PropertiesFacade::bottomColorChanged(ColorEvent)
{
    m_gasReserveBottomColor.setValue(fontColor(m_bottomColor.getValue()));
}

void PropertiesFacade::decoColorChanged(ColorEvent)
{
    m_gasReserveDecoColor.setValue(fontColor(m_decoColor.getValue()));
}

void PropertiesFacade::planChanged(DivePlan::Changed eventP)
{
    // The publisher is shared by all plans, so edits of other dives arrive here too and are
    // dropped by comparing addresses. The event's what is a set of bits, and either of the two is
    // enough.
    if (eventP.plan == m_serie.getCurrentPlan().get() &&
        (eventP.what & (DivePlan::SAMPLES | DivePlan::PROFILE_SAMPLES)) != 0) {
        m_maxDepthValue.setValue(currentMaxDepth());
    }
}

void PropertiesFacade::samplesChanged(const DepthSampleContainer&)
{
    // The container passed in is the one held in m_samples. For a dive with a recorded profile the
    // result still comes from that profile.
    m_diveTime.setText(formatDiveTime(currentDiveTime()).c_str());
}

void PropertiesFacade::serieChanged(DivePlanSerie::Changed eventP)
{
    // Other changes of the list leave the current dive's depth as it is. The dive time is not
    // touched here; it waits for samplesChanged.
    if ((eventP.what & DivePlanSerie::CURRENT_CHANGED) != 0) {
        m_maxDepthValue.setValue(currentMaxDepth());
    }
}

} // namespace Halvex::Diving
