#include "import/ImportDiveFacade.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/settings/FathomixSettings.h"
#include "testsupport/PopupLog.h"
#include "testsupport/TempDir.h"
#include "testsupport/logbook/LogbookFixture.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TextIds.h"
#include "trimix/TrimixRGBM.h"
#include "trimix/TrimixTissueSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::SwToolkit::TSubscription;
using Halvex::TestSupport::TempDir;

namespace {

using Log = IDiveImporter::Log;
using User = IDiveImporter::User;

class FakeImporter : public IDiveImporter
{
public:
    Result getUsers(std::vector<User>& usersP) override
    {
        if (usersResult == READ) {
            usersP.insert(usersP.end(), users.begin(), users.end());
        }
        return usersResult;
    }

    Result getLog(Log& logP, std::uint32_t idP) override
    {
        requested.push_back(idP);
        if (logResult == READ) {
            logP = log;
        }
        return logResult;
    }

    std::vector<User> users{User{"Bob", {{"Cave", 102}, {"Wreck", 101}}}};
    Result usersResult = READ;
    Log log;
    Result logResult = READ;
    std::vector<std::uint32_t> requested;
};

// The Wreck as the importer hands it over: complete and within range.
Log wreck()
{
    Log log;
    log.m_name = "Wreck";
    log.m_id = 101;
    log.m_samples = {{0, 0.0}, {20, 5.5}, {600, 39.8}, {1800, 0.0}};
    log.m_nitrogenPressures = Fixture::WRECK_NITROGEN;
    log.m_heliumPressures = Fixture::WRECK_HELIUM;
    log.m_cns = Fixture::WRECK_CNS;
    log.m_otu = Fixture::WRECK_OTU;
    log.m_bottomO2 = 21;
    log.m_bottomHe = 35;
    log.m_tissueValues = 18;
    log.m_dosesLogged = true;
    return log;
}

// A dive on one gas, stepped second by second through the planner's own tissue model after the surface
// interval: down at 20 m/min, at the depth until the bottom time is up, then up at 10 m/min with the
// stops given (depth and minutes), to the surface.
struct SimulatedDive
{
    int oxygen;
    int helium;
    double depth;             // m
    std::uint32_t bottomTime; // s, from the start of the dive
    std::vector<std::pair<double, std::uint32_t>> stops;
    std::uint32_t interval = 0; // s at the surface before it
};

// The dive computer's record after the dives, from a diver fresh at the surface at sea level, with the
// last dive's profile as logged.
Log recordAfter(const std::vector<SimulatedDive>& divesP)
{
    TrimixRGBM rgbm;
    TrimixTissueSet tissues;
    tissues.init(true, TrimixTissueSet::DEFAULT_CONSERVATISM, 0.0, &rgbm);
    Log log;
    for (const SimulatedDive& dive : divesP) {
        tissues.setAir();
        if (dive.interval > 0) {
            tissues.step(static_cast<int>(dive.interval), 0.0);
        }
        tissues.setMixture(dive.oxygen, dive.helium);
        log.m_samples = {{0, 0.0},
                         {static_cast<std::uint32_t>(dive.depth * 3.0), dive.depth},
                         {dive.bottomTime, dive.depth}};
        std::vector<std::pair<double, std::uint32_t>> stops = dive.stops;
        stops.emplace_back(0.0, 0);
        for (const auto& [depth, minutes] : stops) {
            const ProfileSample last = log.m_samples.back();
            const std::uint32_t arrival = last.time + static_cast<std::uint32_t>((last.depth - depth) * 6.0);
            log.m_samples.emplace_back(arrival, depth);
            if (minutes > 0) {
                log.m_samples.emplace_back(arrival + minutes * 60, depth);
            }
        }
        for (std::size_t i = 1; i < log.m_samples.size(); ++i) {
            const ProfileSample& from = log.m_samples[i - 1];
            const ProfileSample& to = log.m_samples[i];
            for (std::uint32_t t = from.time + 1; t <= to.time; ++t) {
                const double share = static_cast<double>(t - from.time) / (to.time - from.time);
                tissues.step(1, from.depth + share * (to.depth - from.depth));
            }
        }
        log.m_bottomO2 = static_cast<std::uint32_t>(dive.oxygen);
        log.m_bottomHe = static_cast<std::uint32_t>(dive.helium);
    }
    for (const TrimixTissue& compartment : tissues.tissuesM) {
        log.m_nitrogenPressures.push_back(compartment.nitrogenM.pressureM);
        log.m_heliumPressures.push_back(compartment.heliumM.pressureM);
    }
    log.m_cns = static_cast<std::uint32_t>(std::lround(tissues.oxygenM.cnsM));
    log.m_otu = static_cast<std::uint32_t>(std::lround(tissues.oxygenM.otuM));
    log.m_tissueValues = 18;
    log.m_dosesLogged = true;
    return log;
}

// The inert gas a compartment holds.
double load(const Log& logP, std::size_t compartmentP)
{
    return logP.m_nitrogenPressures[compartmentP] + logP.m_heliumPressures[compartmentP];
}

// Counts the notifications of one model while it lives.
template <class T>
class Count
{
public:
    explicit Count(Halvex::ModelToolkit::IValueModel<T>& modelP) : subscription(modelP, *this, &Count::add) {}
    void add(const typename Halvex::ModelToolkit::IValueModel<T>::Event&) { ++count; }

    int count = 0;
    TSubscription<Count, const typename Halvex::ModelToolkit::IValueModel<T>::Event&> subscription;
};

class ImportDiveFacadeTest : public ::testing::Test
{
protected:
    ImportDiveFacadeTest() { importer.log = wreck(); }

    ImportDiveFacade& facade()
    {
        if (!m_facade) {
            m_facade = std::make_unique<ImportDiveFacade>(importer, serie, settings);
        }
        return *m_facade;
    }

    std::shared_ptr<DivePlan> current() const { return serie.getCurrentPlan(); }
    bool viewEnabled() { return facade().getViewEnabled().getValue(); }
    bool clearEnabled() { return facade().getClearEnabled().getValue(); }

    void view(int idP)
    {
        facade().getSelectedLog().setValue(idP);
        facade().getViewCommand()();
    }

    TempDir folder;
    FathomixSettings settings{folder.file("FathomixSettings.xml")};
    DivePlanSerie serie{""};
    FakeImporter importer;
    PopupLog popups;

private:
    std::unique_ptr<ImportDiveFacade> m_facade;
};

} // namespace

TEST_F(ImportDiveFacadeTest, StartsWithTheUsersAndBothButtonsDisabled)
{
    EXPECT_EQ(facade().getUsers().getValue(), importer.users);
    EXPECT_EQ(facade().getLogbookState().getValue(), IImportDiveFacade::LOGBOOK_READ);
    EXPECT_EQ(facade().getSelectedLog().getValue(), -1);
    EXPECT_FALSE(viewEnabled());
    EXPECT_FALSE(clearEnabled());
    EXPECT_EQ(facade().getImportName().getValue(), "");
}

TEST_F(ImportDiveFacadeTest, ViewFollowsTheSelection)
{
    facade().getSelectedLog().setValue(101);
    EXPECT_TRUE(viewEnabled());
    facade().getSelectedLog().setValue(-1);
    EXPECT_FALSE(viewEnabled());
}

// The logged profile, the dive's name and the recorded end state with its doses become the plan's; the
// state is set on a tissue set built with the personal and altitude settings (P2 and A1 here).
TEST_F(ImportDiveFacadeTest, ViewImportsTheLoggedDive)
{
    settings.getPersonalMode().setSelection(4);
    settings.getAltitudeMode().setSelection(1);
    view(101);

    EXPECT_EQ(importer.requested, (std::vector<std::uint32_t>{101}));
    const std::shared_ptr<DivePlan> plan = current();
    EXPECT_EQ(plan->getProfileSamples(), importer.log.m_samples);
    EXPECT_EQ(plan->getImportName(), "Wreck");
    EXPECT_EQ(facade().getImportName().getValue(), "Wreck");
    const TrimixTissueSet& tissues = plan->getTissueSet();
    for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
        EXPECT_EQ(tissues.tissuesM[i].nitrogenM.pressureM, Fixture::WRECK_NITROGEN[i]) << i;
        EXPECT_EQ(tissues.tissuesM[i].heliumM.pressureM, Fixture::WRECK_HELIUM[i]) << i;
    }
    EXPECT_EQ(tissues.oxygenM.cnsM, 35.0);
    EXPECT_EQ(tissues.oxygenM.otuM, 80.0);
    EXPECT_EQ(tissues.mixtureM.getOxygen(), 21);
    EXPECT_EQ(tissues.mixtureM.getHelium(), 35);

    TrimixRGBM rgbm;
    TrimixTissueSet p2a1;
    p2a1.init(true, 4, 1500.0, &rgbm);
    TrimixTissueSet p0a0;
    p0a0.init(true, 2, 0.0, &rgbm);
    ASSERT_NE(p2a1.mValueFactorM, p0a0.mValueFactorM);
    EXPECT_EQ(tissues.mValueFactorM, p2a1.mValueFactorM);
    EXPECT_EQ(tissues.gradientFactorM, p2a1.gradientFactorM);
    EXPECT_EQ(tissues.mixtureM.getAltitudeFactor(), TrimixMixture::altitudeFactorAt(1500.0));

    EXPECT_FALSE(viewEnabled());
    EXPECT_TRUE(clearEnabled());
    EXPECT_TRUE(popups.shown.empty());
}

// A recorded state that is incomplete, out of range or no diver's would plan the next dive from a wrong
// load (a missing nitrogen value as no nitrogen at all, a state stored in bar as one emptied of gas). No
// compartment holds more than breathing at the deepest depth the computer logs gives, 655.35 m: 68065
// mbar of inert gas (93 % of 665.35 m, and a tenth), whatever depth the Wreck itself went to; its slow
// compartments keep at least half of the 790 mbar surface saturation at sea level, 271 mbar at 3000 m.
TEST_F(ImportDiveFacadeTest, StatesNoDiverCanBeInAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* name;
        void (*spoil)(Log&, double, double);
        double altitude;
        bool plausible;
    } cases[] = {
        {"as logged", [](Log&, double, double) {}, 0.0, true},
        {"a value missing", [](Log& logP, double, double) { logP.m_tissueValues = 17; }, 0.0, false},
        {"doses not logged", [](Log& logP, double, double) { logP.m_dosesLogged = false; }, 0.0, false},
        {"no nitrogen", [](Log& logP, double, double) { logP.m_nitrogenPressures[4] = 0.0; }, 0.0, false},
        {"negative helium", [](Log& logP, double, double) { logP.m_heliumPressures[8] = -1.0; }, 0.0, false},
        {"not a number", [](Log& logP, double nanP, double) { logP.m_nitrogenPressures[0] = nanP; }, 0.0,
         false},
        {"infinite", [](Log& logP, double, double infP) { logP.m_heliumPressures[0] = infP; }, 0.0, false},
        {"huge tension", [](Log& logP, double, double) { logP.m_nitrogenPressures[2] = 1e6; }, 0.0, false},
        {"negative CNS", [](Log& logP, double, double) { logP.m_cns = static_cast<std::uint32_t>(-3); }, 0.0,
         false},
        {"huge OTU", [](Log& logP, double, double) { logP.m_otu = 100001; }, 0.0, false},
        {"eight compartments", [](Log& logP, double, double) { logP.m_heliumPressures.pop_back(); }, 0.0,
         false},
        {"bar instead of mbar",
         [](Log& logP, double, double) {
             for (std::size_t i = 0; i < 9; ++i) {
                 logP.m_nitrogenPressures[i] /= 1000.0;
                 logP.m_heliumPressures[i] /= 1000.0;
             }
         },
         0.0, false},
        {"deeper than the dive went", [](Log& logP, double, double) { logP.m_nitrogenPressures[0] = 4500.0; },
         0.0, true},
        {"deeper than the computer logs",
         [](Log& logP, double, double) { logP.m_heliumPressures[1] = 68100.0 - logP.m_nitrogenPressures[1]; },
         0.0, false},
        {"as deep as the computer logs",
         [](Log& logP, double, double) { logP.m_heliumPressures[1] = 68000.0 - logP.m_nitrogenPressures[1]; },
         0.0, true},
        {"depth not logged",
         [](Log& logP, double, double) {
             logP.m_samples.resize(1);
             logP.m_nitrogenPressures[0] = 4500.0;
         },
         0.0, true},
        {"fast compartment emptied by oxygen",
         [](Log& logP, double, double) {
             logP.m_nitrogenPressures[0] = 90.0;
             logP.m_heliumPressures[0] = 0.0;
         },
         0.0, true},
        {"slow compartment far below saturation",
         [](Log& logP, double, double) {
             logP.m_nitrogenPressures[8] = 380.0;
             logP.m_heliumPressures[8] = 0.0;
         },
         0.0, false},
        {"the same at 3000 m",
         [](Log& logP, double, double) {
             logP.m_nitrogenPressures[8] = 380.0;
             logP.m_heliumPressures[8] = 0.0;
         },
         3000.0, true},
    };
    for (const auto& c : cases) {
        Log log = wreck();
        c.spoil(log, nan, inf);
        EXPECT_EQ(ImportDiveFacade::isPlausible(log, c.altitude), c.plausible) << c.name;
    }
}

// A record the planner's own model gives after a series of dives is one a diver carries, however little
// the logged dive went down: a short shallow dive after a deep one holds the deep dive's load, far more
// than breathing at 3 m gives. Refused are only records no diver carries: a value a thousandfold, a
// record in bar, values missing.
TEST_F(ImportDiveFacadeTest, RecordsADiverCanCarryAreTaken)
{
    const std::uint32_t minute = 60;
    const Log single = recordAfter({{21, 0, 30.0, 25 * minute, {{3.0, 3}}}});
    const Log afterAir = recordAfter({{21, 0, 50.0, 30 * minute, {{9.0, 3}, {6.0, 6}, {3.0, 12}}},
                                      {21, 0, 3.0, 10 * minute, {}, 30 * minute}});
    const Log afterTrimix =
        recordAfter({{18,
                      45,
                      70.0,
                      25 * minute,
                      {{21.0, 2}, {18.0, 2}, {15.0, 3}, {12.0, 4}, {9.0, 6}, {6.0, 10}, {3.0, 20}}},
                     {18, 45, 3.0, 10 * minute, {}, 30 * minute}});
    // What breathing at the logged dive's 3 m gives at most, the leanest gas and a tenth more: the
    // repetitive records hold more in some compartment.
    const double atThreeMetres = 1.1 * 93 * (10 + 3.0);
    EXPECT_GT(load(afterAir, 3), atThreeMetres);
    EXPECT_GT(load(afterTrimix, 6), atThreeMetres);

    Log thousandfold = afterAir;
    thousandfold.m_nitrogenPressures[3] *= 1000.0;
    Log inBar = afterAir;
    for (std::size_t i = 0; i < inBar.m_nitrogenPressures.size(); ++i) {
        inBar.m_nitrogenPressures[i] /= 1000.0;
        inBar.m_heliumPressures[i] /= 1000.0;
    }
    // A tissue text cut short after the fifth helium value.
    Log cutShort = afterTrimix;
    cutShort.m_tissueValues = 14;
    std::fill(cutShort.m_heliumPressures.begin() + 5, cutShort.m_heliumPressures.end(), 0.0);

    const struct
    {
        const char* name;
        const Log& log;
        bool taken;
    } cases[] = {
        {"air 30 m 25 min", single, true},
        {"air 50 m 30 min, 30 min, 3 m 10 min", afterAir, true},
        {"18/45 70 m 25 min, 30 min, 3 m 10 min", afterTrimix, true},
        {"a value a thousandfold", thousandfold, false},
        {"stored in bar", inBar, false},
        {"values missing", cutShort, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImportDiveFacade::isPlausible(c.log, 0.0), c.taken) << c.name;
    }

    // The record taken is the next dive's start.
    importer.log = afterAir;
    view(101);
    for (std::size_t i = 0; i < afterAir.m_nitrogenPressures.size(); ++i) {
        EXPECT_EQ(current()->getTissueSet().tissuesM[i].nitrogenM.pressureM, afterAir.m_nitrogenPressures[i])
            << i;
    }
    EXPECT_TRUE(popups.shown.empty());
}

// A refused record gives way to the logged profile, simulated on the dive's bottom gas (21/35) from a
// diver fresh at the surface: the fast compartments hold more than at the surface, helium among it. The
// profile comes in all the same and the user is told, in Dive 1 that the load of earlier dives is
// missing.
TEST_F(ImportDiveFacadeTest, RefusedRecordGivesWayToTheSimulatedProfile)
{
    importer.log.m_tissueValues = 3;
    view(101);
    EXPECT_EQ(current()->getProfileSamples(), importer.log.m_samples);
    EXPECT_EQ(current()->getImportName(), "Wreck");
    const TrimixTissueSet& state = current()->getTissueSet();
    EXPECT_GT(state.tissuesM[0].heliumM.pressureM, 0.0);
    EXPECT_GT(state.tissuesM[0].nitrogenM.pressureM + state.tissuesM[0].heliumM.pressureM, 790.0);
    EXPECT_GT(state.oxygenM.otuM, 0.0);
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0].type, Popup::INFORMATION);
    EXPECT_EQ(popups.shown[0].buttons, Popup::OK);
    EXPECT_EQ(popups.shown[0].text,
              Halvex::SwToolkit::loadString(Halvex::TextId::TISSUES_SIMULATED_FROM_SURFACE));
    EXPECT_TRUE(clearEnabled());
}

// In a later dive the simulation starts from the end of the dive before it, and the popup says no more
// than that the profile was simulated.
TEST_F(ImportDiveFacadeTest, RefusedRecordInALaterDiveStartsFromTheDiveBefore)
{
    importer.log.m_tissueValues = 3;
    TrimixRGBM rgbm;
    TrimixTissueSet loaded;
    loaded.init(true, TrimixTissueSet::DEFAULT_CONSERVATISM, 0.0, &rgbm);
    loaded.setTissuePressures(8, 2000.0, 500.0);
    current()->getTissueSet() = loaded;
    serie.insertPlan(1, "", 3600);
    view(101);
    const TrimixTissueSet& state = current()->getTissueSet();
    EXPECT_GT(state.tissuesM[8].nitrogenM.pressureM + state.tissuesM[8].heliumM.pressureM, 1500.0);
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0].text, Halvex::SwToolkit::loadString(Halvex::TextId::TISSUES_SIMULATED));
}

// Nothing is imported from a dive the logbook no longer has, nor from an unreadable or vanished logbook,
// nor without a selection; the user hears which of the first three it was.
TEST_F(ImportDiveFacadeTest, NothingImportedWithoutTheDive)
{
    facade().getViewCommand()();
    EXPECT_TRUE(importer.requested.empty());

    const std::pair<IDiveImporter::Result, int> results[] = {
        {IDiveImporter::NOT_FOUND, Halvex::TextId::DIVE_NOT_FOUND},
        {IDiveImporter::UNREADABLE, Halvex::TextId::LOGBOOK_NOT_READ},
        {IDiveImporter::NO_LOGBOOK, Halvex::TextId::NO_LOGBOOK_NOTHING_IMPORTED},
    };
    for (const auto& [result, text] : results) {
        importer.logResult = result;
        popups.shown.clear();
        view(101);
        EXPECT_TRUE(current()->getProfileSamples().empty());
        EXPECT_EQ(current()->getImportName(), "");
        EXPECT_EQ(facade().getImportName().getValue(), "");
        EXPECT_TRUE(viewEnabled());
        EXPECT_FALSE(clearEnabled());
        ASSERT_EQ(popups.shown.size(), 1u);
        EXPECT_EQ(popups.shown[0].type, Popup::ERROR);
        EXPECT_EQ(popups.shown[0].text, Halvex::SwToolkit::loadString(text));
    }
}

// Clearing removes profile and import name; the page keeps its dive (the name model stays), so it can be
// viewed again at once when it is still selected.
TEST_F(ImportDiveFacadeTest, ClearRemovesTheImport)
{
    view(101);
    facade().getClearCommand()();
    EXPECT_TRUE(current()->getProfileSamples().empty());
    EXPECT_EQ(current()->getImportName(), "");
    EXPECT_EQ(facade().getImportName().getValue(), "Wreck");
    EXPECT_TRUE(viewEnabled());
    EXPECT_FALSE(clearEnabled());

    view(101);
    facade().getSelectedLog().setValue(-1);
    facade().getClearCommand()();
    EXPECT_FALSE(viewEnabled());
    EXPECT_FALSE(clearEnabled());
}

// The buttons and the name follow the current plan; removing another plan changes nothing.
TEST_F(ImportDiveFacadeTest, ButtonsFollowTheCurrentPlan)
{
    view(101);
    const std::shared_ptr<DivePlan> imported = current();
    serie.insertPlan(1, "", 3600);
    EXPECT_TRUE(viewEnabled());
    EXPECT_FALSE(clearEnabled());
    EXPECT_EQ(facade().getImportName().getValue(), "");

    const std::shared_ptr<DivePlan> second = current();
    serie.insertPlan(2, "", 3600);
    serie.setCurrentPlan(imported);
    EXPECT_FALSE(viewEnabled());
    EXPECT_TRUE(clearEnabled());
    EXPECT_EQ(facade().getImportName().getValue(), "Wreck");

    Count<bool> viewChanges(facade().getViewEnabled());
    Count<bool> clearChanges(facade().getClearEnabled());
    Count<std::string> nameChanges(facade().getImportName());
    serie.removePlan(second);
    EXPECT_EQ(viewChanges.count + clearChanges.count + nameChanges.count, 0);
    EXPECT_TRUE(clearEnabled());
}

// A refresh that finds the same users and dives notifies no one; a newly logged dive or a logbook that
// can no longer be read does, and the state says which: unreadable, no such user or no logbook at all.
TEST_F(ImportDiveFacadeTest, RefreshNotifiesOnlyOnChange)
{
    Count<IImportDiveFacade::Users> userChanges(facade().getUsers());
    facade().getRefreshCommand()();
    EXPECT_EQ(userChanges.count, 0);

    importer.users[0].m_logs.insert(importer.users[0].m_logs.begin(), {"Lake", 110});
    facade().getRefreshCommand()();
    EXPECT_EQ(userChanges.count, 1);
    EXPECT_EQ(facade().getUsers().getValue(), importer.users);

    importer.usersResult = IDiveImporter::UNREADABLE;
    facade().getRefreshCommand()();
    EXPECT_TRUE(facade().getUsers().getValue().empty());
    EXPECT_EQ(facade().getLogbookState().getValue(), IImportDiveFacade::LOGBOOK_UNREADABLE);
    importer.usersResult = IDiveImporter::NOT_FOUND;
    facade().getRefreshCommand()();
    EXPECT_EQ(facade().getLogbookState().getValue(), IImportDiveFacade::USER_NOT_FOUND);
    importer.usersResult = IDiveImporter::NO_LOGBOOK;
    facade().getRefreshCommand()();
    EXPECT_EQ(facade().getLogbookState().getValue(), IImportDiveFacade::NO_LOGBOOK_FOUND);
}
