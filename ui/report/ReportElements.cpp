/*
 * Builds report texts and appends a footer's two texts and logo box to a page's lists, to be drawn
 * later by whatever paints the page.
 */
#include "ui/report/ReportElements.h"

namespace Halvex::Reports {

namespace {

const double TEXT_HEIGHT = 20.0;
const double LOGO_WIDTH = 120.0;
const double LOGO_HEIGHT = 40.0;

const int WHITE = 0xFFFFFF;
const int LOGO_BLUE = 0xC56A31;

} // namespace

ReportText reportText(double xP, double yP, double widthP, double heightP, std::string textP, double pointsP,
                      bool boldP)
{
    ReportText result;
    result.x = xP;
    result.y = yP;
    result.width = widthP;
    result.height = heightP;
    result.text = std::move(textP);
    result.font.points = pointsP;
    result.font.bold = boldP;
    return result;
}

void addLogoFooter(ReportPage& pageP, double widthP, double topP, const std::string& textP)
{
    // The text ends where the logo begins: at widthP 700 it is 580 wide and the logo starts at x
    // 580.
    pageP.texts.push_back(reportText(0.0, topP + 32.0, widthP - LOGO_WIDTH, TEXT_HEIGHT, textP));
    ReportBox logo;
    logo.x = widthP - LOGO_WIDTH;
    logo.y = topP + 8.0;
    logo.width = LOGO_WIDTH;
    logo.height = LOGO_HEIGHT;
    logo.fillColor = LOGO_BLUE;
    logo.cornerRadius = 6.0;
    pageP.boxes.push_back(logo);
    // Takes the logo's own box, so the name is centred in it; texts are painted after boxes, so it
    // shows on top.
    ReportText name = reportText(logo.x, logo.y, LOGO_WIDTH, LOGO_HEIGHT, "Fathomix", 14.0, true);
    name.align = TextAlign::CENTER;
    name.color = WHITE;
    pageP.texts.push_back(name);
}

} // namespace Halvex::Reports
