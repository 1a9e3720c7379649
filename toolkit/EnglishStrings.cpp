/*
 * Supplies the English texts as one read-only table from number to text, built once and shared by
 * all callers. Some texts carry placeholders such as {0} and {1}, which this table returns
 * unfilled.
 */
#include "toolkit/EnglishStrings.h"

namespace Halvex::SwToolkit {

// Every translation keeps these numbers; add new texts under new numbers.
const std::map<int, std::string_view>& englishStrings()
{
    // Built at the first call, so other static objects can use it during their own initialisation.
    // The views point at string literals, which last as long as the program. A number entered
    // twice raises no error: the map keeps the first text and drops the second, so check that a
    // new number is unused.
    static const std::map<int, std::string_view> table{
        {1, "Dive time (min)"},
        {2, "Depth"},
        {3, "warning_.rtf"},
        {11, "Primary"},
        {12, "Secondary"},
        {13, "Off"},
        {14, "Travel"},
        {15, "Bottom"},
        {16, "Deco"},
        {17, "No device"},
        {18, "Transfer"},
        {19, "Searching device..."},
        {20, "Reading data..."},
        {21, "Writing data..."},
        {22, "Verifying data..."},
        {23, "Transfer completed successfully!"},
        {24, "Transfer failed! Please try again."},
        {25, "Device"},
        {26, "Ascent"},
        {27, "Mix"},
        {28, "Pressure low"},
        {29, "Gas changed"},
        {30, "Out of bounds"},
        {31, "Deep stop"},
        {32, "OTU"},
        {33, "CNS"},
        {34, "PO2"},
        {35, "END"},
        {45, "Failed to open"},
        {46, "Failed to save"},
        {47, "Halvex Fathomix files"},
        {48, "Do you want to save changes before closing?"},
        {49, "Untitled"},
        {50, "Dive"},
        {51, "Add O2:"},
        {52, "Add He:"},
        {53, "Drop pressure (final):"},
        {55, "None"},
        {56, "Drop pressure:"},
        {57, "ICD warning"},
        {58, "ICD alarm"},
        {59, "Air"},
        {60, "Custom top up mix"},
        {61, "EAN"},
        {62, "Add air:"},
        {63, "Add EAN {0}:"},
        {64, "Add Trimix {0}/{1}:"},
        {65, "Not possible to mix"},
        {66, "Trimix"},
        {67, "FathomixHelp.chm"},
        {2250, "The dive is no longer in the logbook. Nothing was imported."},
        {2251, "The logbook could not be read. Nothing was imported."},
        {2252, "The tissue state recorded with this dive is incomplete or out of range. The dive profile was "
               "imported; the next dive is planned from the tissue state at the end of this dive's plan."},
    };
    // The numbers have gaps, so look one up with find() or be ready for at() to throw.
    return table;
}

} // namespace Halvex::SwToolkit
