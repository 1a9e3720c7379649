#pragma once

#include "ui/report/ReportPage.h"

#include <algorithm>
#include <string>
#include <vector>

// What a printed slate lacks of its column headings: on every page each heading, bold, above the rows
// printed there (known by their runtimes). Each fault names the page, counted from 1, and the heading.
inline std::vector<std::string> missingHeadings(const Halvex::Reports::ReportDocument& documentP,
                                                const std::vector<std::string>& headingsP,
                                                const std::vector<std::string>& runtimesP)
{
    std::vector<std::string> faults;
    for (std::size_t p = 0; p < documentP.pages.size(); ++p) {
        const std::vector<Halvex::Reports::ReportText>& texts = documentP.pages[p].texts;
        const std::string page = "page " + std::to_string(p + 1) + ": ";
        for (const std::string& heading : headingsP) {
            const auto shown = std::find_if(texts.begin(), texts.end(), [&heading](const auto& textP) {
                return textP.text == heading && textP.font.bold;
            });
            if (shown == texts.end()) {
                faults.push_back(page + "no heading \"" + heading + "\"");
                continue;
            }
            for (const Halvex::Reports::ReportText& text : texts) {
                const bool row = !text.font.bold &&
                                 std::find(runtimesP.begin(), runtimesP.end(), text.text) != runtimesP.end();
                if (row && text.y < shown->y + shown->height) {
                    faults.push_back(page + "\"" + heading + "\" not above the row of " + text.text);
                    break;
                }
            }
        }
    }
    return faults;
}
