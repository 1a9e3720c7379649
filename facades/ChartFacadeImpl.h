#pragma once

#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/plan/PlanSample.h"
#include "facades/IChartFacade.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TTextModel.h"
#include "toolkit/TValueModel.h"

#include <memory>
#include <optional>
#include <vector>

namespace Halvex::Diving {

class DepthSampleContainer;
class IDiveUnitManager;

// The state of the chart facade: its models, rebuilt from the simulation result, the current plan and
// the unit system, and the way back from edited points into the plan.
class ChartFacadeImpl
{
public:
    ChartFacadeImpl(DepthSampleContainer& containerP, DivePlanSerie& serieP, IDiveUnitManager& unitsP);
    ChartFacadeImpl(const ChartFacadeImpl&) = delete;
    ChartFacadeImpl& operator=(const ChartFacadeImpl&) = delete;

    ModelToolkit::IValueModel<IChartFacade::Marks>& getMarks() { return m_marks; }
    ModelToolkit::IValueModel<IChartFacade::Samples>& getPlanPoints() { return m_planPoints; }
    ModelToolkit::IValueModel<IChartFacade::Samples>& getProfile() { return m_profile; }
    ModelToolkit::IValueModel<IChartFacade::ProfileSamples>& getActualProfile() { return m_actualProfile; }
    ModelToolkit::IValueModel<IChartFacade::Samples>& getAscent() { return m_ascent; }
    ModelToolkit::IValueModel<IChartFacade::Samples>& getLostDecoAscent() { return m_lostDecoAscent; }
    ModelToolkit::IValueModel<IChartFacade::Names>& getMixtureNames() { return m_mixtureNames; }
    ModelToolkit::IValueModel<std::uint32_t>& getSelectedSecond();
    ModelToolkit::IValueModel<bool>& getLostDecoShown();
    ModelToolkit::IValueModel<std::uint32_t>& getDocument() { return m_document; }
    ModelToolkit::ITextModel& getTimeAxisTitle() { return m_timeAxisTitle; }
    ModelToolkit::ITextModel& getDepthAxisTitle() { return m_depthAxisTitle; }
    ModelToolkit::IUnit& getLengthUnit();

private:
    using Sample = IChartFacade::Sample;
    using SamplesEvent = const ModelToolkit::IValueModel<IChartFacade::Samples>::Event&;
    using SelectionEvent = const ModelToolkit::ISelectionModel::Event&;
    template <class E>
    using Subscription = SwToolkit::TSubscription<ChartFacadeImpl, E>;

    int unitSystem() const;
    IChartFacade::Samples points(const std::vector<PlanSample>& samplesP) const;
    // The gas a running first point takes: the one breathed at the start of the last result, when it
    // is one of the current plan's.
    const PlannerMixture* startMixture(const DivePlan& planP) const;

    // Whether the last result is of dives still open: after New or Open it is the last document's
    // until the new one's first run completes, and shows nothing.
    bool resultIsOpen() const;
    void rebuild();
    void rebuildMarks();
    void rebuildMixtureNames();
    void showPlanSamples(const DivePlan& planP, const std::vector<PlanSample>& samplesP);
    void startDocument();
    void setTitles();

    void planPointsChanged(SamplesEvent eventP);
    void containerChanged(const DepthSampleContainer& containerP);
    void unitSystemChanged(SelectionEvent eventP);
    void planChanged(DivePlan::Changed eventP);
    void serieChanged(DivePlanSerie::Changed eventP);

    DepthSampleContainer& m_container;
    DivePlanSerie& m_serie;
    IDiveUnitManager& m_units;

    ModelToolkit::TValueModel<IChartFacade::Marks> m_marks;
    ModelToolkit::TValueModel<IChartFacade::Samples> m_planPoints;
    ModelToolkit::TValueModel<IChartFacade::Samples> m_profile;
    ModelToolkit::TValueModel<IChartFacade::ProfileSamples> m_actualProfile;
    ModelToolkit::TValueModel<IChartFacade::Samples> m_ascent;
    ModelToolkit::TValueModel<IChartFacade::Samples> m_lostDecoAscent;
    ModelToolkit::TValueModel<IChartFacade::Names> m_mixtureNames;
    ModelToolkit::TValueModel<std::uint32_t> m_document;
    ModelToolkit::TextModel m_timeAxisTitle;
    ModelToolkit::TextModel m_depthAxisTitle;

    // Set while the facade writes its own models, so that its writes are not taken for edits.
    bool m_writing = false;
    // The points last shown and the current plan's samples they were made from, position by position.
    std::vector<Sample> m_shownPoints;
    std::vector<PlanSample> m_shownSamples;
    // The dives listed before the list began to change; a list that keeps none of them is another
    // document.
    std::optional<std::vector<std::weak_ptr<DivePlan>>> m_plansBefore;

    Subscription<SamplesEvent> m_planPointsSubscription;
    Subscription<const DepthSampleContainer&> m_containerSubscription;
    Subscription<SelectionEvent> m_unitSystemSubscription;
    Subscription<DivePlan::Changed> m_planSubscription;
    Subscription<DivePlanSerie::Changed> m_serieSubscription;
};

} // namespace Halvex::Diving
