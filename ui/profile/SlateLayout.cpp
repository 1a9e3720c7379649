/*
 * Turns the header record and the profile rows into a ReportDocument of positioned texts, lines
 * and boxes. The make functions cut every text to its field; layoutSlate then fills page after
 * page from top to bottom, with the next free position in y. The helpers append to the page they
 * are given and keep no state, so positions depend only on the constants and the page's content
 * size.
 */
#include "ui/profile/SlateLayout.h"

#include "toolkit/ResourceStrings.h"
#include "toolkit/TextIds.h"
#include "ui/report/ReportElements.h"

namespace Halvex::Reports {

namespace {

// Design units inside the margins.
const double HEADER_BAND = 289.0;
// The column headings and their rule, at the foot of the header and at the top of every further page.
const double HEADINGS_TOP = 240.0;
// 289 - 240 = 49 units. layoutSlate starts the rows of further pages at 49, so the gap between
// headings and rows is the same as on the first page.
const double HEADINGS_BAND = HEADER_BAND - HEADINGS_TOP;
const double HEADINGS_RULE = 24.0;
const double ROW_BAND = 24.0;
const double FOOTER_BAND = 54.0;
const double TEXT_HEIGHT = 20.0;
const double COLUMNS[] = {24.0, 192.0, 384.0, 576.0};
const double RULE_LENGTH = 673.0;

const int BLACK = 0x000000;
const int SILVER = 0xC0C0C0;

// Four texts in the four columns; the last one reaches to the right edge.
void addColumns(ReportPage& pageP, double yP, double widthP, const std::string (&textsP)[4], bool boldP)
{
    for (int i = 0; i < 4; ++i) {
        // A column ends where the next one begins: the first is 192 - 24 = 168 wide, the last
        // widthP - 576.
        const double right = i < 3 ? COLUMNS[i + 1] : widthP;
        pageP.texts.push_back(
            reportText(COLUMNS[i], yP, right - COLUMNS[i], TEXT_HEIGHT, textsP[i], 10.0, boldP));
    }
}

void addHeader(ReportPage& pageP, double widthP, const SlateHeader& headerP, const std::string& printDateP)
{
    pageP.texts.push_back(reportText(0.0, 0.0, widthP, 40.0, headerP.header, 20.0));
    pageP.texts.push_back(reportText(20.0, 48.0, widthP - 20.0, TEXT_HEIGHT,
                                     SwToolkit::loadString(TextId::SLATE_PRINTED) + " " + printDateP, 10.0));
    ReportBox bar;
    bar.x = 0.0;
    bar.y = 144.0;
    bar.width = 697.0;
    bar.height = 24.0;
    bar.fillColor = SILVER;
    pageP.boxes.push_back(bar);
    pageP.texts.push_back(reportText(24.0, 146.0, widthP - 24.0, 20.0, headerP.reportType, 12.0, true));
    ReportText lost = reportText(24.0, 192.0, RULE_LENGTH, 49.0, headerP.lostGases, 10.0);
    lost.wordWrap = true;
    pageP.texts.push_back(lost);
}

// The bold column headings over a rule, from topP down.
void addHeadings(ReportPage& pageP, double widthP, double topP)
{
    const std::string captions[4] = {
        SwToolkit::loadString(TextId::RUNTIME), SwToolkit::loadString(TextId::PROFILE_DEPTH),
        SwToolkit::loadString(TextId::PROFILE_GAS), SwToolkit::loadString(TextId::NOTES)};
    addColumns(pageP, topP, widthP, captions, true);
    const double rule = topP + HEADINGS_RULE;
    pageP.lines.push_back(ReportLine{24.0, rule, 24.0 + RULE_LENGTH, rule, 1.0, BLACK});
}

} // namespace

std::string cutToField(const std::string& textP, std::size_t charactersP)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < textP.size(); ++i) {
        // A byte 10xxxxxx continues the character before it.
        if ((static_cast<unsigned char>(textP[i]) & 0xC0) != 0x80) {
            // Tested only where a character starts, so the cut never falls inside one. With a
            // limit of 2, the bytes C3 A9 32 30 count 1 at C3, skip A9, count 2 at 32 and are cut
            // at 30, which leaves the first three bytes.
            if (characters == charactersP) {
                return textP.substr(0, i);
            }
            ++characters;
        }
    }
    return textP;
}

SlateHeader makeSlateHeader(bool lostDecoP, const std::string& lostGasesP)
{
    SlateHeader header;
    if (lostDecoP) {
        header.header = SwToolkit::loadString(TextId::LOST_DECO_HEADER);
        header.reportType = SwToolkit::loadString(TextId::BACKUP_PROFILE);
        header.lostGases = SwToolkit::loadString(TextId::LOST_GASES) + " " + lostGasesP;
    } else {
        header.header = SwToolkit::loadString(TextId::DIVE_PLAN_HEADER);
        header.reportType = SwToolkit::loadString(TextId::DIVE_PROFILE);
    }
    header.header = cutToField(header.header, 100);
    header.reportType = cutToField(header.reportType, 100);
    // Cut after the caption is joined on, so the caption and the space count towards the 200
    // characters. Without lost deco gases the text is still empty here.
    header.lostGases = cutToField(header.lostGases, 200);
    return header;
}

SlateRow makeSlateRow(const std::string& runtimeP, const std::string& depthP, const std::string& mixtureP,
                      const std::string& notesP)
{
    return SlateRow{cutToField(runtimeP, 20), cutToField(depthP, 20), cutToField(mixtureP, 20),
                    cutToField(notesP, 50)};
}

ReportDocument layoutSlate(const SlateHeader& headerP, const std::string& printDateP,
                           const std::vector<SlateRow>& rowsP)
{
    ReportDocument document;
    document.title = headerP.header;
    const double width = document.contentWidth();
    const double footerTop = document.contentHeight() - FOOTER_BAND;

    document.pages.emplace_back();
    addHeader(document.pages.back(), width, headerP, printDateP);
    addHeadings(document.pages.back(), width, HEADINGS_TOP);
    double y = HEADER_BAND;
    for (const SlateRow& row : rowsP) {
        // A row that would reach into the footer opens a new page. With footerTop at 400, a row at
        // y = 376 fits, since 376 + 24 is not greater than 400; one at 377 does not. The old page
        // gets its footer first, because back() means the new page after emplace_back.
        if (y + ROW_BAND > footerTop) {
            addLogoFooter(document.pages.back(), width, footerTop,
                          SwToolkit::loadString(TextId::SLATE_FOOTER));
            document.pages.emplace_back();
            addHeadings(document.pages.back(), width, 0.0);
            y = HEADINGS_BAND;
        }
        const std::string texts[4] = {row.runtime, row.depth, row.mixture, row.notes};
        addColumns(document.pages.back(), y + 2.0, width, texts, false);
        y += ROW_BAND;
    }
    // The loop gives a footer only to the pages it leaves, so the last page, or the only one, gets
    // its footer here.
    addLogoFooter(document.pages.back(), width, footerTop, SwToolkit::loadString(TextId::SLATE_FOOTER));
    return document;
}

} // namespace Halvex::Reports
