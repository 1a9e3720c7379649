#include "root/AppManager.h"
#include "core/documents/FileSaveManager.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/plan/PlannerMixture.h"
#include "core/simulation/Alarm.h"
#include "core/simulation/DepthSampleContainer.h"
#include "core/simulation/SimulationResult.h"
#include "device/IDiveComputer.h"
#include "device/ITransferFacade.h"
#include "facades/IAdjusterFacade.h"
#include "facades/IChartFacade.h"
#include "facades/IConfigurationFacade.h"
#include "facades/IDisplayFacade.h"
#include "facades/INextDiveFacade.h"
#include "facades/IPropertiesFacade.h"
#include "facades/ITissueFacade.h"
#include "facades/PropertiesFacade.h"
#include "gasblending/IGasMixFacade.h"
#include "import/IImportDiveFacade.h"
#include "root/AppManagerImp.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/FileText.h"
#include "testsupport/PickerItems.h"
#include "testsupport/TempDir.h"
#include "toolkit/ITextModel.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::Diving::Testing::pick;
using Halvex::ModelToolkit::ITextModel;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::FakeMainThread;
using Halvex::TestSupport::readFile;
using Halvex::TestSupport::TempDir;

namespace {

const int LIGHT_RED = 0x8080FF;

std::string text(ITextModel& modelP)
{
    return ITextModel::getString(modelP);
}

// Lists, in the order the kernel saw them, the files of a folder that were finished: closed after
// writing, or renamed into the folder (as a whole-or-nothing writer does).
class FolderWatch
{
public:
    explicit FolderWatch(const std::string& folderP) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_GE(inotify_add_watch(m_fd, folderP.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO), 0);
    }
    ~FolderWatch() { close(m_fd); }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // The events are queued when the file operation returns, so nothing needs waiting for.
    std::vector<std::string> finished()
    {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t length = read(m_fd, buffer, sizeof(buffer));
            if (length <= 0) {
                EXPECT_TRUE(length < 0 && errno == EAGAIN);
                return names;
            }
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0) {
                    names.emplace_back(event->name);
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd;
};

std::vector<std::string> only(const std::vector<std::string>& namesP, const std::vector<std::string>& keptP)
{
    std::vector<std::string> result;
    for (const std::string& name : namesP) {
        if (std::find(keptP.begin(), keptP.end(), name) != keptP.end()) {
            result.push_back(name);
        }
    }
    return result;
}

// Runs the completions the simulation worker posts, as the main thread would, until the container
// has published a result of that plan.
void simulationOf(FakeMainThread& mainThreadP, DepthSampleContainer& samplesP, const DivePlan* planP)
{
    for (;;) {
        const auto& plans = samplesP.getResult()->getPlanData();
        if (!plans.empty() && plans.back().plan.get() == planP) {
            return;
        }
        ASSERT_TRUE(mainThreadP.waitForPosted(1));
        mainThreadP.runPending();
    }
}

bool near(std::uint32_t valueP, std::uint32_t expectedP, std::uint32_t toleranceP)
{
    return valueP + toleranceP >= expectedP && valueP <= expectedP + toleranceP;
}

// A first start: no settings file, no default-gas file. The root comes up with the defaults and the
// first plan simulated; a plan document opened through the file-save manager is simulated on the
// worker and shown; the configuration's OK reaches the properties; going down writes the default-gas
// file with the gases of the current plan and then, last, the settings file.
TEST(AppManagerImp, FirstStartOpenSimulateShowAndWriteBothFilesSettingsLast)
{
    FakeMainThread mainThread;
    const TempDir folder;
    const std::string settingsFile = folder.file(AppManagerImp::SETTINGS_FILE);
    const std::string gasesFile = folder.file(AppManagerImp::DEFAULT_GASES_FILE);
    const ErrorLogCapture log;
    FolderWatch watch(folder.path());

    auto root = std::make_unique<AppManagerImp>(folder.path());
    DivePlanSerie& serie = root->getSerie();
    DepthSampleContainer& samples = root->getSamples();
    IPropertiesFacade& properties = root->getPropertiesFacade();

    EXPECT_TRUE(root->getSettings().getFirstStart());
    ASSERT_EQ(serie.getPlans().size(), 1u);
    EXPECT_EQ(serie.getCurrentPlan()->getName(), "Dive 1");
    EXPECT_EQ(serie.getCurrentPlan()->getMixtures().size(), DivePlan::NUMBER_OF_MIXTURES);
    ASSERT_EQ(samples.getResult()->getPlanData().size(), 1u); // simulated before the constructor returned
    EXPECT_EQ(samples.getResult()->getPlanData().back().plan, serie.getCurrentPlan());
    EXPECT_EQ(text(properties.getDiveTime()), "00:00:00");
    EXPECT_EQ(text(properties.getMaxDepth()), "0 m");
    EXPECT_EQ(mainThread.pendingCount(), 0u);

    ASSERT_TRUE(root->getFileSaveManager().open(FATHOMIX_TEST_DATA "/nitrox-reef.hfx"));
    const std::shared_ptr<DivePlan> plan = serie.getCurrentPlan();
    ASSERT_EQ(plan->getName(), "Reef wall");
    const PlannerMixture* nitrox50 = &plan->getMixtures()[1];
    simulationOf(mainThread, samples, plan.get());

    // The plan, worked out by hand with the settings' defaults (descent 12 m/min, ascent 10 m/min, last
    // stop 3 m): 18 m reached after 90 s and left at 1200 s; 72 s up to 6 m, where the switch to
    // nitrox 50 is made at 1272 s; from 1500 s 18 s up to 3 m, the 3 minutes there (the dive went below
    // 10 m) and 18 s to the surface, reached at 1715 s. The ascent after the plan is nothing but that
    // last second, so the dive ends at 1714 s. Steps of 0.2 m and 1/6 m per second may add up to a hair
    // short of a target, which then takes one more second: every time may be one second later.
    const std::uint32_t diveTime = samples.getDiveTime();
    EXPECT_TRUE(near(diveTime, 1714, 1)) << diveTime;
    ASSERT_EQ(plan->getSamples().size(), 3u);
    EXPECT_EQ(plan->getSamples()[0].time, 1200u);
    EXPECT_EQ(plan->getSamples()[1].time, 1500u);
    // The last sample's travel took longer than planned: it ends when the surface was reached.
    EXPECT_TRUE(near(plan->getSamples()[2].time, 1715, 1)) << plan->getSamples()[2].time;

    // No decompression, no deep stop (never at 20 m), no limit reached, gas to spare: the events are the
    // profile's corners, one of them the gas switch on arrival at 6 m.
    const std::vector<Alarm>& alarms = samples.getAlarms();
    EXPECT_TRUE(std::is_sorted(alarms.begin(), alarms.end()));
    std::vector<std::int32_t> codes;
    std::vector<std::uint32_t> seconds;
    for (const Alarm& alarm : alarms) {
        codes.push_back(alarm.code);
        seconds.push_back(alarm.second);
    }
    // Surface, bottom reached, bottom left, the switch at 6 m, 6 m left, 3 m reached, 3 m left, surface.
    ASSERT_EQ(codes, (std::vector<std::int32_t>{0, 0, 0, 1, 0, 0, 0, 0}));
    const std::uint32_t corners[] = {0, 90, 1200, 1272, 1500, 1518, 1698, 1714};
    for (std::size_t i = 0; i < std::size(corners); ++i) {
        EXPECT_TRUE(near(seconds[i], corners[i], 1)) << i << ": " << seconds[i];
    }
    EXPECT_EQ(seconds.back(), diveTime);
    EXPECT_EQ(samples.getMixture(seconds[3]), nitrox50);
    EXPECT_EQ(samples.getMixture(seconds[3] - 1), &plan->getMixtures()[0]);

    // The gas blending offers the opened plan's mixtures.
    EXPECT_EQ(Halvex::Diving::Testing::items(root->getGasMixFacade().getSelectedMix()),
              (std::vector<std::string>{"None", "Mix 1 : Bottom 32 : Primary : MOD 32 m",
                                        "Mix 2 : Deco 50 : Primary : MOD 21 m"}));

    // The properties follow the opened plan.
    EXPECT_EQ(text(properties.getDiveTime()), PropertiesFacade::formatDiveTime(diveTime));
    EXPECT_EQ(text(properties.getDiveTime()).substr(0, 6), "00:28:");
    EXPECT_EQ(text(properties.getMaxDepth()), "18 m");
    EXPECT_EQ(text(properties.getGasReserveBottom()), "33 %");
    EXPECT_EQ(properties.getGasReserveBottomColor().getValue(), 0);
    EXPECT_EQ(properties.getGasReserveDecoColor().getValue(), 0);

    // A low bottom reserve confirmed in the configuration dialog.
    IConfigurationFacade& configuration = root->getConfigurationFacade();
    pick(configuration.getGasReserveBottom(), "25");
    EXPECT_EQ(properties.getGasReserveBottomColor().getValue(), 0); // not before OK
    configuration.getOkCommand()();
    EXPECT_EQ(properties.getGasReserveBottomColor().getValue(), LIGHT_RED);
    EXPECT_EQ(properties.getGasReserveDecoColor().getValue(), 0);
    EXPECT_EQ(text(properties.getGasReserveBottom()), "25 %");

    // The one line: no logbook lies in the folder.
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << log.text();
    EXPECT_EQ(lines[0].rfind("Can not read the users from the logbook: ", 0), 0u) << lines[0];
    EXPECT_TRUE(
        only(watch.finished(), {AppManagerImp::SETTINGS_FILE, AppManagerImp::DEFAULT_GASES_FILE}).empty());

    root.reset();
    EXPECT_EQ(only(watch.finished(), {AppManagerImp::SETTINGS_FILE, AppManagerImp::DEFAULT_GASES_FILE}),
              (std::vector<std::string>{AppManagerImp::DEFAULT_GASES_FILE, AppManagerImp::SETTINGS_FILE}));
    EXPECT_NE(readFile(settingsFile).find("GasReserveBottom=\"25\""), std::string::npos)
        << readFile(settingsFile);
    std::vector<PlannerMixture> gases;
    ASSERT_TRUE(FileSaveManager::loadGases(gasesFile, gases));
    ASSERT_EQ(gases.size(), DivePlan::NUMBER_OF_MIXTURES);
    EXPECT_EQ(gases[0].getOxygen(), 32);
    EXPECT_EQ(gases[0].getCylinder().name, "Twin 12");
    EXPECT_EQ(gases[1].getOxygen(), 50);
    EXPECT_EQ(gases[1].getCylinder().name, "Stage 7");

    // The next start takes both files back.
    AppManagerImp next(folder.path());
    EXPECT_FALSE(next.getSettings().getFirstStart());
    EXPECT_EQ(next.getSettings().getGasReserveBottom().getValue(), 25);
    EXPECT_EQ(next.getPropertiesFacade().getGasReserveBottomColor().getValue(), LIGHT_RED);
    EXPECT_EQ(next.getSerie().getCurrentPlan()->getName(), "Dive 1");
    EXPECT_EQ(next.getSerie().getCurrentPlan()->getMixtures()[0].getOxygen(), 32);
    EXPECT_EQ(next.getSerie().getCurrentPlan()->getMixtures()[1].getOxygen(), 50);
}

// The handle the user interface holds: it builds the root over the given folder's files and hands out
// the same facades for its whole life.
TEST(AppManager, BuildsTheRootOverTheFolderAndKeepsItsObjects)
{
    FakeMainThread mainThread;
    const TempDir folder;
    folder.write(AppManagerImp::SETTINGS_FILE, "<?xml version=\"1.0\" ?>\n<Fathomix><Settings Unit=\"1\" "
                                               "MaxEND=\"30.48\" /></Fathomix>\n");
    {
        AppManager app(folder.path());
        EXPECT_EQ(app.getSettings().getUnit().getValue(), 1);
        EXPECT_FALSE(app.getSettings().getFirstStart());
        EXPECT_EQ(text(app.getPropertiesFacade().getMaxEnd()), "100 ft");
        EXPECT_EQ(&app.getSettings(), &app.getSettings());
        EXPECT_EQ(&app.getConfigurationFacade(), &app.getConfigurationFacade());
        EXPECT_EQ(&app.getPropertiesFacade(), &app.getPropertiesFacade());
        EXPECT_EQ(&app.getDiveProfileFacade(), &app.getDiveProfileFacade());
        EXPECT_EQ(&app.getBackupPlanFacade(), &app.getBackupPlanFacade());
        EXPECT_EQ(&app.getChartFacade(), &app.getChartFacade());
        EXPECT_EQ(text(app.getChartFacade().getDepthAxisTitle()), "Depth (ft)");
        EXPECT_EQ(text(app.getGasMixFacade().getPressureLabel()), "Pressure (psi):");
        EXPECT_EQ(&app.getGasMixFacade(), &app.getGasMixFacade());
        EXPECT_EQ(&app.getImportDiveFacade(), &app.getImportDiveFacade());
        EXPECT_EQ(&app.getNextDiveFacade(), &app.getNextDiveFacade());
        EXPECT_EQ(app.getNextDiveFacade().getDiveSeries().getValue()->at(0).name, "Dive 1");
        EXPECT_EQ(text(app.getTransferFacade().getDepthUnit()), "ft");
        EXPECT_EQ(&app.getTransferFacade(), &app.getTransferFacade());
        EXPECT_FALSE(app.getDevice().getConnected().getValue()) << "the main window starts the device";
        EXPECT_EQ(&app.getAdjusterFacade(), &app.getAdjusterFacade());
        EXPECT_EQ(text(app.getAdjusterFacade().getCaption(0)), "Mix 1: Bottom 21: Primary");
        EXPECT_EQ(text(app.getAdjusterFacade().getVolumeUnitText(0)), "cu ft");
        EXPECT_EQ(&app.getDisplayFacade(), &app.getDisplayFacade());
        EXPECT_EQ(text(app.getDisplayFacade().getDepthUnit()), "DEPTH FT");
        EXPECT_EQ(&app.getTissueFacade(), &app.getTissueFacade());
        // No logbook in the folder: the program starts all the same, and the page can say why it is empty.
        EXPECT_EQ(app.getImportDiveFacade().getLogbookState().getValue(),
                  IImportDiveFacade::NO_LOGBOOK_FOUND);
        EXPECT_TRUE(app.getImportDiveFacade().getUsers().getValue().empty());
        EXPECT_FALSE(std::filesystem::exists(folder.file(AppManagerImp::DEFAULT_GASES_FILE)));
    }
    EXPECT_TRUE(std::filesystem::exists(folder.file(AppManagerImp::DEFAULT_GASES_FILE)));
    EXPECT_NE(readFile(folder.file(AppManagerImp::SETTINGS_FILE)).find("Unit=\"1\""), std::string::npos);
}

// A program folder that takes no files (an installed program): the settings and the default gases are
// read from and written to the user's folder, made when missing, and the next start finds them there.
TEST(AppManagerImp, SettingsOfAnInstalledProgramGoToTheUsersFolder)
{
    FakeMainThread mainThread;
    const TempDir home;
    const std::string user = home.file("config/Fathomix");
    {
        AppManagerImp root("/sys", user);
        EXPECT_TRUE(root.getSettings().getFirstStart());
        EXPECT_EQ(root.getSettings().getPath(), user + "/" + AppManagerImp::SETTINGS_FILE);
        root.getSettings().getGasReserveBottom().setValue(40);
        EXPECT_TRUE(root.getFileSaveManager().saveSettings().empty());
    }
    EXPECT_NE(readFile(user + "/" + AppManagerImp::SETTINGS_FILE).find("GasReserveBottom=\"40\""),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(user + "/" + AppManagerImp::DEFAULT_GASES_FILE));

    AppManagerImp next("/sys", user);
    EXPECT_FALSE(next.getSettings().getFirstStart());
    EXPECT_EQ(next.getSettings().getGasReserveBottom().getValue(), 40);
}

// Without a folder the root's files lie beside the program, wherever it is started from.
TEST(AppManagerImp, FilesBesideTheExecutable)
{
    const std::filesystem::path folder = AppManagerImp::getExecutableFolder();
    EXPECT_TRUE(std::filesystem::exists(folder / "root_tests")) << folder;
    EXPECT_NE(std::filesystem::canonical(folder),
              std::filesystem::canonical(std::filesystem::current_path()));
}

} // namespace
