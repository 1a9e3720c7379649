#pragma once

#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "facades/INextDiveFacade.h"
#include "toolkit/TMemberFunctor.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TValueModel.h"

#include <cstdint>

namespace Halvex::Diving {

// The series as rows of names and surface intervals, the current dive as the selected row, and the
// commands that add and remove dives. Dives the facade adds or removes renumber those after them
// ("Dive 3"), a dive with an imported log carries its name behind the number, and an edit of the rows
// writes every interval back into the dives in whole minutes. Removing a dive that holds levels or a
// logged profile asks the user first; an empty dive goes without a word.
//
// Two guards keep the facade from answering its own writes: m_updatingModels while it sets its models
// from the series, m_updatingPlans while it writes names or intervals into the dives. A selection or
// a list of rows that does not fit the series is not taken: the models are set back to the series.
//
// Main thread only. The series outlives the facade.
class NextDiveFacade : public INextDiveFacade
{
public:
    explicit NextDiveFacade(DivePlanSerie& serieP);
    ~NextDiveFacade() override;

    NextDiveFacade(const NextDiveFacade&) = delete;
    NextDiveFacade& operator=(const NextDiveFacade&) = delete;

    ModelToolkit::IValueModel<DiveSeries>& getDiveSeries() override { return m_diveSeries; }
    ModelToolkit::IValueModel<int>& getSelectedDive() override { return m_selectedDive; }
    SwToolkit::FunctorAbs& getRemoveCommand() override { return m_removeCommand; }
    SwToolkit::FunctorAbs& getInsertCommand() override { return m_insertCommand; }
    SwToolkit::FunctorAbs& getAppendCommand() override { return m_appendCommand; }

private:
    using Command = SwToolkit::TMemberFunctor0<NextDiveFacade, void>;
    using RowsEvent = const ModelToolkit::IValueModel<DiveSeries>::Event&;
    using SelectedEvent = const ModelToolkit::IValueModel<int>::Event&;

    void insertDive();
    void appendDive();
    void removeDive();
    // Asks the user whether the dive, which holds a plan, is to go.
    bool removalConfirmed(const DivePlan& planP);
    void addDive(bool atSelectionP);
    // "Dive 3" for position 2, followed by " - " and the imported dive's name when it has one.
    void renamePlan(DivePlan& planP, std::uint32_t indexP);
    void renamePlansFrom(std::uint32_t indexP);
    // Sets both models to what the series holds now.
    void showSerie();

    void serieChanged(DivePlanSerie::Changed eventP);
    void planChanged(DivePlan::Changed eventP);
    void selectedDiveChanged(SelectedEvent eventP);
    void surfaceIntervalsEdited(RowsEvent eventP);

    DivePlanSerie& m_serie;
    ModelToolkit::TValueModel<DiveSeries> m_diveSeries;
    ModelToolkit::TValueModel<int> m_selectedDive{0};
    Command m_insertCommand{*this, &NextDiveFacade::insertDive};
    Command m_appendCommand{*this, &NextDiveFacade::appendDive};
    Command m_removeCommand{*this, &NextDiveFacade::removeDive};
    bool m_updatingModels = false;
    bool m_updatingPlans = false;
    // While the user is asked whether a dive is to go: a removal asked for meanwhile does nothing.
    bool m_asking = false;

    template <class E>
    using Subscription = SwToolkit::TSubscription<NextDiveFacade, E>;
    Subscription<DivePlanSerie::Changed> m_serieSubscription;
    Subscription<DivePlan::Changed> m_planSubscription;
    Subscription<SelectedEvent> m_selectedSubscription;
    Subscription<RowsEvent> m_rowsSubscription;
};

} // namespace Halvex::Diving
