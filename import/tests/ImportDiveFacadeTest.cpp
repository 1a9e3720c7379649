#include "import/ImportDiveFacade.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/settings/FathomixSettings.h"
#include "import/tests/LogbookFixture.h"
#include "testsupport/PopupLog.h"
#include "testsupport/TempDir.h"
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
// load (a missing nitrogen value as no nitrogen at all, a state stored in bar as one emptied of gas). The
// Wreck went to 39.8 m: at most 5094.5 mbar of inert gas (93 % of 49.8 m, and a tenth); its slow
// compartments keep at least half of the 790 mbar surface saturation at sea level, 271 mbar at 3000 m.
// A dive logged without samples has no depth to bound its state by.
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
         0.0, false},
        {"as deep as the dive went", [](Log& logP, double, double) { logP.m_nitrogenPressures[0] = 4400.0; },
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

// A refused record gives way to the logged profile, simulated on the dive's bottom gas (21/35) from a
// diver fresh at the surface: the fast compartments hold more than at the surface, helium among it. The
// profile comes in all the same and the user is told.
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
    EXPECT_EQ(popups.shown[0].text, Halvex::SwToolkit::loadString(Halvex::TextId::TISSUES_SIMULATED));
    EXPECT_TRUE(clearEnabled());
}

// Nothing is imported from a dive the logbook no longer has, nor from an unreadable logbook, nor
// without a selection; the user hears of the first two.
TEST_F(ImportDiveFacadeTest, NothingImportedWithoutTheDive)
{
    facade().getViewCommand()();
    EXPECT_TRUE(importer.requested.empty());

    for (IDiveImporter::Result result : {IDiveImporter::NOT_FOUND, IDiveImporter::UNREADABLE}) {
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
// can no longer be read does, and the state says which.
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
}
