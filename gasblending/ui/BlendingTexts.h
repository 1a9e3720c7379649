/*
 * Names the text numbers as a plain enum over int, so a constant converts to int without a cast.
 * Each value is written out, so a constant put in between does not shift the ones after it.
 */
#pragma once

// The numbers of the blending page's, frames' and sheets' texts.
namespace BlendingTexts {

enum : int
{
    SELECT_MIX = 1900,
    PARTIAL_PRESSURE = 1901,
    CONTINUOUS_FLOW = 1902,
    LEFTOVER_OLD_MIX = 1903,
    O2_PERCENT = 1904,
    HE_PERCENT = 1905,
    NEW_MIX = 1906,
    TOP_UP = 1907,
    ADD_FIRST = 1908,
    USE_THIS_GAS = 1909,
    PRINT = 1910,
    END_PRESSURE = 1911,
    FILL_GAS = 1912,
    TOPUP_MIX_RESULT = 1913,
    SHEET_TITLE = 1950,
    PRINTED = 1951,
    MIXING = 1952,
    PRESSURE = 1953,
    GAS = 1954,
    ADD = 1955,
    FINAL_PRESSURE = 1956,
    ADD_TO_TANK = 1957,
    RESULT = 1958,
    DATE = 1959,
    ANALYZER_RESULT = 1960,
    ANALYZER = 1961,
    SHEET_FOOTER = 1962
};

} // namespace BlendingTexts
