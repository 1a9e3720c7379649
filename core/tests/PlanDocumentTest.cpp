/*
 * Checks how dive plan documents are saved, opened and cleared: what survives a round trip, how
 * broken input is refused or brought into range, and what the caller, the log and listeners learn
 * of it. The fixture holds a series of two plans and a manager working on it; a test writes a
 * document into a temporary folder, opens it through the manager and then reads the plans back
 * from the series. Table tests reuse that one series, so each case counts on a successful open
 * replacing every plan. Refused opens and failed saves are compared with the list of plans taken
 * in SetUp.
 */
#include "core/documents/FileSaveManager.h"
#include "core/plan/DepthSampler.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/settings/FathomixSettings.h"
#include "core/tests/EventLog.h"
#include "core/tests/GasExpectations.h"
#include "core/tests/Repeat.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/FileText.h"
#include "testsupport/TempDir.h"
#include "trimix/TrimixRGBM.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Halvex::Diving;
using Halvex::Diving::Testing::EventLog;
using Halvex::Diving::Testing::repeat;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::readFile;
using Halvex::TestSupport::TempDir;
namespace fs = std::filesystem;

namespace {

using Events = std::vector<std::string>;

// Counts the places where partP begins in textP. The search resumes one character after each hit,
// so overlapping matches count too: "aa" is found twice in "aaa".
std::size_t count(const std::string& textP, const std::string& partP)
{
    std::size_t result = 0;
    for (std::size_t at = textP.find(partP); at != std::string::npos; at = textP.find(partP, at + 1)) {
        ++result;
    }
    return result;
}

// A document around the content of its DivePlanSerie element.
std::string document(const std::string& plansP)
{
    return "<?xml version=\"1.0\" ?>\n<HalvexDivePlan version=\"2\"><DivePlanSerie>" + plansP +
           "</DivePlanSerie></HalvexDivePlan>\n";
}

using Testing::expectGases;
using Testing::Gas;

// A Mixture element without attributes, and what pads a short list.
const Gas EMPTY_ELEMENT{0, 21, 0, Cylinder("", 0, 0.01, 232000)};
const Gas PADDING{0, 21, 0, Cylinder()};

struct Sample
{
    // Time in seconds from the start of the dive, never less than that of the sample before it
    // once a document has been read.
    std::uint32_t time;
    double depth;
    // Index into the gases of the plan under test, where the plan's own sample holds a pointer.
    std::uint32_t mixture;
};

// Compares every sample of a plan with a short list. A failed ASSERT leaves only this helper, so
// the calling test goes on with its remaining checks; the size check comes first because the loop
// indexes both lists.
void expectSamples(const DivePlan& planP, const std::vector<Sample>& expectedP)
{
    const std::vector<PlanSample>& samples = planP.getSamples();
    ASSERT_EQ(samples.size(), expectedP.size());
    for (std::size_t i = 0; i < expectedP.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(samples[i].time, expectedP[i].time);
        EXPECT_DOUBLE_EQ(samples[i].depth, expectedP[i].depth);
        ASSERT_NE(samples[i].mixture, nullptr);
        // Compares addresses, not gas values: a sample must point into the mixtures of its own
        // plan. A pointer to an equal gas of another plan, or to a copy, fails here.
        EXPECT_EQ(&planP.getMixtures()[expectedP[i].mixture], samples[i].mixture);
    }
}

// Six significant digits, as the documents keep decimals.
void expectStored(double actualP, double expectedP)
{
    // The tolerance is relative. A depth of 45.1234567 is stored as 45.1235, off by about 0.00004,
    // where about 0.00045 is allowed. For an expected 0 the tolerance is 0 as well, so the value
    // must match exactly.
    EXPECT_NEAR(actualP, expectedP, std::fabs(expectedP) * 1e-5);
}

// The series holds the plans A and B, B current; the settings start as on a first run.
class PlanDocumentTest : public ::testing::Test
{
protected:
    // The new series already has one plan, which becomes A; B goes in behind it. The list is
    // copied last, so that it holds both plans.
    void SetUp() override
    {
        serie.getPlans()[0]->setName("A");
        serie.insertPlan(1, "B", 3600);
        before = serie.getPlans();
    }

    // Compares the shared pointers, so it proves that the series still holds the very same plan
    // objects in the same order, with B still current. It does not look at the contents of the
    // plans.
    void expectUnchanged()
    {
        EXPECT_EQ(serie.getPlans(), before);
        EXPECT_EQ(serie.getCurrentPlan(), before[1]);
    }

    // An index beyond the list throws instead of reading past the end, so a test that opened too
    // few plans fails at this point.
    const DivePlan& plan(std::size_t indexP) const { return *serie.getPlans().at(indexP); }

    // The order of these members matters: the settings take their path from the folder, and the
    // manager is built from the series and the settings, so each must be declared after what it
    // uses.
    TempDir folder;
    FathomixSettings settings{folder.file("settings.xml")};
    DivePlanSerie serie{""};
    FileSaveManager manager{serie, settings};
    // Shares ownership of the first plans, which keeps them alive after the series drops them. A
    // new plan can therefore never sit at an old plan's address and be mistaken for it.
    std::vector<std::shared_ptr<DivePlan>> before;
};

// Fills one planned dive and one with a logged profile, saves both, opens the document into a
// second series and compares field by field. The values mix names with markup characters and
// double spaces, an empty cylinder name, and decimals longer than the document keeps.
TEST_F(PlanDocumentTest, SavedSeriesOpensToTheSamePlans)
{
    DivePlan& first = *serie.getPlans()[0];
    DivePlan& second = *serie.getPlans()[1];
    first.setSurfaceInterval(0);
    first.setMixture(
        1, PlannerMixture(PlannerMixture::PRIMARY, 50, 0, Cylinder("Cylinder #3", 2, 0.0111, 207000)));
    first.setMixture(2, PlannerMixture(PlannerMixture::SECONDARY, 18, 45, Cylinder("", 0, 0.012, 300000)));
    // Samples refer to gases by pointer, so they have to be given addresses from this plan's own
    // mixtures. The depth 45.1234567 has more digits than are kept, which makes the rounding to
    // 45.1235 visible in the text checked below.
    first.setSamples({{120, 45.1234567, &first.getMixtures()[0]},
                      {1500, 45, &first.getMixtures()[0]},
                      {1800, 21, &first.getMixtures()[1]},
                      {2400, 6, &first.getMixtures()[1]}});
    first.setLostDecoMixtures({1, 2});
    second.setName("Second  dive & more");
    second.setSurfaceInterval(5400);
    second.setImportName("Logbook <14>");
    second.setProfileSamples({{0, 0}, {30, 9.87654321}, {2000, 18}, {2400, 0}});
    TrimixRGBM rgbm;
    second.getTissueSet().init(true, 2, 0, &rgbm);
    for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
        // Nitrogen values such as 1011.1111111 lose digits in the document and are compared with a
        // tolerance later. Helium goes in steps of 3.25, up to 26 for the ninth tissue, which fits
        // in six digits and so must come back exactly.
        second.getTissueSet().setTissuePressures(i, 1000 + i * 11.1111111, i * 3.25);
    }
    second.getTissueSet().setOxygenToxicity(12.3456789, 45.5);

    const std::string path = folder.file("series.hfx");
    ASSERT_TRUE(manager.save(path));
    const std::string text = readFile(path);
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // text begins with the declaration and the root element.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" ?>\n<HalvexDivePlan version=\"2\">\n", 0), 0u) << text;
    EXPECT_NE(text.find("depth=\"45.1235\""), std::string::npos);
    EXPECT_EQ(count(text, "<RGBM "), 1u) << "only the dive with an actual profile keeps its tissues";
    // One element for each of the nine tissues of the second dive. The first dive adds none,
    // because it has no logged profile.
    EXPECT_EQ(count(text, "<TissuePressure "), 9u);

    // Restored tissues start from surface saturation at the altitude selected when opening.
    settings.getAltitudeMode().setSelection(1);
    // A separate series and manager receive the document, so that nothing compared below can be
    // left over from the series that was saved.
    DivePlanSerie loaded("");
    FileSaveManager loader(loaded, settings);
    ASSERT_TRUE(loader.open(path));
    ASSERT_EQ(loaded.getPlans().size(), 2u);
    // The document does not bring back which plan was current: B was current when saving, yet the
    // first plan is current after opening.
    EXPECT_EQ(loaded.getCurrentPlan(), loaded.getPlans()[0]);
    for (std::size_t p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const DivePlan& saved = *serie.getPlans()[p];
        const DivePlan& read = *loaded.getPlans()[p];
        EXPECT_EQ(read.getName(), saved.getName());
        EXPECT_EQ(read.getSurfaceInterval(), saved.getSurfaceInterval());
        EXPECT_EQ(read.getImportName(), saved.getImportName());
        for (std::size_t m = 0; m < DivePlan::NUMBER_OF_MIXTURES; ++m) {
            EXPECT_EQ(read.getMixtures()[m].getState(), saved.getMixtures()[m].getState());
            EXPECT_EQ(read.getMixtures()[m].getOxygen(), saved.getMixtures()[m].getOxygen());
            EXPECT_EQ(read.getMixtures()[m].getHelium(), saved.getMixtures()[m].getHelium());
            EXPECT_EQ(read.getMixtures()[m].getCylinder(), saved.getMixtures()[m].getCylinder());
        }
        ASSERT_EQ(read.getSamples().size(), saved.getSamples().size());
        for (std::size_t s = 0; s < saved.getSamples().size(); ++s) {
            EXPECT_EQ(read.getSamples()[s].time, saved.getSamples()[s].time);
            // Depths go through the decimal text and may differ after the sixth digit, while the
            // times above are whole seconds and must be equal.
            expectStored(read.getSamples()[s].depth, saved.getSamples()[s].depth);
            // The two plans have different mixture arrays, so the pointers can never be equal;
            // their indices within each plan are compared instead.
            EXPECT_EQ(read.getMixtureIndex(read.getSamples()[s].mixture),
                      saved.getMixtureIndex(saved.getSamples()[s].mixture));
        }
        EXPECT_EQ(read.getProfileSamples(), saved.getProfileSamples());
        EXPECT_EQ(read.getLostDecoMixtures(), saved.getLostDecoMixtures());
    }
    const TrimixTissueSet& tissues = loaded.getPlans()[1]->getTissueSet();
    for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
        SCOPED_TRACE(i);
        expectStored(tissues.tissuesM[i].nitrogenM.pressureM, 1000 + i * 11.1111111);
        EXPECT_DOUBLE_EQ(tissues.tissuesM[i].heliumM.pressureM, i * 3.25);
        // The factor follows from the altitude chosen just before opening, not from the state of
        // the tissues when they were saved: for 1500 m it is exp(-0.1875), about 0.829.
        EXPECT_DOUBLE_EQ(tissues.tissuesM[i].altitudeFactorM, std::exp(-0.000125 * 1500));
    }
    expectStored(tissues.oxygenM.cnsM, 12.3456789);
    EXPECT_DOUBLE_EQ(tissues.oxygenM.otuM, 45.5);
    // The saved tissues were set up with a local model object. The restored ones must not refer to
    // any, since a document cannot carry a pointer.
    EXPECT_EQ(tissues.getRgbm(), nullptr);
    // Without an actual profile the plan keeps the state of a new plan.
    EXPECT_DOUBLE_EQ(loaded.getPlans()[0]->getTissueSet().tissuesM[0].nitrogenM.pressureM, 0.0);

    // Written again, the document is the same to the byte.
    const std::string again = folder.file("again.hfx");
    // Rounding may happen only once, on the first save. If a value changed again between reading
    // and writing, or an element changed place, the two texts would differ.
    ASSERT_TRUE(loader.save(again));
    EXPECT_EQ(readFile(again), text);
}

// Opens a fixed document from the test data rather than one the manager has written, so that an
// error made alike in writing and reading cannot cancel itself out.
TEST_F(PlanDocumentTest, HandWrittenDocumentOpensToTheExpectedPlans)
{
    // Created after SetUp has built the series, so that the list below holds only the events of
    // this open.
    EventLog log;
    ASSERT_TRUE(manager.open(FATHOMIX_TEST_DATA "/plan-handwritten.hfx"));
    // The unnamed second plan takes its default name before the new list is announced.
    EXPECT_EQ(log.events, (Events{"serie 4", "plan Dive 2 8", "serie 3"}));
    ASSERT_EQ(serie.getPlans().size(), 2u);
    EXPECT_EQ(serie.getCurrentPlan(), serie.getPlans()[0]);

    const DivePlan& planned = plan(0);
    EXPECT_EQ(planned.getName(), "Wreck  \"Ostia\" & reef");
    EXPECT_EQ(planned.getSurfaceInterval(), 0u);
    EXPECT_EQ(planned.getImportName(), "");
    // The first gas is primary whatever the document says.
    expectGases(planned.getMixtures(), {{1, 18, 45, Cylinder("Twin 12 bottom", 1, 0.024, 232000)},
                                        {1, 50, 0, Cylinder("Cylinder #2", 2, 0.0111, 207000)},
                                        {2, 100, 0, Cylinder("", 2, 0.007, 200000)},
                                        EMPTY_ELEMENT,
                                        EMPTY_ELEMENT,
                                        EMPTY_ELEMENT,
                                        EMPTY_ELEMENT,
                                        EMPTY_ELEMENT});
    // No mixture, and one beyond the plan's gases, both mean the first gas.
    expectSamples(planned, {{180, 45.1235, 0}, {1500, 45, 0}, {1800, 21, 0}, {2400, 6, 2}});
    EXPECT_TRUE(planned.getProfileSamples().empty());
    // The order of the document is kept, not sorted: 2 comes before 1.
    EXPECT_EQ(planned.getLostDecoMixtures(), (std::vector<std::uint32_t>{2, 1}));

    const DivePlan& imported = plan(1);
    EXPECT_EQ(imported.getName(), "Dive 2");
    EXPECT_EQ(imported.getSurfaceInterval(), 7200u);
    EXPECT_EQ(imported.getImportName(), "Logbook 2021-06-12 #14");
    expectGases(imported.getMixtures(), {{1, 32, 0, Cylinder("Single 15", 1, 0.015, 200000)},
                                         PADDING,
                                         PADDING,
                                         PADDING,
                                         PADDING,
                                         PADDING,
                                         PADDING,
                                         PADDING});
    EXPECT_TRUE(imported.getSamples().empty());
    EXPECT_EQ(imported.getProfileSamples(),
              (std::vector<ProfileSample>{{0, 0}, {60, 12.5}, {1800, 18}, {2400, 0}}));
    EXPECT_TRUE(imported.getLostDecoMixtures().empty());
    // Three stored compartments; the other six at surface saturation on air (790 mbar nitrogen at A0).
    const TrimixTissueSet& tissues = imported.getTissueSet();
    // One row for each stored compartment, nitrogen first and helium second.
    const double stored[3][2] = {{1500, 0}, {1400.5, 10}, {1300, 20}};
    for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
        SCOPED_TRACE(i);
        // Rows exist only for the first three tissues. The condition picks the surface value for
        // the others and also keeps the index inside the table.
        EXPECT_DOUBLE_EQ(tissues.tissuesM[i].nitrogenM.pressureM, i < 3 ? stored[i][0] : 790.0);
        EXPECT_DOUBLE_EQ(tissues.tissuesM[i].heliumM.pressureM, i < 3 ? stored[i][1] : 0.0);
    }
    EXPECT_DOUBLE_EQ(tissues.oxygenM.cnsM, 22.25);
    EXPECT_DOUBLE_EQ(tissues.oxygenM.otuM, 35.5);
}

// The failure popup says only that the document could not be opened; the error log says why.
TEST_F(PlanDocumentTest, DocumentsThatCannotBeOpenedLeaveTheSeriesAsItWasAndAreLogged)
{
    // This local string hides the fixture's plan() for the rest of the test, which therefore looks
    // at the series only through expectUnchanged().
    const std::string plan = "<DivePlan name=\"X\" />";
    const std::string noVersion = "no HalvexDivePlan element with a version of 1 or more";
    const std::string notXml = "not well-formed XML";
    const std::string tooDeep = "nest deeper than 64 levels";
    struct Case
    {
        const char* name;
        std::string content; // empty: no file
        std::string why;
        // Applies to each row that names no failure of its own, which is every row but the one
        // without a file.
        FileFailure failure = FileFailure::MALFORMED;
    };
    // Every row but the first is written to disk as it stands, without repair. The two deeply
    // nested rows need the depth to be checked before the parser runs, since the parser itself
    // could not survive them.
    const Case cases[] = {
        {"no file", "", "does not exist", FileFailure::MISSING},
        {"not XML", "just some words", notXml},
        {"cut short",
         "<?xml version=\"1.0\" ?><HalvexDivePlan version=\"2\"><DivePlanSerie><DivePlan name=", notXml},
        // The parser steps over the byte after a UTF-8 lead byte, here the end of the text.
        {"cut short after a lead byte",
         "<?xml version=\"1.0\" ?><HalvexDivePlan version=\"2\"><DivePlanSerie><DivePlan name=\"\xCF",
         notXml},
        {"wrong root",
         "<HalvexDivePlanMixtures version=\"2\"><DivePlanSerie>" + plan +
             "</DivePlanSerie></HalvexDivePlanMixtures>",
         noVersion},
        {"version 0",
         "<HalvexDivePlan version=\"0\"><DivePlanSerie>" + plan + "</DivePlanSerie></HalvexDivePlan>",
         noVersion},
        {"no version", "<HalvexDivePlan><DivePlanSerie>" + plan + "</DivePlanSerie></HalvexDivePlan>",
         noVersion},
        {"version in words",
         "<HalvexDivePlan version=\"two\"><DivePlanSerie>" + plan + "</DivePlanSerie></HalvexDivePlan>",
         noVersion},
        {"no DivePlanSerie", "<HalvexDivePlan version=\"2\">" + plan + "</HalvexDivePlan>",
         "no DivePlanSerie with a DivePlan"},
        {"no DivePlan", document("<Other name=\"X\" />"), "no DivePlanSerie with a DivePlan"},
        // The parser would recurse once per level and overflow the stack.
        {"nested beyond any plan document",
         document(repeat("<DivePlan>", 200000) + repeat("</DivePlan>", 200000)), tooDeep},
        // Markup the parser ends at the first '>', with a quote in it.
        {"nested after odd markup", "<\">" + repeat("<a>", 200000), tooDeep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty content stands for a file that is never written, so the path leads nowhere. The
        // other rows overwrite one and the same file.
        const std::string path =
            c.content.empty() ? folder.file("missing.hfx") : folder.write("broken.hfx", c.content);
        // Log, error capture and report are new for each row, so the counts below belong to a
        // single call of open.
        EventLog log;
        ErrorLogCapture errors;
        OpenReport report;
        // The entry put in beforehand shows that open empties the report even when it fails;
        // without that, a caller reusing a report would show changes from an earlier document.
        report.changedDepths.push_back({"stale", 1, 2});
        EXPECT_FALSE(manager.open(path, &report));
        EXPECT_EQ(report.failure, c.failure);
        EXPECT_TRUE(report.changedDepths.empty());
        expectUnchanged();
        EXPECT_TRUE(log.events.empty());
        // Exactly one line per failure, and it must hold the path followed by a colon as well as
        // the reason, since the popup gives neither.
        ASSERT_EQ(errors.lines().size(), 1u);
        EXPECT_NE(errors.lines()[0].find(path + ": "), std::string::npos) << errors.lines()[0];
        EXPECT_NE(errors.lines()[0].find(c.why), std::string::npos) << errors.lines()[0];
    }

    // Takes the cases that depend on the file itself rather than on its text. The reason also
    // serves as the trace, so a failure names the case.
    const auto expectRefused = [&](const std::string& pathP, const std::string& whyP, FileFailure failureP) {
        SCOPED_TRACE(whyP);
        ErrorLogCapture errors;
        OpenReport report;
        EXPECT_FALSE(manager.open(pathP, &report));
        EXPECT_EQ(report.failure, failureP);
        expectUnchanged();
        ASSERT_EQ(errors.lines().size(), 1u);
        EXPECT_NE(errors.lines()[0].find(whyP), std::string::npos) << errors.lines()[0];
    };
    fs::create_directory(folder.file("folder.hfx"));
    expectRefused(folder.file("folder.hfx"), "not a file", FileFailure::UNREADABLE);
    // Refused before it is read: a sparse file takes no room.
    const std::string large = folder.write("large.hfx", document(plan));
    // One byte over the limit: 16 * 1024 * 1024 + 1 = 16777217. A limit check that is off by one
    // would let this size through.
    fs::resize_file(large, 16 * 1024 * 1024 + 1);
    expectRefused(large, "larger than 16 MiB", FileFailure::TOO_LARGE);
}

// Depths beyond the surface or 300 m are brought into range as they are read, and the report names each
// once per dive (by the name the dive ends up with), as read and as taken, in document order; a long
// list is cut.
TEST_F(PlanDocumentTest, DepthsBroughtIntoRangeAreReported)
{
    using Change = OpenReport::ChangedDepth;
    // Builds the levels of a plan from depths alone. All of them have the time 60, which is
    // allowed because times may repeat, and no report of depths depends on it.
    const auto levels = [](const std::vector<double>& depthsP) {
        std::string samples;
        for (const double depth : depthsP) {
            samples += "<PlanSample time=\"60\" depth=\"" + std::to_string(depth) + "\" />";
        }
        return "<PlanSamples>" + samples + "</PlanSamples>";
    };
    struct Case
    {
        const char* name;
        std::string plans;
        std::vector<Change> changes;
        // Whether further depths were changed after the list was full.
        bool more;
    };
    // In the second case 5000 is named once for Wall although it occurs twice, and once more for
    // the unnamed dive, which appears as Dive 2. In the third case 301 to 307 are seven different
    // depths; the first five fill the list and the rest only set the flag. The bounds 0 and 300
    // themselves count as in range.
    const Case cases[] = {
        {"depths in range", "<DivePlan name=\"Reef\">" + levels({0, 30, 300}) + "</DivePlan>", {}, false},
        {"the same depth again, above and below the range, in a level and in the logged profile",
         "<DivePlan name=\"Wall\">" + levels({5000, 30, 5000, -5}) +
             "<ActualSamples><ActualSample time=\"60\" depth=\"301\" /></ActualSamples></DivePlan>"
             "<DivePlan>" +
             levels({5000}) + "</DivePlan>",
         {{"Wall", 5000, 300}, {"Wall", -5, 0}, {"Wall", 301, 300}, {"Dive 2", 5000, 300}},
         false},
        {"more than the list holds",
         "<DivePlan>" + levels({301, 302, 303, 304, 305, 306, 307, 305}) + "</DivePlan>",
         {{"Dive 1", 301, 300},
          {"Dive 1", 302, 300},
          {"Dive 1", 303, 300},
          {"Dive 1", 304, 300},
          {"Dive 1", 305, 300}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenReport report;
        report.changedDepths.push_back({"stale", 1, 2});
        ASSERT_TRUE(manager.open(folder.write("deep.hfx", document(c.plans)), &report));
        EXPECT_EQ(report.failure, FileFailure::NONE);
        // Must stop the test on a mismatch, because the loop below indexes the report by the
        // number of expected changes.
        ASSERT_EQ(report.changedDepths.size(), c.changes.size());
        for (std::size_t i = 0; i < c.changes.size(); ++i) {
            EXPECT_EQ(report.changedDepths[i].dive, c.changes[i].dive) << i;
            EXPECT_EQ(report.changedDepths[i].read, c.changes[i].read) << i;
            EXPECT_EQ(report.changedDepths[i].taken, c.changes[i].taken) << i;
        }
        EXPECT_EQ(report.moreChangedDepths, c.more);
    }
    // The series still holds the plan of the last case, whose first level was written as 301. The
    // depth in the plan must be the one the report gives as taken.
    EXPECT_EQ(plan(0).getSamples()[0].depth, 300.0);
}

// Gases beyond what a gas can be (oxygen 8 to 100 %, helium 0 to 92 %, together at most 100 %) are
// brought into range as they are read, and the report names each by its dive and place, as read and as
// taken, in document order; a gas after the eighth, which no plan keeps, is not named; a long list is
// cut.
TEST_F(PlanDocumentTest, GasesBroughtIntoRangeAreReported)
{
    using Change = OpenReport::ChangedGas;
    // Each string holds the attributes of one gas; an empty string gives an element without any,
    // which must be read as a gas in range.
    const auto gases = [](const std::vector<std::string>& mixturesP) {
        std::string text;
        for (const std::string& mixture : mixturesP) {
            text += "<Mixture " + mixture + " />";
        }
        return "<Mixtures>" + text + "</Mixtures>";
    };
    // Eight gases alike, and a ninth when given.
    const auto eightAnd = [](const std::string& gasP, const std::string& ninthP = std::string()) {
        std::vector<std::string> mixtures(8, gasP);
        if (!ninthP.empty()) {
            mixtures.push_back(ninthP);
        }
        return mixtures;
    };
    struct Case
    {
        const char* name;
        std::string plans;
        std::vector<Change> changes;
        bool more;
    };
    // Oxygen is settled first and helium gets what is left: 5/97 becomes 8/92, and 50/60 becomes
    // 50/50 because 100 - 50 leaves 50. Helium 79 alone is in range, as the missing oxygen counts
    // as 21. Places start at 0. In the last case the eight gases of the first dive fill the list,
    // so the one in the second dive only sets the flag.
    const Case cases[] = {
        {"gases in range and gases without values",
         "<DivePlan>" + gases({"o2=\"8\" he=\"92\"", "o2=\"100\"", "", "he=\"79\""}) + "</DivePlan>",
         {},
         false},
        {"too little oxygen, too much helium, too much of both, in two dives",
         "<DivePlan name=\"Wreck\">" + gases({"o2=\"32\"", "o2=\"5\" he=\"97\"", "o2=\"50\" he=\"60\""}) +
             "</DivePlan><DivePlan>" + gases({"o2=\"150\" he=\"-5\""}) + "</DivePlan>",
         {{"Wreck", 1, 5, 97, 8, 92}, {"Wreck", 2, 50, 60, 50, 50}, {"Dive 2", 0, 150, -5, 100, 0}},
         false},
        {"beyond the eighth gas",
         "<DivePlan>" + gases(eightAnd("o2=\"21\"", "o2=\"5\"")) + "</DivePlan>",
         {},
         false},
        {"more than the list holds",
         "<DivePlan>" + gases(eightAnd("o2=\"5\"")) + "</DivePlan><DivePlan>" + gases({"o2=\"5\""}) +
             "</DivePlan>",
         {{"Dive 1", 0, 5, 0, 8, 0},
          {"Dive 1", 1, 5, 0, 8, 0},
          {"Dive 1", 2, 5, 0, 8, 0},
          {"Dive 1", 3, 5, 0, 8, 0},
          {"Dive 1", 4, 5, 0, 8, 0},
          {"Dive 1", 5, 5, 0, 8, 0},
          {"Dive 1", 6, 5, 0, 8, 0},
          {"Dive 1", 7, 5, 0, 8, 0}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenReport report;
        report.changedGases.push_back({"stale", 0, 1, 2, 3, 4});
        ASSERT_TRUE(manager.open(folder.write("gases.hfx", document(c.plans)), &report));
        // Changed gases must not show up as changed depths; the two lists of the report are filled
        // independently.
        EXPECT_TRUE(report.changedDepths.empty());
        ASSERT_EQ(report.changedGases.size(), c.changes.size());
        for (std::size_t i = 0; i < c.changes.size(); ++i) {
            const Change& got = report.changedGases[i];
            const Change& want = c.changes[i];
            EXPECT_EQ(got.dive, want.dive) << i;
            EXPECT_EQ(got.mixture, want.mixture) << i;
            // The four percentages are compared as one list, so that a failure prints the whole
            // gas as read and as taken.
            EXPECT_EQ(
                (std::vector<int>{got.readOxygen, got.readHelium, got.takenOxygen, got.takenHelium}),
                (std::vector<int>{want.readOxygen, want.readHelium, want.takenOxygen, want.takenHelium}))
                << i;
        }
        EXPECT_EQ(report.moreChangedGases, c.more);
    }
}

// Saving through a link to the plan file replaces the file the link leads to and keeps the link; a link
// that leads nowhere or round in a loop is refused, and nothing is lost.
TEST_F(PlanDocumentTest, SavesThroughALinkedPlanFile)
{
    fs::create_directory(folder.file("plans"));
    // Old content that no saved document can equal, so that the later search for plan B proves the
    // file was really replaced.
    const std::string target = folder.write("plans/reef.hfx", "the old document");
    const std::string link = folder.file("reef.hfx");
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory of the test.
    fs::create_symlink("plans/reef.hfx", link);

    // Starts with a failure so that NONE afterwards proves that save sets the value on success
    // too.
    FileFailure failure = FileFailure::NOT_WRITTEN;
    ASSERT_TRUE(manager.save(link, &failure));
    EXPECT_EQ(failure, FileFailure::NONE);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(target), readFile(link));
    EXPECT_NE(readFile(target).find("<DivePlan name=\"B\""), std::string::npos);
    // Drops A and B first. Plan B found after opening can then only come from the file behind the
    // link.
    manager.clear();
    ASSERT_TRUE(manager.open(link));
    EXPECT_EQ(plan(1).getName(), "B");

    fs::create_symlink("plans/gone.hfx", folder.file("dangling.hfx"));
    // The link names itself, so following it never ends at a file.
    fs::create_symlink("loop.hfx", folder.file("loop.hfx"));
    // Taken before the refused saves, to show below that neither of them touched the good
    // document.
    const std::string saved = readFile(target);
    EXPECT_FALSE(manager.save(folder.file("dangling.hfx"), &failure));
    EXPECT_EQ(failure, FileFailure::BROKEN_LINK);
    EXPECT_FALSE(manager.save(folder.file("loop.hfx"), &failure));
    EXPECT_EQ(failure, FileFailure::LINK_LOOP);
    // A save through the dangling link must not create the file it points to, and the links
    // themselves must stay links instead of being replaced by documents.
    EXPECT_FALSE(fs::exists(folder.file("plans/gone.hfx")));
    EXPECT_TRUE(fs::is_symlink(folder.file("dangling.hfx")));
    EXPECT_TRUE(fs::is_symlink(folder.file("loop.hfx")));
    EXPECT_EQ(readFile(target), saved);
    // Only reef.hfx may be in the folder: neither the successful save nor the refused ones leave a
    // temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.file("plans")), fs::directory_iterator()), 1);
}

// The planner writes names as UTF-8 and the parser reads them so. A name that is not valid UTF-8 (from a
// file written on Windows, or broken) is made valid when it is read, so that saving and opening again
// gives the same name instead of a document that no longer opens or a name that grows on every save.
TEST_F(PlanDocumentTest, NamesAreReadAsValidUtf8AndKeptBySaveAndOpen)
{
    const std::string utf8 = "<?xml version=\"1.0\" ?>";
    struct Case
    {
        const char* what;
        std::string declaration;
        std::string name; // as the file holds it
        std::string expected;
    };
    // Bytes that are not valid UTF-8 are read as Windows-1252 and written out as UTF-8, so E9
    // becomes C3 A9 and 80 becomes the euro sign, E2 82 AC. The surrogate D800 arrives as the
    // bytes ED A0 80, which are not valid either; each turns into a character of its own, giving
    // C3 AD, C2 A0 and E2 82 AC. After a stray lead byte, "&amp;" stays in the name as five plain
    // characters.
    const Case cases[] = {
        {"UTF-8", utf8, "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"Latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>", "Caf\xE9", "Caf\xC3\xA9"},
        {"Latin-1 without a declaration", "", "Caf\xE9", "Caf\xC3\xA9"},
        {"Windows-1252", "", "10\x80 \x93x\x94", "10\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
        // The parser takes the '&' for the second byte of the sequence and the rest as plain text.
        {"lead byte before an entity", utf8, "A\xC3&amp;B", "A\xC3\x83&amp;B"},
        {"surrogate by reference", utf8, "&#xD800;", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string content =
            c.declaration + "<HalvexDivePlan version=\"2\"><DivePlanSerie><DivePlan name=\"" + c.name +
            "\" import_name=\"" + c.name + "\" /></DivePlanSerie></HalvexDivePlan>";
        ASSERT_TRUE(manager.open(folder.write("names.hfx", content)));
        EXPECT_EQ(plan(0).getName(), c.expected);
        EXPECT_EQ(plan(0).getImportName(), c.expected);
        // The first round saves the repaired name, the second saves what was read from the
        // planner's own file. A repair or an escape applied again on each pass would make the name
        // differ here.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(manager.save(folder.file("saved.hfx")));
            ASSERT_TRUE(manager.open(folder.file("saved.hfx")));
            EXPECT_EQ(plan(0).getName(), c.expected);
            EXPECT_EQ(plan(0).getImportName(), c.expected);
        }
    }
}

// Each row pairs the content of a series with a check that runs once the document is open. All
// rows must open: a bad value inside a well-formed document is replaced or limited and never makes
// the open fail.
TEST_F(PlanDocumentTest, BrokenValuesAreReadIntoRange)
{
    const std::string nitrox = "<Mixture state=\"2\" o2=\"32\" cyl_type=\"1\" cyl_size=\"0.024\" />";
    // The same gas as it is expected after reading. The element has no pressure, so the 232000 is
    // the default. The second constant differs only in its state, 1 instead of 2, because the
    // first gas of a plan is made primary.
    const Gas NITROX{2, 32, 0, Cylinder("", 1, 0.024, 232000)};
    const Gas PRIMARY_NITROX{1, 32, 0, Cylinder("", 1, 0.024, 232000)};
    struct Case
    {
        const char* name;
        std::string plans;
        std::function<void(const DivePlanSerie&)> check;
    };
    const Case cases[] = {
        {"missing elements", "<DivePlan />",
         [](const DivePlanSerie& serieP) {
             const DivePlan& plan = *serieP.getPlans()[0];
             EXPECT_EQ(plan.getName(), "Dive 1");
             EXPECT_EQ(plan.getSurfaceInterval(), 0u);
             expectGases(
                 plan.getMixtures(),
                 {{1, 21, 0, Cylinder()}, PADDING, PADDING, PADDING, PADDING, PADDING, PADDING, PADDING});
             // A missing element gives an empty list, not a failure; the first gas still becomes
             // primary, with 21 % oxygen.
             EXPECT_TRUE(plan.getSamples().empty());
             EXPECT_TRUE(plan.getProfileSamples().empty());
         }},
        {"words in numbers",
         "<DivePlan surface_time=\"soon\"><PlanSamples><PlanSample time=\"abc\" depth=\"deep\" "
         "mixture=\"first\" /><PlanSample time=\"60s\" depth=\"12,5 m\" mixture=\"1st\" /></PlanSamples>"
         "</DivePlan>",
         [](const DivePlanSerie& serieP) {
             const DivePlan& plan = *serieP.getPlans()[0];
             EXPECT_EQ(plan.getSurfaceInterval(), 0u);
             // A number is read up to the first character that does not fit: "60s" gives 60, "12,5
             // m" gives 12 because the comma ends it, and "1st" gives 1. Text without a leading
             // digit gives 0.
             expectSamples(plan, {{0, 0, 0}, {60, 12, 1}});
         }},
        {"negative interval", "<DivePlan surface_time=\"-3600\" />",
         [](const DivePlanSerie& serieP) { EXPECT_EQ(serieP.getPlans()[0]->getSurfaceInterval(), 0u); }},
        // Anything beyond 72 hours resets the tissues; the simulation compares it as a signed number.
        {"huge interval", "<DivePlan surface_time=\"99999999999\" />",
         [](const DivePlanSerie& serieP) {
             // The value is held at 2147483647. A larger unsigned value would turn negative in a
             // signed comparison and look like a short interval.
             EXPECT_EQ(serieP.getPlans()[0]->getSurfaceInterval(), static_cast<std::uint32_t>(INT_MAX));
         }},
        {"three mixtures", "<DivePlan><Mixtures>" + repeat(nitrox, 3) + "</Mixtures></DivePlan>",
         [&](const DivePlanSerie& serieP) {
             expectGases(serieP.getPlans()[0]->getMixtures(),
                         {PRIMARY_NITROX, NITROX, NITROX, PADDING, PADDING, PADDING, PADDING, PADDING});
         }},
        {"eleven mixtures",
         "<DivePlan><Mixtures>" + repeat(nitrox, 7) + repeat("<Mixture o2=\"50\" />", 4) +
             "</Mixtures><PlanSamples><PlanSample mixture=\"10\" /></PlanSamples></DivePlan>",
         [&](const DivePlanSerie& serieP) {
             // Seven gases and four more make eleven, but a plan keeps eight: the seven of nitrox
             // and the first with 50 % oxygen. The sample names gas 10, which no longer exists,
             // and so falls back to the first; its missing time and depth are read as 0.
             const DivePlan& plan = *serieP.getPlans()[0];
             expectGases(plan.getMixtures(), {PRIMARY_NITROX,
                                              NITROX,
                                              NITROX,
                                              NITROX,
                                              NITROX,
                                              NITROX,
                                              NITROX,
                                              {0, 50, 0, Cylinder("", 0, 0.01, 232000)}});
             expectSamples(plan, {{0, 0, 0}});
         }},
        {"gases and cylinders out of range",
         "<DivePlan><Mixtures><Mixture o2=\"0\" he=\"-5\" cyl_type=\"9\" cyl_size=\"0\" pressure=\"-1\" />"
         "<Mixture state=\"7\" o2=\"100\" he=\"92\" cyl_type=\"-1\" cyl_size=\"1e9\" pressure=\"4294967295\" "
         "/>"
         "<Mixture state=\"-2\" o2=\"10\" he=\"95\" cyl_size=\"-0.012\" pressure=\"99999999999\" />"
         "</Mixtures></DivePlan>",
         [](const DivePlanSerie& serieP) {
             // Each value is limited on its own, then helium by the oxygen: 100 % oxygen leaves 0
             // for a helium of 92, and 10 % leaves 90 for one of 95. Cylinder types end at 0 and
             // 2, sizes at 0.0001 and 1.0, pressures at 0 and 1000000.
             expectGases(serieP.getPlans()[0]->getMixtures(), {{1, 8, 0, Cylinder("", 2, 0.0001, 0)},
                                                               {2, 100, 0, Cylinder("", 0, 1.0, 1000000)},
                                                               {0, 10, 90, Cylinder("", 0, 0.0001, 1000000)},
                                                               PADDING,
                                                               PADDING,
                                                               PADDING,
                                                               PADDING,
                                                               PADDING});
         }},
        // Times never run backwards and stop at a day; depths stay between the surface and 300 m.
        {"samples out of range",
         "<DivePlan><PlanSamples><PlanSample time=\"-60\" depth=\"-5\" /><PlanSample time=\"600\" "
         "depth=\"1e9\" />"
         "<PlanSample time=\"300\" depth=\"30\" /><PlanSample time=\"4000000000\" depth=\"30\" />"
         "<PlanSample time=\"0\" depth=\"0\" /></PlanSamples><ActualSamples><ActualSample time=\"-1\" "
         "depth=\"-0.5\" /><ActualSample time=\"99999999999\" depth=\"12\" /><ActualSample time=\"10\" "
         "depth=\"301\" /></ActualSamples></DivePlan>",
         [](const DivePlanSerie& serieP) {
             const DivePlan& plan = *serieP.getPlans()[0];
             // A time earlier than the one before it is raised to it, so 300 after 600 becomes
             // 600. 4000000000 is cut to 86400, and the 0 that follows is then raised to 86400 as
             // well.
             expectSamples(plan, {{0, 0, 0}, {600, 300, 0}, {600, 30, 0}, {86400, 30, 0}, {86400, 0, 0}});
             EXPECT_EQ(plan.getProfileSamples(),
                       (std::vector<ProfileSample>{{0, 0}, {86400, 12}, {86400, 300}}));
             std::vector<double> depths;
             DepthSampler::toSecondDepths(depths, plan.getSamples());
             // One depth for each second from 0 to 86400, both included. The limit on times is
             // what bounds this list; the unlimited time of the document would ask for four
             // billion entries.
             EXPECT_EQ(depths.size(), 86401u);
         }},
        {"samples without a time",
         "<DivePlan><PlanSamples><PlanSample depth=\"10\" /><PlanSample time=\"600\" depth=\"30\" />"
         "<PlanSample depth=\"20\" /></PlanSamples><ActualSamples><ActualSample time=\"60\" depth=\"5\" />"
         "<ActualSample depth=\"6\" /></ActualSamples></DivePlan>",
         [](const DivePlanSerie& serieP) {
             const DivePlan& plan = *serieP.getPlans()[0];
             // A sample without a time takes that of the sample before it, so the third stays at
             // 600 rather than falling back to 0. The first has none before it and starts at 0.
             expectSamples(plan, {{0, 10, 0}, {600, 30, 0}, {600, 20, 0}});
             EXPECT_EQ(plan.getProfileSamples(), (std::vector<ProfileSample>{{60, 5}, {60, 6}}));
         }},
        {"tissues out of range",
         "<DivePlan><ActualSamples><ActualSample time=\"60\" depth=\"10\" /></ActualSamples>"
         "<RGBM otu=\"-1\" cns=\"1e400\">" +
             repeat("<TissuePressure n=\"-5\" he=\"1e300\" />", 9) +
             repeat("<TissuePressure n=\"1\" he=\"1\" />", 3) + "</RGBM></DivePlan>",
         [](const DivePlanSerie& serieP) {
             // Twelve pressures are given for nine tissues. The last three hold 1 and must be
             // ignored, so a 1 found in any tissue would mean that they had overwritten an earlier
             // one. Negative values become 0, and values too large, even 1e400, which no double
             // can hold, become 100000.
             const TrimixTissueSet& tissues = serieP.getPlans()[0]->getTissueSet();
             EXPECT_DOUBLE_EQ(tissues.oxygenM.otuM, 0.0);
             EXPECT_DOUBLE_EQ(tissues.oxygenM.cnsM, 100000.0);
             for (const TrimixTissue& tissue : tissues.tissuesM) {
                 EXPECT_DOUBLE_EQ(tissue.nitrogenM.pressureM, 0.0);
                 EXPECT_DOUBLE_EQ(tissue.heliumM.pressureM, 100000.0);
             }
         }},
        // Whatever its name, an element after the first plan is a plan.
        {"element of another name after the first plan",
         "<Comment /><DivePlan name=\"first\" /><Other name=\"second\" surface_time=\"600\" />",
         [](const DivePlanSerie& serieP) {
             // The element in front of the first plan is skipped, the one behind it is read, which
             // makes two. The assertion also guards the access to the second plan below.
             ASSERT_EQ(serieP.getPlans().size(), 2u);
             EXPECT_EQ(serieP.getPlans()[0]->getName(), "first");
             EXPECT_EQ(serieP.getPlans()[1]->getName(), "second");
             EXPECT_EQ(serieP.getPlans()[1]->getSurfaceInterval(), 600u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(manager.open(folder.write("broken.hfx", document(c.plans))));
        // Checked for every row: opening always makes the first plan of the new list current.
        EXPECT_EQ(serie.getCurrentPlan(), serie.getPlans()[0]);
        c.check(serie);
    }
}

TEST_F(PlanDocumentTest, FirstVersionIsReadLikeTheSecond)
{
    ASSERT_TRUE(manager.open(folder.write(
        "old.hfx",
        "<HalvexDivePlan version=\"1\"><DivePlanSerie><DivePlan name=\"old\" surface_time=\"60\" />"
        "</DivePlanSerie></HalvexDivePlan>")));
    ASSERT_EQ(serie.getPlans().size(), 1u);
    EXPECT_EQ(plan(0).getName(), "old");
    EXPECT_EQ(plan(0).getSurfaceInterval(), 60u);
}

// Exits with 0 when the save was refused.
void saveAsAnotherUser(FileSaveManager& managerP, const std::string& pathP)
{
    // Root writes into any folder: the save runs as nobody.
    if (::geteuid() == 0 && ::setuid(65534) != 0) {
        // A code of its own, so that a failed change of user is not taken for a refused save,
        // which exits with 0.
        std::exit(2);
    }
    // The result is turned round: a save that succeeds exits with 1 and so fails the test.
    std::exit(managerP.save(pathP) ? 1 : 0);
}

TEST_F(PlanDocumentTest, FailedSaveKeepsTheOldFile)
{
    // In this style the child process starts the test program anew and runs this test up to the
    // exit check, instead of going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string locked = folder.file("locked");
    fs::create_directory(locked);
    const std::string path = locked + "/dive.hfx";
    {
        // The block closes the stream, so the old text is on disk before the rights are changed
        // and the save is tried.
        std::ofstream old(path, std::ios::binary);
        old << "the old document";
    }
    ::chmod(folder.path().c_str(), 0755);
    ::chmod(path.c_str(), 0644);
    ::chmod(locked.c_str(), 0555);
    // The save runs in a child process, so giving up root there does not affect this one. The
    // folder has mode 0555 and takes no new entries, while the outer folder is opened to other
    // users so that the child can reach it. The rights are given back afterwards, so that the
    // contents can be deleted again.
    EXPECT_EXIT(saveAsAnotherUser(manager, path), ::testing::ExitedWithCode(0), "");
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(readFile(path), "the old document");
    // Only the old document may be in the folder, with no half-written file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);

    // Missing folders on the way to the document are not created; the save is refused.
    EXPECT_FALSE(manager.save(folder.file("no/such/folder/dive.hfx")));
    // A folder in the way of the document.
    EXPECT_FALSE(manager.save(locked));
    EXPECT_TRUE(fs::is_directory(locked));
    // Failed saves must leave the series alone as well: the same two plans, with B still current.
    expectUnchanged();
}

TEST_F(PlanDocumentTest, ClearLeavesOneNewPlan)
{
    // A third plan makes sure that clearing removes the whole list. It is inserted before the log
    // is created, so its own events are not in the list checked below.
    serie.insertPlan(2, "C", 3600);
    EventLog log;
    manager.clear();
    EXPECT_EQ(log.events, (Events{"serie 4", "serie 3"}));
    ASSERT_EQ(serie.getPlans().size(), 1u);
    EXPECT_EQ(plan(0).getName(), "Dive 1");
    EXPECT_EQ(plan(0).getSurfaceInterval(), 0u);
    EXPECT_EQ(serie.getCurrentPlan(), serie.getPlans()[0]);
    // The remaining plan must be a new object, not A or B renamed and emptied. The copy from SetUp
    // keeps both alive, so their addresses cannot have been used again.
    for (const auto& old : before) {
        EXPECT_NE(serie.getPlans()[0], old);
    }
}

} // namespace
