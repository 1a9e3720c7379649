#include "facades/FileSaveFacade.h"
#include "core/documents/FileSaveManager.h"
#include "core/plan/DivePlan.h"
#include "core/popup/PopupEvent.h"
#include "testsupport/CoreFixture.h"
#include "testsupport/FileText.h"
#include "toolkit/TSubscription.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::Diving::Testing::CoreFixture;
using Halvex::TestSupport::readFile;

namespace {

// The popups raised while it lives, as the main window would receive them.
class PopupLog
{
public:
    PopupLog() : m_subscription(PopupEvent::getPublisher(), *this, &PopupLog::raised) {}

    std::vector<Popup> popups;

private:
    void raised(const PopupEvent& eventP) { popups.push_back(eventP.getValue()); }

    Halvex::SwToolkit::TSubscription<PopupLog, const PopupEvent&> m_subscription;
};

// Every title the window's caption would show while it lives.
class TitleLog
{
public:
    using Event = const Halvex::ModelToolkit::IValueModel<std::string>::Event&;

    explicit TitleLog(IFileSaveFacade& facadeP)
        : m_subscription(facadeP.getTitle(), *this, &TitleLog::changed)
    {}

    std::vector<std::string> titles;

private:
    void changed(Event eventP) { titles.push_back(eventP.source->getValue()); }

    Halvex::SwToolkit::TSubscription<TitleLog, Event> m_subscription;
};

class FileSaveFacadeTest : public CoreFixture
{
protected:
    bool modified() { return facade.getModified().getValue(); }
    std::string title() { return facade.getTitle().getValue(); }

    FileSaveManager manager{serie, settings};
    FileSaveFacade facade{manager, units, samples};
    PopupLog log;
};

TEST_F(FileSaveFacadeTest, ANewDocumentIsUntitledAndUnchangedUntilTheFirstEdit)
{
    EXPECT_EQ(title(), "Untitled.hfx");
    EXPECT_FALSE(modified());
    EXPECT_EQ(facade.getFileName(), "");
    EXPECT_EQ(facade.getExtension(), "hfx");
    EXPECT_EQ(facade.getFilter(), "Halvex Fathomix files (*.hfx)|*.hfx");
    EXPECT_EQ(facade.getSaveChangesQuestion(), "Do you want to save changes before closing?");

    edit(30, 1200);
    EXPECT_TRUE(modified());
    EXPECT_EQ(title(), "Untitled.hfx*");
}

// From a saved document, each change of the series, of any of its dives or of a gas marks it
// modified; only looking at another dive does not.
TEST_F(FileSaveFacadeTest, EveryChangeButSelectingADiveMarksTheDocument)
{
    const std::string path = folder.file("Series.hfx");
    const std::shared_ptr<DivePlan> first = current();
    const std::shared_ptr<DivePlan> second = serie.insertPlan(1, "", 3600);
    settle();
    const struct
    {
        const char* name;
        std::function<void()> change;
        bool marks;
    } cases[] = {
        {"select another dive", [&] { serie.setCurrentPlan(first); }, false},
        {"edit the current dive", [&] { edit(30, 1200); }, true},
        {"surface interval of a dive that is not current", [&] { second->setSurfaceInterval(7200); }, true},
        {"name of a dive", [&] { second->setName("Wreck"); }, true},
        {"a gas", [&] { setGas(1, 50, 0); }, true},
        {"insert a dive", [&] { serie.insertPlan(2, "", 3600); }, true},
        {"remove a dive", [&] { serie.removePlan(serie.getPlans().back()); }, true},
    };
    for (const auto& c : cases) {
        facade.save(path);
        ASSERT_FALSE(modified()) << c.name;
        c.change();
        EXPECT_EQ(modified(), c.marks) << c.name;
        EXPECT_EQ(title(), c.marks ? path + "*" : path) << c.name;
    }
    EXPECT_TRUE(log.popups.empty());
}

// Save, New and Open: the document comes back as it was saved, and neither New nor Open, nor the
// simulation of the opened series, marks it modified.
TEST_F(FileSaveFacadeTest, SaveNewAndOpenGiveBackTheSavedSeriesUnmodified)
{
    edit(30, 1200);
    serie.insertPlan(1, "Second", 3600);
    edit(18, 2400);
    const std::string path = folder.file("Two dives.hfx");
    facade.save(path);
    EXPECT_EQ(facade.getFileName(), path);
    EXPECT_EQ(title(), path);
    EXPECT_FALSE(modified());

    edit(20, 2400);
    facade.newDocument();
    EXPECT_EQ(serie.getPlans().size(), 1u);
    EXPECT_TRUE(current()->getSamples().empty());
    EXPECT_EQ(facade.getFileName(), "");
    EXPECT_EQ(title(), "Untitled.hfx");
    EXPECT_FALSE(modified());

    {
        // Replacing the series is no edit: the caption never shows the document modified.
        const TitleLog captions(facade);
        facade.open(path);
        EXPECT_EQ(captions.titles, std::vector<std::string>{path});
    }
    EXPECT_FALSE(modified());
    settle();
    EXPECT_FALSE(modified());
    ASSERT_EQ(serie.getPlans().size(), 2u);
    EXPECT_EQ(serie.getPlans()[1]->getName(), "Second");
    ASSERT_EQ(serie.getPlans()[1]->getSamples().size(), 1u);
    EXPECT_EQ(serie.getPlans()[1]->getSamples()[0].depth, 18.0);
    EXPECT_EQ(serie.getPlans()[0]->getSamples()[0].depth, 30.0);

    // Save As under another name.
    const std::string copy = folder.file("Copy.hfx");
    facade.save(copy);
    EXPECT_EQ(title(), copy);
    EXPECT_EQ(readFile(copy), readFile(path));
    EXPECT_TRUE(log.popups.empty());
}

// A save made while edits are still being simulated writes the last of them: one under way and one
// that waits for it to end. The document is then saved, and the completions arriving later leave it so.
TEST_F(FileSaveFacadeTest, ASaveWritesTheEditsStillBeingSimulated)
{
    for (const double depth : {30.0, 42.0}) {
        samples.getSamples().setValue(Halvex::SwToolkit::makeSharedVector(
            std::vector<PlanSample>{{1200, depth, &current()->getMixtures()[0]}}));
    }
    const std::string path = folder.file("Quick.hfx");
    facade.save(path);
    EXPECT_NE(readFile(path).find("depth=\"42\""), std::string::npos) << readFile(path);
    EXPECT_FALSE(modified());
    settle();
    EXPECT_FALSE(modified());
    EXPECT_EQ(title(), path);
}

// A failed save or open shows one error popup with the path and the reason, and leaves the document,
// its path, its flag and the file on disk as they were; the changes that follow still mark the
// document.
TEST_F(FileSaveFacadeTest, FailuresShowAPopupAndChangeNothing)
{
    const std::string path = folder.file("Reef.hfx");
    edit(30, 1200);
    facade.save(path);
    const std::string saved = readFile(path);
    edit(20, 1500);
    ASSERT_TRUE(modified());

    const std::string broken = folder.write("Broken.hfx", "<?xml version=\"1.0\" ?><Other version=\"1\"/>");
    const std::string large = folder.write("Large.hfx", readFile(path));
    std::filesystem::resize_file(large, 16 * 1024 * 1024 + 1);
    std::filesystem::create_directory(folder.file("Folder.hfx"));
    std::filesystem::create_symlink("gone/Reef.hfx", folder.file("Dangling.hfx"));
    const struct
    {
        const char* name;
        std::function<void()> command;
        std::string text;
    } cases[] = {
        {"save into a folder that cannot be written", [&] { facade.save("/sys/Reef.hfx"); },
         "Failed to save /sys/Reef.hfx\nYou have no permission to write there."},
        {"save into a missing folder", [&] { facade.save(folder.file("missing/Reef.hfx")); },
         "Failed to save " + folder.file("missing/Reef.hfx") + "\nThe file could not be written."},
        {"save through a link to a missing file", [&] { facade.save(folder.file("Dangling.hfx")); },
         "Failed to save " + folder.file("Dangling.hfx") +
             "\nThe file is a link to a file that does not exist."},
        {"open a file without the plan element", [&] { facade.open(broken); },
         "Failed to open " + broken + "\nThe file is not a Fathomix plan."},
        {"open a missing file", [&] { facade.open(folder.file("None.hfx")); },
         "Failed to open " + folder.file("None.hfx") + "\nThe file does not exist."},
        {"open a file over 16 MiB", [&] { facade.open(large); },
         "Failed to open " + large + "\nThe file is larger than 16 MiB."},
        {"open a folder", [&] { facade.open(folder.file("Folder.hfx")); },
         "Failed to open " + folder.file("Folder.hfx") + "\nThe file cannot be read."},
    };
    for (const auto& c : cases) {
        log.popups.clear();
        c.command();
        ASSERT_EQ(log.popups.size(), 1u) << c.name;
        EXPECT_EQ(log.popups[0].type, Popup::ERROR) << c.name;
        EXPECT_EQ(log.popups[0].text, c.text) << c.name;
        EXPECT_EQ(log.popups[0].buttons, Popup::OK) << c.name;
        EXPECT_EQ(log.popups[0].answer, nullptr) << c.name;
        EXPECT_EQ(facade.getFileName(), path) << c.name;
        EXPECT_TRUE(modified()) << c.name;
        EXPECT_EQ(title(), path + "*") << c.name;
        ASSERT_EQ(serie.getPlans().size(), 1u) << c.name;
        EXPECT_EQ(current()->getSamples()[0].depth, 20.0) << c.name;
    }
    EXPECT_EQ(readFile(path), saved);

    // The failed open left nothing suppressed.
    facade.save(path);
    current()->setSurfaceInterval(600);
    EXPECT_TRUE(modified());
}

// A document opens with depths beyond what the planner takes brought into range, unmodified, and a
// warning names each as it was and as it became, in the units the user plans in.
TEST_F(FileSaveFacadeTest, DepthsChangedOnOpeningAreNamedInTheUnitsShown)
{
    const std::string path = folder.write(
        "Deep.hfx", "<?xml version=\"1.0\" ?><HalvexDivePlan version=\"2\"><DivePlanSerie>"
                    "<DivePlan name=\"Wreck\"><PlanSamples><PlanSample time=\"600\" depth=\"5000\" />"
                    "<PlanSample time=\"1200\" depth=\"-2.5\" /></PlanSamples></DivePlan>"
                    "</DivePlanSerie></HalvexDivePlan>\n");
    const std::string heading =
        "Some depths in this plan are beyond what the planner takes and were changed:";
    const struct
    {
        int unit;
        std::string lines;
    } cases[] = {
        {0, "\nWreck: 5000 m became 300 m\nWreck: -2.5 m became 0 m"},
        {1, "\nWreck: 16404.2 ft became 984.3 ft\nWreck: -8.2 ft became 0 ft"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        settings.getUnit().setValue(c.unit);
        log.popups.clear();
        facade.open(path);
        ASSERT_EQ(log.popups.size(), 1u);
        EXPECT_EQ(log.popups[0].type, Popup::WARNING);
        EXPECT_EQ(log.popups[0].text, heading + c.lines);
        EXPECT_EQ(log.popups[0].buttons, Popup::OK);
        EXPECT_EQ(facade.getFileName(), path);
        EXPECT_FALSE(modified());
        EXPECT_EQ(current()->getSamples()[0].depth, 300.0);
    }

    log.popups.clear();
    edit(30, 1200);
    facade.save(path);
    facade.open(path);
    EXPECT_TRUE(log.popups.empty()) << "a document within range opens without a word";
}

// A gas beyond what a gas can be is named in the same warning, by its dive and place, with what it
// became; with it the warning speaks of values, not only of depths.
TEST_F(FileSaveFacadeTest, GasesChangedOnOpeningAreNamedWithWhatTheyBecame)
{
    const std::string gases = "<Mixtures><Mixture o2=\"21\" /><Mixture o2=\"5\" he=\"97\" /></Mixtures>";
    const std::string heading =
        "Some values in this plan are beyond what the planner takes and were changed:";
    const struct
    {
        const char* name;
        std::string samples;
        std::string lines;
    } cases[] = {
        {"a gas", "", "\nWreck, Mix 2: 5/97 became 8/92"},
        {"a gas and a depth", "<PlanSamples><PlanSample time=\"600\" depth=\"5000\" /></PlanSamples>",
         "\nWreck: 5000 m became 300 m\nWreck, Mix 2: 5/97 became 8/92"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            folder.write("Gas.hfx", "<?xml version=\"1.0\" ?><HalvexDivePlan version=\"2\"><DivePlanSerie>"
                                    "<DivePlan name=\"Wreck\">" +
                                        gases + c.samples + "</DivePlan></DivePlanSerie></HalvexDivePlan>\n");
        log.popups.clear();
        facade.open(path);
        ASSERT_EQ(log.popups.size(), 1u);
        EXPECT_EQ(log.popups[0].type, Popup::WARNING);
        EXPECT_EQ(log.popups[0].text, heading + c.lines);
        EXPECT_FALSE(modified());
        EXPECT_EQ(current()->getMixtures()[1].getOxygen(), 8);
        EXPECT_EQ(current()->getMixtures()[1].getHelium(), 92);
    }
}

// Saving the settings on request: nothing is said when they are written; otherwise one error popup
// says that they are not kept and names each file with its reason.
TEST_F(FileSaveFacadeTest, SettingsThatCannotBeSavedAreReportedOnce)
{
    facade.saveSettings();
    EXPECT_TRUE(log.popups.empty());
    EXPECT_NE(readFile(settings.getPath()).find("<Settings "), std::string::npos);

    std::filesystem::remove(settings.getPath());
    std::filesystem::create_directory(settings.getPath());
    facade.saveSettings();
    ASSERT_EQ(log.popups.size(), 1u);
    EXPECT_EQ(log.popups[0].type, Popup::ERROR);
    EXPECT_EQ(log.popups[0].text, "Your settings could not be saved for the next start.\n\nFailed to save " +
                                      settings.getPath() + "\nThe file could not be written.");
    EXPECT_EQ(log.popups[0].buttons, Popup::OK);
    std::filesystem::remove(settings.getPath());
}

} // namespace
