#pragma once

#include "facades/IDisplayFacade.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/TMemberFunction1.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TTextModel.h"
#include "toolkit/TValueModel.h"

#include <cstdint>
#include <string>

namespace Halvex::Diving {

class DepthSampleContainer;
class IDiveUnitManager;

// Feeds the dive-computer display from the container at its selected second, in the user's units. It
// recomputes all eight texts of depth, ceiling and the two fields on every new second, new result,
// mode switch and change of the unit system, so that no figure stands under another unit's caption; the
// ascent time follows the container's ascent-time models, and shows none while the result is a dive of
// no time and for the levels entered after it until their own time comes. A new ascent variant shows
// at the next new second or result.
//
// Main thread only. Everything passed in outlives it.
class DisplayFacade : public IDisplayFacade
{
public:
    DisplayFacade(DepthSampleContainer& samplesP, IDiveUnitManager& unitsP);
    ~DisplayFacade() override;

    DisplayFacade(const DisplayFacade&) = delete;
    DisplayFacade& operator=(const DisplayFacade&) = delete;

    ModelToolkit::ITextModel& getDepth() override { return m_depth; }
    ModelToolkit::ITextModel& getDepthUnit() override { return m_depthUnit; }
    ModelToolkit::ITextModel& getAscentTime() override { return m_ascentTime; }
    ModelToolkit::ITextModel& getAscentTimeCaption() override { return m_ascentTimeCaption; }
    ModelToolkit::ITextModel& getCeiling() override { return m_ceiling; }
    ModelToolkit::ITextModel& getCeilingCaption() override { return m_ceilingCaption; }
    ModelToolkit::ITextModel& getLeftCaption() override { return m_leftCaption; }
    ModelToolkit::ITextModel& getLeftValue() override { return m_leftValue; }
    ModelToolkit::ITextModel& getRightCaption() override { return m_rightCaption; }
    ModelToolkit::ITextModel& getRightValue() override { return m_rightValue; }
    ModelToolkit::IValueModel<int>& getLeftMode() override { return m_leftMode; }
    ModelToolkit::IValueModel<int>& getRightMode() override { return m_rightMode; }

    // The depth, ceiling and both fields at that second.
    void update(std::uint32_t secondP);
    // Whole minutes, truncated. A time to the surface of none (the calculation failed, or none has
    // come yet) shows as unknown, never as 0 minutes, which would read as no obligation; so does any
    // time while the dive has no time at all.
    void setAscentTime(std::int32_t secondsP);
    // True: the time is a no-decompression time; false: the time to the surface.
    void setAscentCaption(bool noDecoP);

    static constexpr const char* UNKNOWN = "- -";

private:
    using ModeEvent = const ModelToolkit::IValueModel<int>::Event&;
    using SecondEvent = const ModelToolkit::IValueModel<std::uint32_t>::Event&;
    using TimeEvent = const ModelToolkit::IValueModel<std::int32_t>::Event&;
    using FlagEvent = const ModelToolkit::IValueModel<bool>::Event&;
    using UnitSystemEvent = const ModelToolkit::ISelectionModel::Event&;
    template <class E>
    using Subscription = SwToolkit::TSubscription<DisplayFacade, E>;

    bool isMode(const int& modeP);
    std::string upperUnitName(ModelToolkit::ITextModel& unitTextP) const;
    std::string leftValue(int modeP, std::uint32_t secondP);
    std::string rightValue(int modeP, std::uint32_t secondP);

    void secondChanged(SecondEvent eventP);
    void samplesChanged(const DepthSampleContainer& samplesP);
    void modeChanged(ModeEvent eventP);
    void unitSystemChanged(UnitSystemEvent eventP);
    void ascentTimeChanged(TimeEvent eventP);
    void noDecoChanged(FlagEvent eventP);
    void ascentAnswered();

    DepthSampleContainer& m_samples;
    IDiveUnitManager& m_units;

    ModelToolkit::TextModel m_depth;
    ModelToolkit::TextModel m_depthUnit;
    ModelToolkit::TextModel m_ascentTime;
    ModelToolkit::TextModel m_ascentTimeCaption;
    ModelToolkit::TextModel m_ceiling;
    ModelToolkit::TextModel m_ceilingCaption;
    ModelToolkit::TextModel m_leftCaption;
    ModelToolkit::TextModel m_leftValue;
    ModelToolkit::TextModel m_rightCaption;
    ModelToolkit::TextModel m_rightValue;
    SwToolkit::TMemberFunction1<DisplayFacade, bool, const int&> m_modeValidator{*this,
                                                                                 &DisplayFacade::isMode};
    ModelToolkit::TValueModel<int> m_leftMode{0};
    ModelToolkit::TValueModel<int> m_rightMode{0};
    // Set when the result became a dive of no time, until an ascent answer for a dive with time comes.
    bool m_ascentOfAnotherDive = false;

    // Last: they attach once the models exist, and detach first.
    Subscription<SecondEvent> m_secondObserver;
    Subscription<const DepthSampleContainer&> m_samplesObserver;
    Subscription<TimeEvent> m_ascentTimeObserver;
    Subscription<FlagEvent> m_noDecoObserver;
    Subscription<ModeEvent> m_leftModeObserver;
    Subscription<ModeEvent> m_rightModeObserver;
    Subscription<UnitSystemEvent> m_unitSystemObserver;
};

} // namespace Halvex::Diving
