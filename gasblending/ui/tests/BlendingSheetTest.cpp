/*
 * Checks the blending sheets at two levels: the row that fillRow writes into the print table, and
 * the text read back from an exported PDF. The fixture sets one blend through the facade's
 * selection models, and both sheets read from that same facade. Each test then changes an input,
 * the unit or the print module where it needs to and compares the printed texts with values that
 * can be worked out by hand. The PDF tests need the external program pdftotext.
 */
#include "core/settings/IFathomixSettings.h"
#include "gasblending/IGasMixFacade.h"
#include "gasblending/ui/BlendingSheetLayout.h"
#include "gasblending/ui/TqrGasMixContinuous.h"
#include "gasblending/ui/TqrGasMixPartial.h"
#include "root/AppManager.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/ResourceStrings.h"
#include "ui/TdmAppManager.h"
#include "ui/report/TdmPrint.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using Halvex::Diving::IGasMixFacade;
using Halvex::ModelToolkit::ISelectionModel;

namespace {

// Picks the item with that text, as a spin edit does.
void pick(ISelectionModel& modelP, const std::string& textP)
{
    for (int i = 0; i < modelP.getCount(); ++i) {
        if (Halvex::ModelToolkit::getString(modelP, i) == textP) {
            modelP.setSelection(i);
            return;
        }
    }
    // Not fatal: the model keeps its former selection and the test runs on, so later mismatches
    // may stem from this one. The text has to match exactly, "50" and not "50.0 bar".
    ADD_FAILURE() << "no item " << textP;
}

std::string pdfText(const QString& pathP)
{
    QProcess process;
    // The layout option keeps the columns of a printed row on one text line, which the row checks
    // rely on; the final dash sends the text to standard output.
    process.start("pdftotext", {"-layout", pathP, "-"});
    // EXPECT rather than ASSERT, because googletest's fatal assertions need a function that
    // returns void.
    EXPECT_TRUE(process.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

// The first line of the text that holds partP.
std::string lineWith(const std::string& textP, const std::string& partP)
{
    const std::size_t at = textP.find(partP);
    if (at == std::string::npos) {
        return std::string();
    }
    // On the first line rfind finds no newline and returns npos, which plus 1 wraps to 0, the
    // start of the text. On a last line without a newline the length becomes very large and substr
    // stops at the end.
    const std::size_t begin = textP.rfind('\n', at) + 1;
    return textP.substr(begin, textP.find('\n', at) - begin);
}

// 50 bar of trimix 18/45 left in the cylinder, blended to 200 bar of trimix 21/35 with air, or filled
// continuously with nitrox 32.
class BlendingSheetTest : public ::testing::Test
{
protected:
    // Wanted oxygen and fill helium are not picked: the tests rely on their initial values of 21
    // and 0.
    BlendingSheetTest()
    {
        pick(facade.getLeftoverPressure(), "50");
        pick(facade.getLeftoverO2(), "18");
        pick(facade.getLeftoverHe(), "45");
        pick(facade.getWantedPressure(), "200");
        pick(facade.getWantedHe(), "35");
        pick(facade.getFillO2(), "32");
    }

    // Stands in for the main window, so no worker's completion runs on the worker itself.
    Halvex::TestSupport::FakeMainThread mainThread;
    // The order of the members matters: the manager needs the folder, the facade reference needs
    // the manager, and the sheets take the facade's address. They are destroyed in reverse.
    const Halvex::TestSupport::TempDir folder;
    TdmAppManager appManager{folder.path()};
    IGasMixFacade& facade = appManager.getAppManager().getGasMixFacade();
    TdmPrint print;
    TqrGasMixPartial partial{&facade};
    TqrGasMixContinuous continuous{&facade};
};

} // namespace

TEST_F(BlendingSheetTest, PartialRowHoldsTheStepsAndLeavesANeedlessDropEmpty)
{
    TPrintDataSet& row = print.dsPartialMix;
    TqrGasMixPartial::fillRow(row, facade);
    ASSERT_EQ(row.recordCount(), 1);
    // Helium: 35 % of 200 bar is 70 bar, less the 22.5 bar left, so 47.5 bar is added. Oxygen: 42
    // bar less the 9 bar left is 33 bar, to come from pure oxygen and air. These two fill the
    // remaining 102.5 bar, and with 21 % oxygen in air that makes 88.0 bar of air and 14.5 bar of
    // oxygen. The pressures after each step are 64.5, 112.0 and 200.0 bar.
    const std::pair<const char*, const char*> fields[] = {
        {"fieldStage", "Mix 21/35 : MOD : 53m/1.4 : 62m/1.6"},
        {"fieldLeftoverPressure", "50.0 bar"},
        {"fieldLeftoverO2", "18 %"},
        {"fieldLeftoverHe", "45 %"},
        {"fieldNewMixPressure", "200.0 bar"},
        {"fieldNewMixO2", "21 %"},
        {"fieldNewMixHe", "35 %"},
        {"fieldDropAction", ""},
        {"fieldDropResult", ""},
        {"fieldDropFinal", ""},
        {"fieldFirstGas", "O2"},
        {"fieldFirstResult", "14.5 bar"},
        {"fieldFirstFinal", "64.5 bar"},
        {"fieldSecondGas", "He"},
        {"fieldSecondResult", "47.5 bar"},
        {"fieldSecondFinal", "112.0 bar"},
        {"fieldAirResult", "88.0 bar"},
        {"fieldAirFinal", "200.0 bar"},
        {"fieldTopupGas", "Air"},
    };
    for (const auto& [field, expected] : fields) {
        EXPECT_EQ(row.getField(field), expected) << field;
    }

    // A drop that is shown is printed; a text longer than its field is cut to the field.
    Halvex::SwToolkit::setLanguageStrings({{56, "Druck ablassen auf den Enddruck:"}});
    // The leftover becomes the wanted mix at a higher pressure, so bleeding 50 bar off is the
    // whole job.
    pick(facade.getLeftoverPressure(), "250");
    pick(facade.getLeftoverHe(), "35");
    pick(facade.getLeftoverO2(), "21");
    // The language strings are cleared before the row is filled, yet the German caption is
    // expected below: the drop text is made when the inputs change, not when it is copied.
    Halvex::SwToolkit::setLanguageStrings({});
    TqrGasMixPartial::fillRow(row, facade);
    // The first 20 characters of the caption.
    EXPECT_EQ(row.getField("fieldDropAction"), "Druck ablassen auf d");
    EXPECT_EQ(row.getField("fieldDropResult"), "-50.0 bar");
    EXPECT_EQ(row.getField("fieldDropFinal"), "200.0 bar");
    EXPECT_EQ(row.recordCount(), 1);
}

TEST_F(BlendingSheetTest, ContinuousRowHoldsTheResult)
{
    TPrintDataSet& row = print.dsContinuous;
    TqrGasMixContinuous::fillRow(row, facade);
    // Filled twice on purpose: the second call has to replace the first row, not add to it.
    TqrGasMixContinuous::fillRow(row, facade);
    ASSERT_EQ(row.recordCount(), 1);
    // 150 bar of nitrox 32 on top of the leftover gives 48 + 9 = 57 bar of oxygen in 200 bar, 28.5
    // %, and 22.5 bar of helium, 11.25 %; the sheet shows 28 and 11.
    const std::pair<const char*, const char*> fields[] = {
        {"fieldStage", "Mix 28/11 : MOD : 38m/1.4 : 45m/1.6"},
        {"fieldLeftoverPressure", "50.0 bar"},
        {"fieldLeftoverO2", "18 %"},
        {"fieldLeftoverHe", "45 %"},
        {"fieldWantedPressure", "200.0 bar"},
        {"fieldFillO2", "32 %"},
        {"fieldFillHe", "0 %"},
        {"fieldResultO2", "28 %"},
        {"fieldResultHe", "11 %"},
    };
    for (const auto& [field, expected] : fields) {
        EXPECT_EQ(row.getField(field), expected) << field;
    }
}

// Each run writes the facade's values of that moment into one row of its own table.
TEST_F(BlendingSheetTest, EveryRunLeavesOneRowOfTheValuesOfThatMoment)
{
    // These first runs leave a row in each table, so the later runs show that old rows and the old
    // 200 bar are replaced.
    partial.run();
    continuous.run();
    pick(facade.getWantedPressure(), "220");
    const Halvex::Reports::ReportDocument document = partial.run();
    continuous.run();
    EXPECT_EQ(print.dsPartialMix.recordCount(), 1);
    EXPECT_EQ(print.dsContinuous.recordCount(), 1);
    EXPECT_EQ(print.dsPartialMix.getField("fieldNewMixPressure"), "220.0 bar");
    EXPECT_EQ(print.dsContinuous.getField("fieldWantedPressure"), "220.0 bar");
    ASSERT_EQ(document.pages.size(), 1u);
}

TEST_F(BlendingSheetTest, PartialSheetPdfReadsBackTheSteps)
{
    const QTemporaryDir pdfFolder;
    const QString path = pdfFolder.filePath("partial.pdf");
    ASSERT_TRUE(partial.exportPdf(path));
    const std::string text = pdfText(path);
    EXPECT_NE(text.find("Halvex Fathomix - Gas Mixing Plan"), std::string::npos) << text;
    EXPECT_NE(text.find("Printed: "), std::string::npos);
    EXPECT_NE(text.find("Mix 21/35 : MOD : 53m/1.4 : 62m/1.6"), std::string::npos);
    EXPECT_NE(text.find("Gas Mixing Plan printout generated by Halvex Fathomix"), std::string::npos);
    // Each row on one line: the gas with its pressure, oxygen and helium; each step with its gas, the
    // amount added and the pressure after it.
    const std::vector<std::vector<std::string>> rows = {
        {"Leftover old mix:", "50.0 bar", "18 %", "45 %"}, {"New mix:", "200.0 bar", "21 %", "35 %"},
        {"Add to tank:", "O2", "14.5 bar", "64.5 bar"},    {"Add to tank:", "He", "47.5 bar", "112.0 bar"},
        {"Add to tank:", "Air", "88.0 bar", "200.0 bar"},
    };
    std::size_t from = 0;
    for (const std::vector<std::string>& row : rows) {
        from = text.find(row[0], from);
        // Fatal, since substr would throw if it were given npos as its start.
        ASSERT_NE(from, std::string::npos) << row[0] << " after " << row[1] << "\n" << text;
        const std::string line = text.substr(from, text.find('\n', from) - from);
        std::size_t at = 0;
        for (const std::string& part : row) {
            // Searching on from the last match also checks the order of the columns. Once a part
            // is missing, the parts after it fail too.
            at = line.find(part, at);
            EXPECT_NE(at, std::string::npos) << part << " in \"" << line << "\"";
        }
        // Moves past this line, so that the three rows starting with "Add to tank:" are matched
        // one after the other and not the first one three times.
        from += line.size();
    }
    // With 50 bar left and 200 bar wanted nothing is bled off, so the step must not be printed at
    // all.
    EXPECT_EQ(text.find("Drop pressure"), std::string::npos);
    for (const char* written : {"Result", "Date:", "Analyzer result:", "Analyzer:"}) {
        EXPECT_NE(text.find(written), std::string::npos) << written;
    }
}

TEST_F(BlendingSheetTest, ContinuousSheetPdfInImperialUnits)
{
    // Switches to imperial units after the inputs were picked in bar, so the values already chosen
    // have to be converted: 50 bar is 725.2 psi and 200 bar is 2900.8 psi.
    appManager.getAppManager().getSettings().getUnit().setValue(1);
    const QTemporaryDir pdfFolder;
    const QString path = pdfFolder.filePath("continuous.pdf");
    ASSERT_TRUE(continuous.exportPdf(path));
    const std::string text = pdfText(path);
    // The description's depths are in feet as soon as the unit is switched.
    EXPECT_NE(text.find("Mix 28/11 : MOD : 125ft/1.4 : 148ft/1.6"), std::string::npos) << text;
    const std::string leftover = lineWith(text, "Leftover old mix:");
    EXPECT_NE(leftover.find("725.2 psi"), std::string::npos) << leftover;
    EXPECT_NE(lineWith(text, "End pressure:").find("2900.8 psi"), std::string::npos) << text;
    const std::string fill = lineWith(text, "Fill gas:");
    EXPECT_NE(fill.find("32 %"), std::string::npos) << fill;
    const std::string result = lineWith(text, "Topup mix result:");
    EXPECT_NE(result.find("28 %"), std::string::npos) << result;
    EXPECT_NE(result.find("11 %"), std::string::npos) << result;
}

TEST_F(BlendingSheetTest, NoPrintModuleNoSheet)
{
    TdmPrint* module = dmPrint;
    // The global pointer is put back below before the fixture is torn down; the check between is
    // not fatal, so a failure cannot skip that.
    dmPrint = nullptr;
    EXPECT_FALSE(partial.exportPdf(QTemporaryDir().filePath("none.pdf")));
    dmPrint = module;
}
