#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/simulation/DepthSampleContainer.h"
#include "core/simulation/SimulationResult.h"
#include "import/DiveImporter.h"
#include "import/IImportDiveFacade.h"
#include "import/MdbDatabase.h"
#include "root/AppManagerImp.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/FileText.h"
#include "testsupport/JetFile.h"
#include "testsupport/PopupLog.h"
#include "testsupport/TempDir.h"
#include "testsupport/logbook/LogbookFixture.h"
#include "toolkit/TSharedVector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::TestSupport::FakeMainThread;
using Halvex::TestSupport::JetFile;
using Halvex::TestSupport::TempDir;

namespace {

// The fixture with Bob as user 0, the one a planner started without an argument offers.
std::vector<Fixture::Table> logbookOfUserZero()
{
    std::vector<Fixture::Table> tables = Fixture::logbook();
    for (std::vector<DbValue>& row : tables[0].rows) {
        for (std::size_t column : {0u, 3u}) { // ItemID, UserID
            if (row[column] == DbValue(Fixture::BOB)) {
                row[column] = DbValue(0);
            }
        }
    }
    return tables;
}

// The planner as it runs, over a folder with the logbook program's ini file naming the logbook.
class EndToEndImport : public ::testing::Test
{
protected:
    EndToEndImport()
    {
        std::filesystem::create_directory(folder.file("logs"));
        logbook = folder.file("logs/dive log.mdb");
        folder.write("Brenlog.ini", "[Settings]\r\nDatabase=" + logbook + "\r\n");
    }

    AppManagerImp& start()
    {
        root = std::make_unique<AppManagerImp>(folder.path(), std::string(), 0, FATHOMIX_LOGBOOK_READER);
        return *root;
    }

    IImportDiveFacade& facade() { return root->getImportDiveFacade(); }
    std::shared_ptr<DivePlan> current() { return root->getSerie().getCurrentPlan(); }

    void view(int idP)
    {
        facade().getSelectedLog().setValue(idP);
        ASSERT_TRUE(facade().getViewEnabled().getValue());
        facade().getViewCommand()();
    }

    // A new dive after the current one, an hour later, planned 20 minutes at 30 m, simulated.
    void planNextDive()
    {
        root->getSerie().insertPlan(static_cast<std::uint32_t>(root->getSerie().getPlans().size()), "", 3600);
        const PlannerMixture* air = &current()->getMixtures()[0];
        root->getSamples().getSamples().setValue(
            Halvex::SwToolkit::makeSharedVector<PlanSample>({{120, 30.0, air}, {1200, 30.0, air}}));
        while (mainThread.waitForPosted(1, std::chrono::seconds(10))) {
            mainThread.runPending();
            if (root->getSamples().getResult()->getLastPlanData().plan == current() &&
                !root->getSamples().getResult()->getTrimixData().empty()) {
                break;
            }
        }
    }

    // The next dive's state one second into it.
    TrimixTissueSet nextDiveStart()
    {
        return root->getSamples().getResult()->getTrimixData().front().getTissues();
    }

    // Until every simulation asked for has reached the plans.
    void settle()
    {
        while (root->getSamples().isSimulating() ||
               root->getSamples().getMode() != DepthSampleContainer::NONE) {
            ASSERT_TRUE(mainThread.waitForPosted(1, std::chrono::seconds(30)));
            mainThread.runPending();
        }
    }

    // The current plan's samples as the depth plan would set them, simulated.
    void plan(const std::vector<ProfileSample>& samplesP)
    {
        std::vector<PlanSample> samples;
        for (const ProfileSample& sample : samplesP) {
            samples.emplace_back(sample.time, sample.depth, &current()->getMixtures()[0]);
        }
        root->getSamples().getSamples().setValue(Halvex::SwToolkit::makeSharedVector<PlanSample>(samples));
        settle();
    }

    FakeMainThread mainThread;
    TempDir folder;
    std::string logbook;
    PopupLog popups;
    std::unique_ptr<AppManagerImp> root;
};

} // namespace

// What the writer stores, libmdb reads back value for value, in stored order.
TEST(LogbookFile, ReadsBackAsWritten)
{
    const TempDir folder;
    const std::string path = folder.file("kestra.mdb");
    const std::vector<Fixture::Table> tables = Fixture::logbook();
    Fixture::write(path, tables);
    MdbTableSource source(path, "mervu");
    for (const Fixture::Table& table : tables) {
        std::vector<std::string> names;
        for (const Fixture::Column& column : table.columns) {
            names.push_back(column.name);
        }
        std::vector<std::vector<DbValue>> rows;
        source.readRows(table.name, names, [&](const std::vector<DbValue>& rowP) { rows.push_back(rowP); });
        ASSERT_EQ(rows.size(), table.rows.size()) << table.name;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::vector<DbValue> expected = table.rows[i];
            expected.resize(names.size());
            EXPECT_EQ(rows[i], expected) << table.name << " row " << i;
        }
    }
}

// Each dive of a real logbook file goes through libmdb, the queries, the importer and the facade into
// the plan series: Wreck with its complete record, Cave whose record is broken, Reef with two gas
// changes. The dive after an imported one starts from the recorded state.
TEST_F(EndToEndImport, EachDiveIntoThePlanSeries)
{
    Fixture::write(logbook, logbookOfUserZero());
    start();
    ASSERT_EQ(facade().getLogbookState().getValue(), IImportDiveFacade::LOGBOOK_READ);
    const std::vector<IDiveImporter::LogHeader> dives{
        {"Cave", 102}, {"Wreck", 101}, {"Reef", 103}, {"Quarry", 109}};
    EXPECT_EQ(facade().getUsers().getValue(), (IImportDiveFacade::Users{{"Bob", dives}}));

    view(101);
    const std::shared_ptr<DivePlan> wreck = current();
    EXPECT_EQ(wreck->getImportName(), "Wreck");
    EXPECT_EQ(wreck->getProfileSamples(),
              (std::vector<ProfileSample>{
                  {0, 0.0}, {20, 5.5}, {60, 21.0}, {600, 39.8}, {1500, 12.0}, {1800, 0.0}}));
    const TrimixTissueSet& recorded = wreck->getTissueSet();
    for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
        EXPECT_EQ(recorded.tissuesM[i].nitrogenM.pressureM, Fixture::WRECK_NITROGEN[i]) << i;
        EXPECT_EQ(recorded.tissuesM[i].heliumM.pressureM, Fixture::WRECK_HELIUM[i]) << i;
    }
    EXPECT_EQ(recorded.oxygenM.cnsM, Fixture::WRECK_CNS);
    EXPECT_EQ(recorded.oxygenM.otuM, Fixture::WRECK_OTU);
    EXPECT_EQ(recorded.mixtureM.getOxygen(), 21); // the first of the two deepest changes
    EXPECT_EQ(recorded.mixtureM.getHelium(), 35);
    EXPECT_TRUE(popups.shown.empty());

    // An hour later the slow compartments still hold the recorded load, far above a diver's who starts
    // fresh (790 mbar of nitrogen), and the CNS has not decayed away; the simulation leaves the imported
    // dive's state alone.
    planNextDive();
    const TrimixTissueSet next = nextDiveStart();
    EXPECT_GT(next.tissuesM[8].nitrogenM.pressureM, 880.0);
    EXPECT_GT(next.oxygenM.cnsM, 20.0);
    EXPECT_EQ(wreck->getTissueSet().tissuesM[0].nitrogenM.pressureM, Fixture::WRECK_NITROGEN[0]);

    // Cave's record has twelve numbers: its profile comes in, the end state is no longer that of the dive
    // planned there (30 m for 20 minutes) but that of the logged profile (NextDiveStartsFrom... below),
    // and the user is told.
    const std::shared_ptr<DivePlan> cave = current();
    const TrimixTissueSet planned = cave->getTissueSet();
    view(102);
    EXPECT_EQ(cave->getImportName(), "Cave");
    EXPECT_EQ(cave->getProfileSamples(),
              (std::vector<ProfileSample>{{0, 0.0}, {30, 8.0}, {400, 25.5}, {800, 0.2}}));
    EXPECT_LT(cave->getTissueSet().tissuesM[3].nitrogenM.pressureM, planned.tissuesM[3].nitrogenM.pressureM);
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0].type, Popup::INFORMATION);

    // Reef: two gas changes, the deeper one is the bottom gas; its first logged sample is at 0 s.
    planNextDive();
    view(103);
    const TrimixTissueSet& reef = current()->getTissueSet();
    EXPECT_EQ(reef.mixtureM.getOxygen(), 18);
    EXPECT_EQ(reef.mixtureM.getHelium(), 45);
    EXPECT_EQ(reef.oxygenM.cnsM, 48.0);
    EXPECT_EQ(reef.oxygenM.otuM, 110.0);
    EXPECT_EQ(reef.tissuesM[0].nitrogenM.pressureM, 1410.0);
    EXPECT_EQ(current()->getProfileSamples().size(), 6u);
    EXPECT_EQ(root->getSerie().getPlans().size(), 3u);
    EXPECT_EQ(popups.shown.size(), 1u);
}

// The state the next dive starts from, over an empty plan and over a dive planned in the window before the
// import (60 m for 20 minutes, never made): the Wreck's recorded state when it can be a diver's, else the
// end of the Wreck's logged profile as the planner simulates a plan of it on its bottom gas (21/35),
// which leaves the fast compartments above surface saturation (790 mbar).
TEST_F(EndToEndImport, NextDiveStartsFromTheLoggedStateOrTheLoggedProfile)
{
    const auto join = [](const std::vector<double>& numbersP, double scaleP) {
        std::ostringstream text;
        for (double number : numbersP) {
            text << number * scaleP << ' ';
        }
        return text.str();
    };
    const std::string ones = join(std::vector<double>(9, 1.0), 1.0);
    std::vector<double> thousandfold = Fixture::WRECK_NITROGEN;
    thousandfold[0] *= 1000.0;
    const struct
    {
        const char* name;
        std::string notes;
        bool taken;
    } texts[] = {
        {"good", ones + join(Fixture::WRECK_NITROGEN, 1.0) + join(Fixture::WRECK_HELIUM, 1.0), true},
        {"incomplete", ones + "2200 2050 1900", false},
        {"a thousandfold", ones + join(thousandfold, 1.0) + join(Fixture::WRECK_HELIUM, 1.0), false},
        {"bar instead of mbar",
         ones + join(Fixture::WRECK_NITROGEN, 0.001) + join(Fixture::WRECK_HELIUM, 0.001), false},
    };
    const std::vector<ProfileSample> wreckProfile{{0, 0.0},    {20, 5.5},    {60, 21.0},
                                                  {600, 39.8}, {1500, 12.0}, {1800, 0.0}};
    for (const bool planned : {false, true}) {
        for (const auto& text : texts) {
            const std::string name = std::string(planned ? "planned, " : "empty, ") + text.name;
            std::vector<Fixture::Table> tables = logbookOfUserZero();
            tables[0].rows[1][9] = DbValue(text.notes); // the Wreck's Notes
            Fixture::write(logbook, tables);
            start();
            if (planned) {
                plan({{180, 60.0}, {1200, 60.0}});
            }
            view(101);
            const std::shared_ptr<DivePlan> wreck = current();
            root->getSerie().insertPlan(1, "", 0);
            settle();
            const TrimixTissueSet next = current()->getTissueSet();

            TrimixTissueSet expected = wreck->getTissueSet();
            if (text.taken) {
                for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
                    expected.setTissuePressures(i, Fixture::WRECK_NITROGEN[i], Fixture::WRECK_HELIUM[i]);
                }
            } else {
                // The Wreck's profile planned in its place, once its import is cleared.
                root->getSerie().setCurrentPlan(wreck);
                facade().getClearCommand()();
                wreck->setMixture(0, PlannerMixture(PlannerMixture::PRIMARY, 21, 35,
                                                    wreck->getMixtures()[0].getCylinder()));
                plan(wreckProfile);
                expected = wreck->getTissueSet();
                EXPECT_GT(next.tissuesM[0].nitrogenM.pressureM + next.tissuesM[0].heliumM.pressureM, 790.0)
                    << name;
            }
            for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
                EXPECT_DOUBLE_EQ(next.tissuesM[i].nitrogenM.pressureM,
                                 expected.tissuesM[i].nitrogenM.pressureM)
                    << name << ", compartment " << i;
                EXPECT_DOUBLE_EQ(next.tissuesM[i].heliumM.pressureM, expected.tissuesM[i].heliumM.pressureM)
                    << name << ", compartment " << i;
            }
            EXPECT_EQ(popups.shown.size(), text.taken ? 0u : 1u) << name;
            popups.shown.clear();
            root.reset();
        }
    }
}

// A damaged logbook is one that cannot be read: the planner starts, the page can say why, nothing is
// imported, and nothing crashes.
TEST_F(EndToEndImport, CorruptCopiesCannotBeRead)
{
    const JetFile file = Fixture::jetFile(logbookOfUserZero());
    const std::string good = file.bytes();
    const std::size_t page = JetFile::PAGE_SIZE;
    const std::string garbage(page, '\x5a');
    // The row of a table's page-usage map changed to one the map page does not have: libmdb itself
    // crashes on that.
    const auto pageMapBroken = [&](const char* tableP) {
        std::string bytes = good;
        bytes[file.definitionPage(tableP) * page + JetFile::USAGE_MAP_ROW_AT] = '\xc8';
        return bytes;
    };
    const struct
    {
        const char* name;
        std::string content;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2 + 100)},
        {"definition page overwritten", garbage + good.substr(page)},
        {"catalog overwritten", good.substr(0, 2 * page) + garbage + good.substr(3 * page)},
        {"empty", ""},
        {"catalog's page map", pageMapBroken("MSysObjects")},
        {"ITEMS' page map", pageMapBroken("ITEMS")},
    };
    for (const auto& c : cases) {
        folder.write("logs/dive log.mdb", c.content);
        start();
        EXPECT_EQ(facade().getLogbookState().getValue(), IImportDiveFacade::LOGBOOK_UNREADABLE) << c.name;
        EXPECT_TRUE(facade().getUsers().getValue().empty()) << c.name;
        facade().getSelectedLog().setValue(101);
        facade().getViewCommand()();
        EXPECT_TRUE(current()->getProfileSamples().empty()) << c.name;
        root.reset();
    }
}

// The root's build is start-up: a logbook that could not be read then is not read again for the page
// right after, while it is unchanged; every refresh after that, each click on the page, reads it again.
TEST_F(EndToEndImport, AnUnreadableLogbookIsReadOnceAtStartUpThenAtEveryRefresh)
{
    folder.write("logs/dive log.mdb", "damaged");
    const std::string starts = folder.file("starts");
    const std::string reader = folder.write("reader.sh", "#!/bin/sh\necho >> '" + starts + "'\nexit 1\n");
    std::filesystem::permissions(reader, std::filesystem::perms::owner_all);
    const auto started = [&starts] { return Halvex::TestSupport::readFile(starts).size(); };
    root = std::make_unique<AppManagerImp>(folder.path(), std::string(), 0, reader);
    EXPECT_EQ(facade().getLogbookState().getValue(), IImportDiveFacade::LOGBOOK_UNREADABLE);
    EXPECT_EQ(started(), 1u);
    facade().getRefreshCommand()(); // the page, as the window is built
    EXPECT_EQ(facade().getLogbookState().getValue(), IImportDiveFacade::LOGBOOK_UNREADABLE);
    EXPECT_EQ(started(), 1u);
    facade().getRefreshCommand()();
    facade().getRefreshCommand()();
    EXPECT_EQ(started(), 3u);
}

// Whatever page is spoilt, reading gives an answer and never a crash or a hang.
TEST(LogbookFile, AnySpoiltPageIsSurvived)
{
    const TempDir folder;
    const std::string path = folder.file("kestra.mdb");
    Fixture::write(path, Fixture::logbook());
    const std::string good = Halvex::TestSupport::readFile(path);
    std::mt19937 random(29);
    for (std::size_t page = 0; page < good.size() / JetFile::PAGE_SIZE; ++page) {
        for (int pattern = 0; pattern < 3; ++pattern) {
            std::string spoilt = good;
            for (std::size_t i = 0; i < JetFile::PAGE_SIZE; ++i) {
                const char byte = pattern == 0 ? '\xff' : pattern == 1 ? '\0' : static_cast<char>(random());
                // Keeping the page type makes the reader trust the rest.
                if (i > 0 || pattern == 2) {
                    spoilt[page * JetFile::PAGE_SIZE + i] = byte;
                }
            }
            folder.write("kestra.mdb", spoilt);
            DiveImporter importer(folder.path(), "mervu", 0, FATHOMIX_LOGBOOK_READER);
            DiveImporter bobs([&path] { return std::make_unique<MdbTableSource>(path, "mervu"); },
                              Fixture::BOB);
            std::vector<IDiveImporter::User> users;
            importer.getUsers(users);
            bobs.getUsers(users);
            for (std::uint32_t id : {101u, 102u, 103u}) {
                IDiveImporter::Log log;
                bobs.getLog(log, id);
            }
            SUCCEED() << "page " << page << " pattern " << pattern;
        }
    }
}
