#pragma once

#include "facades/IDiveProfileFacade.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "testsupport/TempDir.h"
#include "testsupport/ui/QtMainThread.h"
#include "testsupport/ui/TrimixDive.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/panels/TfraDisplay.h"
#include "ui/panels/TfraDiveProperties.h"
#include "ui/panels/TfraTissue.h"

#include <QCursor>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// The panels of the right column over the trimix dive, planned and simulated on the real composition
// root of a fresh folder. The test makes the window that holds them (the panels alone, or the main
// window) and hands it to show().
class PanelsOnTheTrimixDive : public ::testing::Test
{
protected:
    // A second at a decompression stop of the dive: 15 m on nitrox 50, ceiling 6 m.
    static constexpr unsigned int DECO_STOP = 1800;

    PanelsOnTheTrimixDive() { TrimixDive::writeGases(folder); }
    ~PanelsOnTheTrimixDive() override
    {
        window.reset();
        resources.reset();
        appManager.reset();
        Halvex::Os::FunctorMgr::instance().reset();
    }

    // The root over the folder as it is then, and the images the panels draw with.
    void startRoot()
    {
        appManager = std::make_unique<TdmAppManager>(folder.path());
        resources = std::make_unique<TdmResources>();
    }

    // Shows the window at that size, plans the dive and waits for its simulation; the panels are the
    // window's.
    void show(std::unique_ptr<QWidget> windowP, QSize sizeP)
    {
        window = std::move(windowP);
        window->resize(sizeP);
        QCursor::setPos(2000, 2000);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        TrimixDive::planDive(app());
        EXPECT_TRUE(QTest::qWaitFor([this] { return TrimixDive::simulated(app()); }, 10000));
        display = window->findChild<TfraDisplay*>();
        tissue = window->findChild<TfraTissue*>();
        properties = window->findChild<TfraDiveProperties*>();
    }

    Halvex::Diving::AppManager& app() { return appManager->getAppManager(); }
    void select(unsigned int secondP) { app().getDiveProfileFacade().getSelectedSecond().setValue(secondP); }

    // What the display shows: its ten labels, caption after value.
    QStringList face() const
    {
        QStringList labels;
        for (QLabel* label :
             {display->lblDepthValue, display->lblDepthUnit, display->lblCeilingValue, display->lblCeiling,
              display->lblAscTimeValue, display->lblAscTime, display->lblLeftValue, display->lblLeftCaption,
              display->lblRightValue, display->lblRightCaption}) {
            labels << label->text();
        }
        return labels;
    }

    // The window registers itself in its place while it lives.
    QtMainThread mainThread;
    Halvex::TestSupport::TempDir folder;
    std::unique_ptr<TdmAppManager> appManager;
    std::unique_ptr<TdmResources> resources;
    std::unique_ptr<QWidget> window;
    TfraDisplay* display = nullptr;
    TfraTissue* tissue = nullptr;
    TfraDiveProperties* properties = nullptr;
};
