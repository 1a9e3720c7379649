#pragma once

#include "ui/report/ReportPage.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Halvex::Reports {

// The dive slate's two tables: one header record and one record per profile-table row, every text cut
// to the size of its field.
struct SlateHeader
{
    std::string reportType; // 100 characters
    std::string header;     // 100
    std::string lostGases;  // 200

    bool operator==(const SlateHeader& otherP) const = default;
};

struct SlateRow
{
    std::string runtime; // 20 characters
    std::string depth;   // 20
    std::string mixture; // 20
    std::string notes;   // 50

    bool operator==(const SlateRow& otherP) const = default;
};

// The header of the plan as shown, or of the backup plan with the names of its lost gases.
SlateHeader makeSlateHeader(bool lostDecoP, const std::string& lostGasesP);
SlateRow makeSlateRow(const std::string& runtimeP, const std::string& depthP, const std::string& mixtureP,
                      const std::string& notesP);

// The first charactersP characters of a UTF-8 text; a character is never split.
std::string cutToField(const std::string& textP, std::size_t charactersP);

// The slate on A4 pages: the header with the print date, the report type and the lost gases once, on the
// first page; the rows below it, continued on as many pages as they need, under the column captions on
// every page; the footer at the bottom of every page. No rows still give one page with the header and the
// captions.
ReportDocument layoutSlate(const SlateHeader& headerP, const std::string& printDateP,
                           const std::vector<SlateRow>& rowsP);

} // namespace Halvex::Reports
