#pragma once

#include "core/plan/DivePlanSerie.h"
#include "import/IImportDiveFacade.h"
#include "toolkit/TMemberFunctor.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TValueModel.h"

#include <string>

namespace Halvex::Diving {

class DivePlan;
class IFathomixSettings;

// Turns a logged dive into the actual dive of the current plan: its samples become the plan's profile,
// its name the plan's import name, and the tissue state, CNS and OTU the dive computer recorded become
// the plan's end-of-dive state, from which the next dive of the series starts. Because the plan then
// has profile samples, the simulation leaves that state alone until the dive is cleared again.
//
// The recorded state is taken only when all of it was logged and could be a diver's after that dive
// (isPlausible); otherwise the end state is the logged profile simulated as the planner simulates any
// dive (simulateLoggedProfile), and the user is told. A plan counts as imported when it has profile
// samples or an import name.
//
// Main thread only. The importer, series and settings outlive the facade.
class ImportDiveFacade : public IImportDiveFacade
{
public:
    // Reads the logbook once; a logbook that cannot be read leaves the user list empty.
    ImportDiveFacade(IDiveImporter& importerP, DivePlanSerie& serieP, IFathomixSettings& settingsP);
    ~ImportDiveFacade() override;

    ImportDiveFacade(const ImportDiveFacade&) = delete;
    ImportDiveFacade& operator=(const ImportDiveFacade&) = delete;

    ModelToolkit::IValueModel<int>& getSelectedLog() override { return m_selectedLog; }
    ModelToolkit::IValueModel<Users>& getUsers() override { return m_users; }
    ModelToolkit::IValueModel<bool>& getViewEnabled() override { return m_viewEnabled; }
    ModelToolkit::IValueModel<bool>& getClearEnabled() override { return m_clearEnabled; }
    SwToolkit::FunctorAbs& getViewCommand() override { return m_viewCommand; }
    SwToolkit::FunctorAbs& getClearCommand() override { return m_clearCommand; }
    SwToolkit::FunctorAbs& getRefreshCommand() override { return m_refreshCommand; }
    ModelToolkit::IValueModel<std::string>& getImportName() override { return m_importName; }
    ModelToolkit::IValueModel<int>& getLogbookState() override { return m_logbookState; }

    // Whether the dive computer's record can stand for the diver's state after the dive, at that altitude.
    static bool isPlausible(const IDiveImporter::Log& logP, double altitudeMetersP);

private:
    using Command = SwToolkit::TMemberFunctor0<ImportDiveFacade, void>;

    void importDive();
    void clearDive();
    void refreshUsers();
    void selectedLogChanged(const ModelToolkit::IValueModel<int>::Event& eventP);
    void serieChanged(DivePlanSerie::Changed eventP);

    static bool isImported(const DivePlan& planP);
    void updateViewEnabled();

    IDiveImporter& m_importer;
    IFathomixSettings& m_settings;
    ModelToolkit::TValueModel<int> m_selectedLog{-1};
    ModelToolkit::TValueModel<Users> m_users;
    ModelToolkit::TValueModel<bool> m_viewEnabled{false};
    ModelToolkit::TValueModel<bool> m_clearEnabled{false};
    ModelToolkit::TValueModel<std::string> m_importName;
    ModelToolkit::TValueModel<int> m_logbookState{LOGBOOK_READ};
    Command m_viewCommand{*this, &ImportDiveFacade::importDive};
    Command m_clearCommand{*this, &ImportDiveFacade::clearDive};
    Command m_refreshCommand{*this, &ImportDiveFacade::refreshUsers};
    DivePlanSerie& m_serie;
    SwToolkit::TSubscription<ImportDiveFacade, const ModelToolkit::IValueModel<int>::Event&>
        m_selectedLogObserver{m_selectedLog, *this, &ImportDiveFacade::selectedLogChanged};
    SwToolkit::TSubscription<ImportDiveFacade, DivePlanSerie::Changed> m_serieObserver{
        DivePlanSerie::getPublisher(), *this, &ImportDiveFacade::serieChanged};
};

} // namespace Halvex::Diving
