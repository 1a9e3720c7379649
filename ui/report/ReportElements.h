#pragma once

#include "ui/report/ReportPage.h"

#include <string>

namespace Halvex::Reports {

// Pieces that every printout draws the same way.

// A left-aligned black text in its box.
ReportText reportText(double xP, double yP, double widthP, double heightP, std::string textP,
                      double pointsP = 10.0, bool boldP = false);

// The footer band whose top is topP: the footer text at the left, the program's logo at the right edge.
void addLogoFooter(ReportPage& pageP, double widthP, double topP, const std::string& textP);

} // namespace Halvex::Reports
