#pragma once

#include "core/documents/OpenReport.h"
#include "core/io/FileFailure.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "facades/IFileSaveFacade.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TValueModel.h"

#include <string>

namespace Halvex::Diving {

class DepthSampleContainer;
class FileSaveManager;
class IDiveUnitManager;

// The document side of the plan files: the modified flag, the title and the commands, around the
// file-save manager that reads and writes them. Any change of the series, of any of its plans or of a
// gas marks the document modified, except the changes that opening or starting a document makes.
// Failures say why; depths that opening brought into range are named, in the units shown.
//
// Main thread only. The manager, the units and the samples outlive the facade.
class FileSaveFacade : public IFileSaveFacade
{
public:
    FileSaveFacade(FileSaveManager& managerP, IDiveUnitManager& unitsP, DepthSampleContainer& samplesP);

    ModelToolkit::IValueModel<bool>& getModified() override { return m_modified; }
    ModelToolkit::IValueModel<std::string>& getTitle() override { return m_title; }
    const std::string& getFileName() override { return m_fileName; }
    const std::string& getExtension() override;
    const std::string& getSaveChangesQuestion() override;
    std::string getFilter() override;
    void completeEdits() override;
    // Whole or nothing: a failure leaves the old file, the path and the flag as they were.
    void save(const std::string& pathP) override;
    // A failure leaves the series, the path and the flag as they were.
    void open(const std::string& pathP) override;
    void newDocument() override;
    void saveSettings() override;

private:
    void setModified(bool modifiedP);
    void updateTitle();
    // The sentence that tells the user why a file could not be opened or saved.
    static std::string reasonText(FileFailure failureP);
    static std::string failureText(const std::string& messageP, const std::string& pathP,
                                   FileFailure failureP);
    static void showFailure(const std::string& messageP, const std::string& pathP, FileFailure failureP);
    void showChangedValues(const OpenReport& reportP);

    void serieChanged(DivePlanSerie::Changed eventP);
    void planChanged(DivePlan::Changed eventP);
    void mixtureChanged(const PlannerMixture& mixtureP);

    FileSaveManager& m_manager;
    IDiveUnitManager& m_units;
    DepthSampleContainer& m_samples;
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
