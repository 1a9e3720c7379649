#pragma once

#include "core/plan/ProfileSample.h"
#include "toolkit/ITextModel.h"
#include "toolkit/IUnit.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"
#include "toolkit/TSharedVector.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Halvex::Diving {

// What the profile chart draws and the one thing it edits: the current plan's depth points. Every depth
// handed over is a chart value: hundredths of a metre, rounded first to the precision the unit system
// shows (whole metres, or a tenth of a metre for feet), so the chart never converts a depth itself except
// for its axis labels. Times are seconds from the start of the dive.
//
// The chart writes edited points into the plan-point model (sorted by time); the facade hands them to the
// simulation, which stores an undo step. The facade never publishes its own event: views observe the
// models. Main thread only.
class IChartFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    // The mixture of a point added on the chart: the one breathed at the point before it.
    static constexpr int RUNNING_MIXTURE = -1;

    struct Sample : ProfileSample
    {
        Sample() = default;
        Sample(std::uint32_t timeP, double chartValueP, int mixtureP)
            : ProfileSample(timeP, chartValueP), mixture(mixtureP)
        {}

        bool operator==(const Sample& otherP) const
        {
            return ProfileSample::operator==(otherP) && mixture == otherP.mixture;
        }
        // By time, then by chart value: the order of a plan's points.
        bool operator<(const Sample& otherP) const
        {
            return time != otherP.time ? time < otherP.time : depth < otherP.depth;
        }

        int mixture = RUNNING_MIXTURE; // index 0..7 among the plan's mixtures, or RUNNING_MIXTURE
    };

    // An event of the simulated dive at its second and simulated depth, with its tip text.
    struct Mark : ProfileSample
    {
        Mark() = default;
        Mark(std::uint32_t timeP, double chartValueP, int kindP, std::string textP)
            : ProfileSample(timeP, chartValueP), kind(kindP), text(std::move(textP))
        {}

        bool operator==(const Mark& otherP) const
        {
            return ProfileSample::operator==(otherP) && kind == otherP.kind && text == otherP.text;
        }

        int kind = 0; // the event code, 1..12
        std::string text;
    };

    using Samples = SwToolkit::TSharedVector<Sample>;
    using Marks = SwToolkit::TSharedVector<Mark>;
    using ProfileSamples = SwToolkit::TSharedVector<ProfileSample>;
    using Names = SwToolkit::TSharedVector<std::string>;

    virtual ModelToolkit::IValueModel<Marks>& getMarks() = 0;
    virtual ModelToolkit::IValueModel<Samples>& getPlanPoints() = 0;
    // The simulated planned part.
    virtual ModelToolkit::IValueModel<Samples>& getProfile() = 0;
    // The imported (logged) profile of the current plan.
    virtual ModelToolkit::IValueModel<ProfileSamples>& getActualProfile() = 0;
    // The ascent with all deco gases, and with the lost ones removed.
    virtual ModelToolkit::IValueModel<Samples>& getAscent() = 0;
    virtual ModelToolkit::IValueModel<Samples>& getLostDecoAscent() = 0;
    // Eight labels by plan index; empty for a gas that is not primary.
    virtual ModelToolkit::IValueModel<Names>& getMixtureNames() = 0;
    virtual ModelToolkit::IValueModel<std::uint32_t>& getSelectedSecond() = 0;
    virtual ModelToolkit::IValueModel<bool>& getLostDecoShown() = 0;
    // Counts the documents shown: New and Open, which replace every dive, raise it, and the chart starts
    // its scales over from the new document's plan. The last document's result is never shown again:
    // the profile, the ascents and the marks stay empty until the new document's first run completes.
    virtual ModelToolkit::IValueModel<std::uint32_t>& getDocument() = 0;
    virtual ModelToolkit::ITextModel& getTimeAxisTitle() = 0;
    virtual ModelToolkit::ITextModel& getDepthAxisTitle() = 0;
    virtual ModelToolkit::IUnit& getLengthUnit() = 0;
};

} // namespace Halvex::Diving
