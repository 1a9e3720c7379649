#pragma once

#include <string>
#include <vector>

namespace Halvex::Reports {

// A printout as what is drawn on each of its pages. Positions and sizes are design units: pixels of a
// page at 96 per inch (an A4 page is 794 by 1123), measured from the top left corner of the printable
// area inside the margins. Layout functions build these without a window or a printer; one renderer
// (ReportRenderer.h) paints them on the print preview, the printer and into PDF alike.
//
// Colours are 0x00BBGGRR like everywhere else in the program; NO_COLOR leaves a fill or a border out.

constexpr double DESIGN_UNITS_PER_INCH = 96.0;
constexpr int NO_COLOR = -1;

enum class TextAlign
{
    LEFT,
    CENTER,
    RIGHT
};

struct ReportFont
{
    std::string family = "Arial";
    double points = 10.0;
    bool bold = false;

    bool operator==(const ReportFont& otherP) const = default;
};

// A text in its box: it is clipped to the box, and wraps at word boundaries when asked to. One line is
// vertically centred in the box.
struct ReportText
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    std::string text; // UTF-8
    ReportFont font;
    TextAlign align = TextAlign::LEFT;
    bool wordWrap = false;
    int color = 0x000000;

    bool operator==(const ReportText& otherP) const = default;
};

struct ReportLine
{
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    double width = 1.0;
    int color = 0x000000;

    bool operator==(const ReportLine& otherP) const = default;
};

struct ReportBox
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    int fillColor = 0xC0C0C0;
    int borderColor = NO_COLOR;
    double borderWidth = 1.0;
    double cornerRadius = 0.0;

    bool operator==(const ReportBox& otherP) const = default;
};

// Painted in this order: boxes, then lines, then texts on top.
struct ReportPage
{
    std::vector<ReportBox> boxes;
    std::vector<ReportLine> lines;
    std::vector<ReportText> texts;

    bool operator==(const ReportPage& otherP) const = default;
};

// Paper and margins in millimetres; the design units of the pages measure what lies inside the margins.
struct ReportDocument
{
    std::string title; // for the print job and the PDF's properties
    double pageWidthMm = 210.0;
    double pageHeightMm = 297.0;
    double marginLeftMm = 12.7;
    double marginTopMm = 12.7;
    double marginRightMm = 12.7;
    double marginBottomMm = 12.7;
    std::vector<ReportPage> pages;

    // The printable area in design units.
    double contentWidth() const { return toDesignUnits(pageWidthMm - marginLeftMm - marginRightMm); }
    double contentHeight() const { return toDesignUnits(pageHeightMm - marginTopMm - marginBottomMm); }

    static double toDesignUnits(double millimetresP) { return millimetresP / 25.4 * DESIGN_UNITS_PER_INCH; }
};

} // namespace Halvex::Reports
