#pragma once

#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "facades/IFileSaveFacade.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TValueModel.h"

#include <string>

namespace Halvex::Diving {

class FileSaveManager;

// The document side of the plan files: the modified flag, the title and the commands, around the
// file-save manager that reads and writes them. Any change of the series, of any of its plans or of a
// gas marks the document modified, except the changes that opening or starting a document makes.
//
// Main thread only. The manager outlives the facade.
class FileSaveFacade : public IFileSaveFacade
{
public:
    explicit FileSaveFacade(FileSaveManager& managerP);

    ModelToolkit::IValueModel<bool>& getModified() override { return m_modified; }
    ModelToolkit::IValueModel<std::string>& getTitle() override { return m_title; }
    const std::string& getFileName() override { return m_fileName; }
    const std::string& getExtension() override;
    const std::string& getSaveChangesQuestion() override;
    std::string getFilter() override;
    // Whole or nothing: a failure leaves the old file, the path and the flag as they were.
    void save(const std::string& pathP) override;
    // A failure leaves the series, the path and the flag as they were.
    void open(const std::string& pathP) override;
    void newDocument() override;

private:
    void setModified(bool modifiedP);
    void updateTitle();
    static std::string failureText(const std::string& messageP, const std::string& pathP);
    static void showFailure(const std::string& messageP, const std::string& pathP);

    void serieChanged(DivePlanSerie::Changed eventP);
    void planChanged(DivePlan::Changed eventP);
    void mixtureChanged(const PlannerMixture& mixtureP);

    FileSaveManager& m_manager;
    ModelToolkit::TValueModel<bool> m_modified{false};
    ModelToolkit::TValueModel<std::string> m_title;
    std::string m_fileName;
    // True while open or new replaces the series: those changes are the document, not edits of it.
    bool m_loading = false;
    SwToolkit::TSubscription<FileSaveFacade, DivePlanSerie::Changed> m_serieObserver;
    SwToolkit::TSubscription<FileSaveFacade, DivePlan::Changed> m_planObserver;
    SwToolkit::TSubscription<FileSaveFacade, const PlannerMixture&> m_mixtureObserver;
};

} // namespace Halvex::Diving
