#pragma once

#include "core/documents/FileSaveManager.h"
#include "core/plan/DivePlan.h"
#include "core/plan/PlannerMixture.h"
#include "facades/IDiveProfileFacade.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "root/AppManagerImp.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/QtMainThread.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/backup/TfraBackupPlans.h"

#include <QListWidget>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// The backup plans page over a folder whose default-gas file gives Dive 1 its gases, on the real
// composition root. The test makes the window that holds the page (the page alone, or the main window).
class BackupGases : public ::testing::Test
{
protected:
    ~BackupGases() override
    {
        window.reset();
        appManager.reset();
        Halvex::Os::FunctorMgr::instance().reset();
    }

    // The root over a folder that gives Dive 1 these gases first.
    void startRoot(const std::vector<Halvex::Diving::PlannerMixture>& gasesP)
    {
        using Halvex::Diving::DivePlan;
        std::vector<Halvex::Diving::PlannerMixture> mixtures(DivePlan::NUMBER_OF_MIXTURES,
                                                             DivePlan::getDefaultMixture());
        std::copy(gasesP.begin(), gasesP.end(), mixtures.begin());
        ASSERT_TRUE(Halvex::Diving::FileSaveManager::saveGases(
            folder.file(Halvex::Diving::AppManagerImp::DEFAULT_GASES_FILE),
            std::make_shared<DivePlan>("Gases", mixtures, 0)));
        appManager = std::make_unique<TdmAppManager>(folder.path());
    }

    Halvex::Diving::IDiveProfileFacade& profile()
    {
        return appManager->getAppManager().getDiveProfileFacade();
    }

    // The list as the user reads it: "[x] " before a ticked gas, "[ ] " before the others.
    QStringList items() const
    {
        QStringList result;
        for (int i = 0; i < page->clbBackup->count(); ++i) {
            const QListWidgetItem* item = page->clbBackup->item(i);
            result << (item->checkState() == Qt::Checked ? "[x] " : "[ ] ") + item->text();
        }
        return result;
    }

    static Halvex::Diving::PlannerMixture gas(int stateP, int oxygenP, int typeP)
    {
        return Halvex::Diving::PlannerMixture(stateP, oxygenP, 0,
                                              Halvex::Diving::Cylinder("", typeP, 0.007, 200000));
    }

    // The window registers itself in its place while it lives.
    QtMainThread mainThread;
    const Halvex::TestSupport::TempDir folder;
    const Halvex::TestSupport::ErrorLogCapture log;
    std::unique_ptr<TdmAppManager> appManager;
    TdmResources resources;
    std::unique_ptr<QWidget> window;
    TfraBackupPlans* page = nullptr;
};
