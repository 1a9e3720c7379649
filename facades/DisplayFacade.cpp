#include "facades/DisplayFacade.h"

#include "core/plan/PlannerMixture.h"
#include "core/settings/IDiveUnitManager.h"
#include "core/simulation/DepthSampleContainer.h"
#include "facades/DiveReadings.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cctype>

namespace Halvex::Diving {

namespace {

const int MODES = 3;
// The left field's captions by mode; mode 0 shows the pressure unit.
const char* const LEFT_CAPTIONS[MODES] = {"", "MIX", "MAX"};
const char* const RIGHT_CAPTIONS[MODES] = {"DIVE TIME", "PO2", "OLF%"};
// A ceiling shows at least the shallowest stop, in the display unit.
const double LOWEST_CEILING = 3.0;

void setText(ModelToolkit::TextModel& modelP, const std::string& textP)
{
    modelP.setText(textP.c_str());
}

} // namespace

DisplayFacade::DisplayFacade(DepthSampleContainer& samplesP, IDiveUnitManager& unitsP)
    : m_samples(samplesP), m_units(unitsP),
      m_secondObserver(samplesP.getSelectedSecond(), *this, &DisplayFacade::secondChanged),
      m_samplesObserver(samplesP, *this, &DisplayFacade::samplesChanged),
      m_ascentTimeObserver(samplesP.getAscentTime(), *this, &DisplayFacade::ascentTimeChanged),
      m_noDecoObserver(samplesP.getIsNoDecoTime(), *this, &DisplayFacade::noDecoChanged),
      m_leftModeObserver(m_leftMode, *this, &DisplayFacade::modeChanged),
      m_rightModeObserver(m_rightMode, *this, &DisplayFacade::modeChanged),
      m_unitSystemObserver(unitsP.getUnitSystem(), *this, &DisplayFacade::unitSystemChanged)
{
    m_leftMode.setValidator(&m_modeValidator);
    m_rightMode.setValidator(&m_modeValidator);
    update(m_samples.getSelectedSecond().getValue());
    setAscentTime(m_samples.getAscentTime().getValue());
    setAscentCaption(m_samples.getIsNoDecoTime().getValue());
}

DisplayFacade::~DisplayFacade() = default;

bool DisplayFacade::isMode(const int& modeP)
{
    return modeP >= 0 && modeP < MODES;
}

std::string DisplayFacade::upperUnitName(ModelToolkit::ITextModel& unitTextP) const
{
    std::string name = ModelToolkit::ITextModel::getString(unitTextP);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

void DisplayFacade::update(std::uint32_t secondP)
{
    ModelToolkit::IUnit& length = m_units.getLengthUnit();
    // As the profile table reads it: beside the gas, no deeper than the gas's MOD reads.
    const int depth =
        breathedDepth(m_samples, length, depthAt(m_samples, secondP), m_samples.getMixture(secondP));
    const double ceiling = length.fromBase(m_samples.getCeiling(secondP));
    const int leftMode = m_leftMode.getValue();
    const int rightMode = m_rightMode.getValue();

    setText(m_depth, (boost::format("%d") % depth).str());
    setText(m_depthUnit,
            (boost::format("%s %s") % "DEPTH" % upperUnitName(m_units.getLengthUnitText())).str());
    // No caption either outside decompression.
    const bool hasCeiling = ceiling > 0;
    setText(m_ceiling, hasCeiling ? (boost::format("%.1f") % std::max(ceiling, LOWEST_CEILING)).str() : "");
    setText(m_ceilingCaption, hasCeiling ? "CEILING" : "");
    setText(m_leftCaption,
            leftMode == 0 ? upperUnitName(m_units.getPressureUnitText()) : LEFT_CAPTIONS[leftMode]);
    setText(m_leftValue, leftValue(leftMode, secondP));
    setText(m_rightCaption, RIGHT_CAPTIONS[rightMode]);
    setText(m_rightValue, rightValue(rightMode, secondP));
}

std::string DisplayFacade::leftValue(int modeP, std::uint32_t secondP)
{
    const PlannerMixture* mixture = m_samples.getMixture(secondP);
    switch (modeP) {
    case 0:
        return std::to_string(wholeTankPressure(m_samples, m_units.getPressureUnit(), mixture, secondP));
    case 1:
        if (mixture == nullptr) {
            return "";
        }
        return mixture->getHelium() > 0
                   ? (boost::format("%d/%d") % mixture->getOxygen() % mixture->getHelium()).str()
                   : (boost::format("%d") % mixture->getOxygen()).str();
    default:
        return (boost::format("%d") % wholeDepth(m_units.getLengthUnit(), m_samples.getMaxDepth(secondP)))
            .str();
    }
}

std::string DisplayFacade::rightValue(int modeP, std::uint32_t secondP)
{
    switch (modeP) {
    case 0:
        // Past the end the dive keeps its length.
        return (boost::format("%d") % (std::min(secondP, m_samples.getDiveTime()) / 60)).str();
    case 1:
        // Of the gas the mix field names, in bar in both unit systems, as every oxygen partial pressure
        // of the planner.
        return (boost::format("%.2f") % po2At(m_samples, secondP)).str();
    default:
        return (boost::format("%d") % m_samples.getOxygenToxicity(secondP)).str();
    }
}

void DisplayFacade::setAscentTime(std::int32_t secondsP)
{
    const bool unknown = m_samples.getDiveTime() == 0 || m_ascentOfAnotherDive || secondsP < 0 ||
                         (secondsP == 0 && !m_samples.getIsNoDecoTime().getValue());
    setText(m_ascentTime, unknown ? UNKNOWN : (boost::format("%d") % (secondsP / 60)).str());
}

void DisplayFacade::setAscentCaption(bool noDecoP)
{
    setText(m_ascentTimeCaption, noDecoP ? "NO DEC TIME" : "ASC TIME");
}

// An answer for a dive with time is that dive's.
void DisplayFacade::ascentAnswered()
{
    if (m_samples.getDiveTime() > 0) {
        m_ascentOfAnotherDive = false;
    }
}

void DisplayFacade::secondChanged(SecondEvent eventP)
{
    update(eventP.source->getValue());
}

void DisplayFacade::samplesChanged(const DepthSampleContainer&)
{
    update(m_samples.getSelectedSecond().getValue());
    // A dive of no time (a plan without levels) has no ascent. The container's ascent models still hold
    // the times of the plan before it, and keep them until the selected second is asked for anew: the
    // levels entered next are not the dive those times were for.
    if (m_samples.getDiveTime() == 0) {
        m_ascentOfAnotherDive = true;
    }
    setAscentTime(m_samples.getAscentTime().getValue());
}

void DisplayFacade::modeChanged(ModeEvent)
{
    update(m_samples.getSelectedSecond().getValue());
}

// The unit manager switches every unit before it announces the new system.
void DisplayFacade::unitSystemChanged(UnitSystemEvent)
{
    update(m_samples.getSelectedSecond().getValue());
}

void DisplayFacade::ascentTimeChanged(TimeEvent eventP)
{
    ascentAnswered();
    setAscentTime(eventP.source->getValue());
}

// A time of 0 means no obligation as a no-decompression time, and a failure as a time to the surface.
void DisplayFacade::noDecoChanged(FlagEvent eventP)
{
    ascentAnswered();
    setAscentCaption(eventP.source->getValue());
    setAscentTime(m_samples.getAscentTime().getValue());
}

} // namespace Halvex::Diving
