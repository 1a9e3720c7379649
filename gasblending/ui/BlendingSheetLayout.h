#pragma once

#include "ui/report/ReportPage.h"

#include <string>

class TPrintDataSet;

namespace Halvex::Reports {

// The two blending sheets on one A4 page each, from the current row of their print table
// (dsPartialMix, dsContinuous): a title with the print date, the leftover and wanted or fill gas, the
// filling steps or the continuous-flow result, and lines on which the blender writes the date, the
// analyzer's reading and his name. The footer sits at the bottom of the page.
ReportDocument layoutPartialSheet(const TPrintDataSet& rowP, const std::string& printDateP);
ReportDocument layoutContinuousSheet(const TPrintDataSet& rowP, const std::string& printDateP);

} // namespace Halvex::Reports
