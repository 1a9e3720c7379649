/*
 * Lays out the two printed blending sheets, one for a partial fill and one for a continuous fill,
 * as one-page report documents. Each layout function builds a Sheet, which sets up the page with
 * title, print date and footer, then places captions from the string resources and values read by
 * field name from the data set row. All positions are absolute offsets from the top of the band
 * under the title, so nothing moves down when a text grows. The finished document is moved out at
 * the end.
 */
#include "gasblending/ui/BlendingSheetLayout.h"

#include "toolkit/ResourceStrings.h"
#include "toolkit/TextIds.h"
#include "ui/report/ReportElements.h"
#include "ui/report/TPrintDataSet.h"

namespace Halvex::Reports {

namespace {

using SwToolkit::loadString;

// Design units inside the margins.
const double TITLE_BAND = 145.0;
// Height kept for the detail rows of the partial sheet. The last fill step starts 384 below the
// band's top and is 20 high, so it ends at 404, just inside. Another step of 24 would run past it.
const double PARTIAL_DETAIL_BAND = 408.0;
const double FOOTER_BAND = 48.0;
const double ROW = 20.0;
const double BAR_WIDTH = 697.0;
const double BAR_HEIGHT = 24.0;
// The rule ends at 24 + 673 = 697, the same number as BAR_WIDTH, so the two are best changed
// together.
const double RULE_LEFT = 24.0;
const double RULE_LENGTH = 673.0;
const double WRITING_LEFT = 192.0;
// Left edges of the four columns; the first holds the row captions.
const double COLUMNS[] = {24.0, 192.0, 384.0, 560.0};
// Right edges of the right-aligned value boxes of the partial sheet, under their headings: pressures;
// O2 and He; amounts and final pressures.
const double PRESSURE_RIGHT = 300.0;
const double O2_RIGHT = 430.0;
const double HE_RIGHT = 622.0;
const double AMOUNT_RIGHT = 428.0;
const double FINAL_RIGHT = 620.0;
const double VALUE_WIDTH = 100.0;

const int BLACK = 0x000000;
const int SILVER = 0xC0C0C0;

ReportText text(double xP, double yP, double widthP, std::string textP, bool boldP = false,
                TextAlign alignP = TextAlign::LEFT)
{
    ReportText result = reportText(xP, yP, widthP, ROW, std::move(textP), 10.0, boldP);
    result.align = alignP;
    return result;
}

// A value right-aligned in its box, which ends at rightP.
ReportText value(double rightP, double yP, std::string textP)
{
    // The caller names the right edge and the left one follows: for PRESSURE_RIGHT the box runs
    // from 200 to 300.
    return text(rightP - VALUE_WIDTH, yP, VALUE_WIDTH, std::move(textP), false, TextAlign::RIGHT);
}

class Sheet
{
public:
    explicit Sheet(const std::string& printDateP)
    {
        m_document.title = loadString(TextId::SHEET_TITLE);
        m_width = m_document.contentWidth();
        // The page has to exist before the first add, because page() takes the back of the list,
        // which is undefined on an empty one.
        m_document.pages.emplace_back();
        ReportText title = text(0.0, 0.0, m_width, loadString(TextId::SHEET_TITLE));
        title.font.points = 20.0;
        // The default box is one ROW of 20 high, meant for 10 points. The title at 20 points gets
        // 40, which ends above the print date at 48.
        title.height = 40.0;
        add(title);
        add(text(20.0, 48.0, m_width - 20.0, loadString(TextId::SHEET_PRINTED) + " " + printDateP));
        addLogoFooter(page(), m_width, m_document.contentHeight() - FOOTER_BAND,
                      loadString(TextId::SHEET_FOOTER));
    }

    double width() const { return m_width; }
    // Moves the document out, so the sheet must not be added to afterwards.
    ReportDocument take() { return std::move(m_document); }

    void add(ReportText textP) { page().texts.push_back(std::move(textP)); }

    // A silver bar across the band with a caption in 12 points.
    void bar(double yP, int captionP)
    {
        ReportBox box;
        box.y = yP;
        box.width = BAR_WIDTH;
        box.height = BAR_HEIGHT;
        box.fillColor = SILVER;
        page().boxes.push_back(box);
        ReportText caption = text(24.0, yP + 2.0, 160.0, loadString(captionP), true);
        caption.font.points = 12.0;
        add(caption);
    }

    void rule(double yP)
    {
        page().lines.push_back(ReportLine{RULE_LEFT, yP, RULE_LEFT + RULE_LENGTH, yP, 1.0, BLACK});
    }

    // Three bold headings over the columns from the second on.
    void headings(double yP, int secondP, int thirdP, int fourthP)
    {
        // Each box reaches to the start of the next column, here 192 units wide and then 176; the
        // last takes what remains of the content width.
        add(text(COLUMNS[1], yP, COLUMNS[2] - COLUMNS[1], loadString(secondP), true));
        add(text(COLUMNS[2], yP, COLUMNS[3] - COLUMNS[2], loadString(thirdP), true));
        add(text(COLUMNS[3], yP, m_width - COLUMNS[3], loadString(fourthP), true));
    }

    // Where the blender writes by hand: the fill date, the analyzer's reading and who analysed. A long
    // caption runs on over the start of its line, which lies below it.
    void writingLines(double firstP)
    {
        const int captions[] = {TextId::DATE, TextId::ANALYZER_RESULT, TextId::ANALYZER};
        for (int i = 0; i < 3; ++i) {
            // Lines are 48 apart and each rule lies 25 below the top of its caption, so it clears
            // the 20 high text by 5.
            const double y = firstP + 48.0 * i;
            add(text(24.0, y, m_width - 24.0, loadString(captions[i]), true));
            page().lines.push_back(ReportLine{WRITING_LEFT, y + 25.0, m_width, y + 25.0, 1.0, BLACK});
        }
    }

private:
    ReportPage& page() { return m_document.pages.back(); }

    ReportDocument m_document;
    double m_width = 0.0;
};

} // namespace

ReportDocument layoutPartialSheet(const TPrintDataSet& rowP, const std::string& printDateP)
{
    const auto field = [&rowP](const char* nameP) { return rowP.getField(nameP); };
    Sheet sheet(printDateP);
    const double top = TITLE_BAND;
    sheet.bar(top, TextId::MIXING);
    sheet.add(text(COLUMNS[1], top + 2.0, sheet.width() - COLUMNS[1], field("fieldStage")));

    sheet.headings(top + 96.0, TextId::SHEET_PRESSURE, TextId::O2_PERCENT, TextId::HE_PERCENT);
    sheet.rule(top + 120.0);
    const struct
    {
        int caption;
        const char* pressure;
        const char* o2;
        const char* he;
    } gases[] = {{TextId::LEFTOVER_OLD_MIX, "fieldLeftoverPressure", "fieldLeftoverO2", "fieldLeftoverHe"},
                 {TextId::NEW_MIX, "fieldNewMixPressure", "fieldNewMixO2", "fieldNewMixHe"}};
    double y = top + 144.0;
    for (const auto& gas : gases) {
        sheet.add(text(24.0, y, COLUMNS[1] - 24.0, loadString(gas.caption)));
        sheet.add(value(PRESSURE_RIGHT, y, field(gas.pressure)));
        sheet.add(value(O2_RIGHT, y, field(gas.o2)));
        sheet.add(value(HE_RIGHT, y, field(gas.he)));
        // Advances after drawing, so the rows stand at 144 and 168 below the top. The fill steps
        // further down advance before drawing instead.
        y += 24.0;
    }

    sheet.headings(top + 264.0, TextId::SHEET_GAS, TextId::SHEET_ADD, TextId::FINAL_PRESSURE);
    sheet.rule(top + 288.0);
    y = top + 312.0;
    // The action text has no gas beside it, so it runs over the first two columns, from 24 to 328,
    // where the amount box begins.
    sheet.add(text(24.0, y, AMOUNT_RIGHT - VALUE_WIDTH - 24.0, field("fieldDropAction")));
    sheet.add(value(AMOUNT_RIGHT, y, field("fieldDropResult")));
    sheet.add(value(FINAL_RIGHT, y, field("fieldDropFinal")));
    const struct
    {
        const char* gas;
        const char* result;
        const char* final;
    } steps[] = {{"fieldFirstGas", "fieldFirstResult", "fieldFirstFinal"},
                 {"fieldSecondGas", "fieldSecondResult", "fieldSecondFinal"},
                 {"fieldTopupGas", "fieldAirResult", "fieldAirFinal"}};
    for (const auto& step : steps) {
        // Stepping first keeps the drop row at 312 free; the three steps follow at 336, 360 and
        // 384.
        y += 24.0;
        sheet.add(text(24.0, y, COLUMNS[1] - 24.0, loadString(TextId::ADD_TO_TANK)));
        sheet.add(text(COLUMNS[1], y, AMOUNT_RIGHT - VALUE_WIDTH - COLUMNS[1], field(step.gas)));
        sheet.add(value(AMOUNT_RIGHT, y, field(step.result)));
        sheet.add(value(FINAL_RIGHT, y, field(step.final)));
    }

    const double summary = top + PARTIAL_DETAIL_BAND;
    sheet.bar(summary + 72.0, TextId::RESULT);
    sheet.writingLines(summary + 143.0);
    return sheet.take();
}

ReportDocument layoutContinuousSheet(const TPrintDataSet& rowP, const std::string& printDateP)
{
    const auto field = [&rowP](const char* nameP) { return rowP.getField(nameP); };
    Sheet sheet(printDateP);
    const double top = TITLE_BAND;
    // The width between the last two columns, 176, serves all three value columns. Values here are
    // left-aligned under their headings, unlike the right-aligned boxes of the partial sheet.
    const double columnWidth = COLUMNS[3] - COLUMNS[2];
    sheet.bar(top, TextId::MIXING);
    sheet.add(text(COLUMNS[1], top + 2.0, sheet.width() - COLUMNS[1], field("fieldStage")));

    sheet.headings(top + 96.0, TextId::SHEET_PRESSURE, TextId::O2_PERCENT, TextId::HE_PERCENT);
    sheet.rule(top + 120.0);
    sheet.add(text(24.0, top + 144.0, COLUMNS[1] - 24.0, loadString(TextId::LEFTOVER_OLD_MIX)));
    sheet.add(text(COLUMNS[1], top + 144.0, columnWidth, field("fieldLeftoverPressure")));
    sheet.add(text(COLUMNS[2], top + 144.0, columnWidth, field("fieldLeftoverO2")));
    sheet.add(text(COLUMNS[3], top + 144.0, columnWidth, field("fieldLeftoverHe")));
    sheet.rule(top + 192.0);
    sheet.add(text(24.0, top + 216.0, COLUMNS[1] - 24.0, loadString(TextId::END_PRESSURE)));
    // The end pressure has no gas shares, so the oxygen and helium columns stay empty in this row.
    sheet.add(text(COLUMNS[1], top + 216.0, columnWidth, field("fieldWantedPressure")));
    sheet.rule(top + 264.0);
    sheet.add(text(24.0, top + 288.0, COLUMNS[1] - 24.0, loadString(TextId::FILL_GAS)));
    // The fill gas and the resulting mix have shares but no pressure, so their values start in the
    // third column, under the oxygen heading.
    sheet.add(text(COLUMNS[2], top + 288.0, columnWidth, field("fieldFillO2")));
    sheet.add(text(COLUMNS[3], top + 288.0, columnWidth, field("fieldFillHe")));
    sheet.rule(top + 336.0);
    sheet.add(text(24.0, top + 360.0, COLUMNS[1] - 24.0, loadString(TextId::TOPUP_MIX_RESULT)));
    sheet.add(text(COLUMNS[2], top + 360.0, columnWidth, field("fieldResultO2")));
    sheet.add(text(COLUMNS[3], top + 360.0, columnWidth, field("fieldResultHe")));

    sheet.bar(top + 480.0, TextId::RESULT);
    sheet.writingLines(top + 551.0);
    return sheet.take();
}

} // namespace Halvex::Reports
