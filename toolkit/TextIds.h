/*
 * Gives the program's texts their keys as compile-time integers; the texts themselves are held
 * elsewhere. The groups follow the page or task a text belongs to, while the numbers run in blocks
 * with gaps, so neighbours in the list are not always neighbours by number. Each constant has a
 * number of its own, but the compiler accepts a second name with the same number silently, so a
 * new one has to be checked against the whole list. Renumbering a name also compiles without
 * complaint, yet pairs it with another text or with none.
 */
#pragma once

// The numbers of the program's texts, one name each. The built-in English table (EnglishStrings.cpp)
// and every language module hold a text under each number, so a number keeps its meaning for good:
// a new text gets a new number. A text that serves two purposes under one number gets a second name
// written as the first (`= NAME`), with a comment that says why.
namespace Halvex::TextId {

// Chart axes and the disclaimer's file.
inline constexpr int DIVE_TIME_MINUTES = 1;
inline constexpr int DEPTH = 2;
// Stands for a file rather than for words on the screen. As it goes through the text tables, each
// language can have its own, as with HELP_FILE (67).
inline constexpr int WARNING_FILE = 3;

// Gas states and cylinder types.
inline constexpr int PRIMARY = 11;
inline constexpr int SECONDARY = 12;
inline constexpr int OFF = 13;
// The cylinder types, 14 to 16, follow straight on the gas states, 11 to 13, and 17 is taken as
// well. A further state or type therefore gets a number away from its run, and code must not test
// for either by a range that is expected to grow.
inline constexpr int TRAVEL = 14;
inline constexpr int BOTTOM = 15;
inline constexpr int DECO = 16;

// The dive computer's status and the name of its gases.
inline constexpr int NO_DEVICE = 17;
inline constexpr int TRANSFER = 18;
inline constexpr int SEARCHING_DEVICE = 19;
inline constexpr int READING_DATA = 20;
inline constexpr int WRITING_DATA = 21;
inline constexpr int VERIFYING_DATA = 22;
inline constexpr int TRANSFER_SUCCEEDED = 23;
inline constexpr int TRANSFER_FAILED = 24;
inline constexpr int DEVICE = 25;

// Alarms and events of the profile, and the name of a mixture.
inline constexpr int ASCENT = 26;
// The name of a mixture, not an event, though its number lies among them: a range test from ASCENT
// (26) to END (35) would take it in.
inline constexpr int MIX = 27;
inline constexpr int PRESSURE_LOW = 28;
inline constexpr int GAS_CHANGED = 29;
inline constexpr int OUT_OF_BOUNDS = 30;
inline constexpr int DEEP_STOP = 31;
inline constexpr int OTU = 32;
inline constexpr int CNS = 33;
inline constexpr int PO2 = 34;
inline constexpr int END = 35;
// The two ICD numbers lie outside the run 26 to 35 and between the blending texts 56 and 59, so
// alarms cannot be picked out by one range of numbers.
inline constexpr int ICD_WARNING = 57;
inline constexpr int ICD_ALARM = 58;

// Opening and saving plans.
inline constexpr int FAILED_TO_OPEN = 45;
// Says only that saving failed; the reasons have texts of their own, from FILE_MISSING (2300) to
// FILE_NOT_WRITTEN (2309).
inline constexpr int FAILED_TO_SAVE = 46;
inline constexpr int FATHOMIX_FILES = 47;
inline constexpr int SAVE_CHANGES = 48;
inline constexpr int UNTITLED = 49;
inline constexpr int DIVE = 50;

// Gas blending: what to add, and the names of the gases.
inline constexpr int ADD_O2 = 51;
inline constexpr int ADD_HE = 52;
inline constexpr int DROP_PRESSURE_FINAL = 53;
// The number before this one, 54, has no name here. A gap does not prove that a number was never
// used, and a used number keeps its meaning, so new texts are better placed after the end of a
// block.
inline constexpr int NONE = 55;
inline constexpr int DROP_PRESSURE = 56;
// The step from 56 to 59 is no gap: 57 and 58 are ICD_WARNING and ICD_ALARM, listed with the
// alarms.
inline constexpr int AIR = 59;
inline constexpr int CUSTOM_TOP_UP_MIX = 60;
inline constexpr int EAN = 61;
inline constexpr int ADD_AIR = 62;
inline constexpr int ADD_EAN = 63;
inline constexpr int ADD_TRIMIX = 64;
inline constexpr int NOT_POSSIBLE_TO_MIX = 65;
inline constexpr int TRIMIX = 66;
// Stands here by its number only; it is neither a gas nor a blending step. The next named number
// is 1000.
inline constexpr int HELP_FILE = 67;

// Start-up, disclaimer, main window, navigation.
inline constexpr int MENU_IMPORT_LAST_DIVE = 1000;
inline constexpr int MENU_DEPTH_PLAN = 1001;
inline constexpr int MENU_GAS_PLAN = 1002;
inline constexpr int MENU_BACKUP_PLANS = 1003;
inline constexpr int MENU_GAS_MIXING = 1004;
inline constexpr int MENU_TRANSFER = 1005;
inline constexpr int MENU_DIVE_SERIES = 1006;
inline constexpr int DISPLAY_CAPTION = 1007;
inline constexpr int TISSUE_CAPTION = 1008;
inline constexpr int DIVE_PROPERTIES_CAPTION = 1009;
// A command's hint and its menu item are separate texts at no fixed distance: new has 1010 and
// 1019, print 1013 and 1023, configuration 1014 and 1028. Neither number can be computed from the
// other.
inline constexpr int HINT_NEW = 1010;
inline constexpr int HINT_OPEN = 1011;
inline constexpr int HINT_SAVE = 1012;
inline constexpr int HINT_PRINT = 1013;
inline constexpr int HINT_CONFIGURATION = 1014;
inline constexpr int HINT_HELP = 1015;
inline constexpr int HINT_UNDO = 1016;
inline constexpr int HINT_REDO = 1017;
inline constexpr int MENU_FILE = 1018;
inline constexpr int ITEM_NEW = 1019;
inline constexpr int ITEM_OPEN = 1020;
inline constexpr int ITEM_SAVE = 1021;
inline constexpr int ITEM_SAVE_AS = 1022;
inline constexpr int ITEM_PRINT = 1023;
inline constexpr int ITEM_EXIT = 1024;
inline constexpr int MENU_EDIT = 1025;
inline constexpr int ITEM_UNDO = 1026;
inline constexpr int ITEM_REDO = 1027;
inline constexpr int ITEM_CONFIGURATION = 1028;
inline constexpr int MENU_HELP = 1029;
inline constexpr int ITEM_CONTENTS = 1030;
inline constexpr int ITEM_ABOUT = 1031;
inline constexpr int SETUP_NOT_DONE = 1032;
inline constexpr int OK = 1033;
inline constexpr int CANCEL = 1034;
inline constexpr int YES = 1035;
inline constexpr int NO = 1036;
inline constexpr int MEMORY_AVAILABLE = 1040;
inline constexpr int MEMORY_IN_USE = 1041;
inline constexpr int DISAGREE = 1042;
inline constexpr int ACCEPT = 1043;
inline constexpr int DISCLAIMER = 1044;
inline constexpr int COULD_NOT_START = 1045;
inline constexpr int LOCALE_NAME = 1046;

// Main window's file dialogs.
inline constexpr int TITLE_OPEN = 1100;
// Separate from the menu's ITEM_SAVE_AS (1022), so the dialog's title can be worded without
// changing the menu, which may carry an accelerator mark or dots.
inline constexpr int TITLE_SAVE_AS = 1101;

// Depth-plan page.
inline constexpr int LEVEL = 1200;
// The panels have their own text for this, MAX_DEPTH_LABEL (1602); a new wording here does not
// reach them.
inline constexpr int MAX_DEPTH = 1201;
inline constexpr int BOTTOM_TIME = 1202;
inline constexpr int GAS_MIX = 1203;
inline constexpr int DEPTH_PLAN_INSERT = 1204;
inline constexpr int DEPTH_PLAN_DELETE = 1205;

// Profile table, dive slate, backup plans page.
inline constexpr int DIVE_PROFILE = 1300;
inline constexpr int BACKUP_PROFILE = 1301;
inline constexpr int PRINT_SLATE = 1302;
inline constexpr int COPY_TO_CLIPBOARD = 1303;
inline constexpr int RUNTIME = 1304;
inline constexpr int PROFILE_DEPTH = 1305;
inline constexpr int PROFILE_GAS = 1306;
// This and the next three have namesakes among the profile's events, in another order: PO2 is 34,
// OTU 32, CNS 33 and END 35, against 1307 to 1310 here. Map them name by name, not by an offset.
inline constexpr int PROFILE_PO2 = 1307;
inline constexpr int PROFILE_OTU = 1308;
inline constexpr int PROFILE_CNS = 1309;
inline constexpr int PROFILE_END = 1310;
inline constexpr int TANK_PRESSURE = 1311;
inline constexpr int ALARMS = 1312;
inline constexpr int DIVE_PLAN_HEADER = 1320;
inline constexpr int LOST_DECO_HEADER = 1321;
inline constexpr int LOST_GASES = 1322;
inline constexpr int SLATE_PRINTED = 1323;
inline constexpr int NOTES = 1324;
inline constexpr int SLATE_FOOTER = 1325;
inline constexpr int SELECT_LOST_GAS = 1340;

// Profile chart.
inline constexpr int HINT_DEPTH_SCALE = 1400;
inline constexpr int HINT_TIME_SCALE = 1401;
inline constexpr int CHART_DELETE = 1402;

// Gas plan page and mixture editor.
inline constexpr int CYLINDER_TEMPLATE = 1500;
inline constexpr int GAS_TYPE_LABEL = 1501;
inline constexpr int STATE_LABEL = 1502;
inline constexpr int SIZE_LABEL = 1503;
inline constexpr int PRESSURE_LABEL = 1504;
inline constexpr int VOLUME_GAS_LABEL = 1505;
inline constexpr int GAS_CONSUMPTION_LABEL = 1506;
inline constexpr int MOD_PO2_LABEL = 1507;
inline constexpr int END_LABEL = 1508;
inline constexpr int O2_LABEL = 1509;
inline constexpr int HE_LABEL = 1510;
inline constexpr int CYLINDER = 1511;

// Dive-computer display, tissue chart and plan properties panels.
inline constexpr int CLICK_TO_CHANGE = 1600;
inline constexpr int DIVE_TIME_LABEL = 1601;
inline constexpr int MAX_DEPTH_LABEL = 1602;
// From here to DESCENT_RATE_LABEL each label has a counterpart in the configuration dialog, but in
// another order: SAC_BOTTOM_LABEL (1605) goes with 1753, PPO2_BOTTOM_LABEL (1607) with 1760. A
// changed term has to be changed in both places.
inline constexpr int PERSONAL_MODE_LABEL = 1603;
inline constexpr int ALTITUDE_MODE_LABEL = 1604;
inline constexpr int SAC_BOTTOM_LABEL = 1605;
inline constexpr int SAC_DECO_LABEL = 1606;
inline constexpr int PPO2_BOTTOM_LABEL = 1607;
inline constexpr int PPO2_DECO_LABEL = 1608;
inline constexpr int RESERVE_BOTTOM_LABEL = 1609;
inline constexpr int RESERVE_DECO_LABEL = 1610;
inline constexpr int MAX_END_LABEL = 1611;
inline constexpr int GAS_SWITCH_STOP_LABEL = 1612;
inline constexpr int DESCENT_RATE_LABEL = 1613;
inline constexpr int FAST_SLOW = 1614;

// Dive series tabs and page.
inline constexpr int DELETE_DIVE = 1700;
inline constexpr int SERIES_DIVE = 1701;
inline constexpr int SURFACE_INTERVAL = 1702;
inline constexpr int HOURS = 1703;
inline constexpr int MINUTES = 1704;
inline constexpr int SERIES_INSERT = 1705;
inline constexpr int SERIES_DELETE = 1706;

// Configuration dialog.
inline constexpr int CONFIGURATION = 1750;
inline constexpr int UNITS = 1751;
inline constexpr int DIVE_PROPERTIES = 1752;
inline constexpr int SAC_BOTTOM = 1753;
inline constexpr int SAC_DECO = 1754;
inline constexpr int MAX_END = 1755;
inline constexpr int GAS_SWITCH_STOP = 1756;
// This and INCLUDES_DESCENT (1759) have no counterpart among the panel labels 1603 to 1613, so the
// two lists cannot be paired by position.
inline constexpr int LAST_DECO_STOP = 1757;
inline constexpr int DESCENT_RATE = 1758;
inline constexpr int INCLUDES_DESCENT = 1759;
inline constexpr int PPO2_BOTTOM = 1760;
inline constexpr int PPO2_DECO = 1761;
inline constexpr int RESERVE_BOTTOM = 1762;
inline constexpr int RESERVE_DECO = 1763;
inline constexpr int PERSONAL_MODE = 1764;
inline constexpr int ALTITUDE_MODE = 1765;
inline constexpr int MY_CYLINDERS = 1766;
inline constexpr int ADD_NEW = 1767;
inline constexpr int DELETE_CYLINDER = 1768;
inline constexpr int CYLINDER_NAME = 1769;
inline constexpr int SIZE = 1770;
inline constexpr int PRESSURE = 1771;
inline constexpr int GAS_TYPE = 1772;
inline constexpr int DONT_SHOW_AGAIN = 1773;
inline constexpr int HELP = 1774;
inline constexpr int METRIC = 1775;
inline constexpr int IMPERIAL = 1776;
inline constexpr int NEW_CYLINDER_NAME = 1777;

// Gas blending page and its two frames.
inline constexpr int SELECT_MIX = 1900;
inline constexpr int PARTIAL_PRESSURE = 1901;
inline constexpr int CONTINUOUS_FLOW = 1902;
inline constexpr int LEFTOVER_OLD_MIX = 1903;
inline constexpr int O2_PERCENT = 1904;
inline constexpr int HE_PERCENT = 1905;
inline constexpr int NEW_MIX = 1906;
inline constexpr int TOP_UP = 1907;
inline constexpr int ADD_FIRST = 1908;
inline constexpr int USE_THIS_GAS = 1909;
inline constexpr int PRINT = 1910;
inline constexpr int END_PRESSURE = 1911;
inline constexpr int FILL_GAS = 1912;
inline constexpr int TOPUP_MIX_RESULT = 1913;
inline constexpr int PRESSURE_IN_UNIT = 1914;

// Gas blending sheet.
inline constexpr int SHEET_TITLE = 1950;
// The dive slate has its own texts for the same parts, SLATE_PRINTED (1323) and SLATE_FOOTER
// (1325); editing one printout's wording leaves the other as it was.
inline constexpr int SHEET_PRINTED = 1951;
inline constexpr int MIXING = 1952;
inline constexpr int SHEET_PRESSURE = 1953;
inline constexpr int SHEET_GAS = 1954;
inline constexpr int SHEET_ADD = 1955;
inline constexpr int FINAL_PRESSURE = 1956;
inline constexpr int ADD_TO_TANK = 1957;
inline constexpr int RESULT = 1958;
inline constexpr int DATE = 1959;
inline constexpr int ANALYZER_RESULT = 1960;
inline constexpr int ANALYZER = 1961;
inline constexpr int SHEET_FOOTER = 1962;

// Transfer page.
inline constexpr int CONNECT = 2100;
inline constexpr int DATA_TO_TRANSFER = 2101;
inline constexpr int TRANSFER_GAS = 2102;
inline constexpr int TRANSFER_PO2 = 2103;
inline constexpr int TRANSFER_STATE = 2104;
inline constexpr int DEPTH_ALARM_LABEL = 2105;
inline constexpr int TIME_ALARM_LABEL = 2106;
inline constexpr int MIN = 2107;
// The third text for the personal mode, after 1603 in the panels and 1764 in the configuration
// dialog; the altitude mode likewise has 1604, 1765 and 2109.
inline constexpr int TRANSFER_PERSONAL_MODE = 2108;
inline constexpr int TRANSFER_ALTITUDE_MODE = 2109;

// Why a transfer failed, and what the dive computer refused.
inline constexpr int FAILURE_NOT_FOUND = 2150;
inline constexpr int FAILURE_REFUSED = 2151;
inline constexpr int FAILURE_WRITE = 2152;
inline constexpr int FAILURE_READ_BACK = 2153;
inline constexpr int FAILURE_DIFFERED = 2154;
inline constexpr int FAILURE_READ = 2155;
inline constexpr int NOT_ACCEPTED = 2156;
inline constexpr int SWITCHED_OFF_BY_TRANSFER = 2157;
// Belongs to the transfer failures although its number comes after the file messages. A range from
// 2150 to 2155 leaves it out, and one stretched to 2345 would take in the import and file texts.
inline constexpr int FAILURE_OTHER_MODEL = 2345;

// Import page and the import's messages.
inline constexpr int VIEW_DIVE = 2200;
inline constexpr int CLEAR_DIVE = 2201;
inline constexpr int LOGBOOK_UNREADABLE = 2202;
inline constexpr int USER_NOT_FOUND = 2203;
// The import's messages go on in a second run from 2250, in which 2252 has no name.
inline constexpr int DIVE_NOT_FOUND = 2250;
inline constexpr int LOGBOOK_NOT_READ = 2251;
inline constexpr int TISSUES_SIMULATED = 2253;
inline constexpr int TISSUES_SIMULATED_FROM_SURFACE = 2254;
inline constexpr int NO_LOGBOOK = 2255;
inline constexpr int NO_LOGBOOK_NOTHING_IMPORTED = 2256;

// Why a file could not be opened or saved, and what opening one changed.
inline constexpr int FILE_MISSING = 2300;
inline constexpr int FILE_UNREADABLE = 2301;
inline constexpr int FILE_TOO_LARGE = 2302;
inline constexpr int FILE_NO_MEMORY = 2303;
inline constexpr int FILE_NOT_A_PLAN = 2304;
inline constexpr int FILE_NO_PERMISSION = 2305;
inline constexpr int FILE_DISK_FULL = 2306;
inline constexpr int FILE_BROKEN_LINK = 2307;
inline constexpr int FILE_LINK_LOOP = 2308;
inline constexpr int FILE_NOT_WRITTEN = 2309;
// Several depths and a single one have separate texts, because languages form plurals differently
// and an ending cannot simply be added.
inline constexpr int DEPTHS_CHANGED = 2310;
inline constexpr int DEPTH_CHANGED = 2311;
inline constexpr int SETTINGS_NOT_SAVED = 2312;
inline constexpr int NO_HELP = 2313;
inline constexpr int VALUES_CHANGED = 2314;
// Not to be confused with GAS_CHANGED (29), which belongs to the profile's events; this one tells
// what opening a file changed.
inline constexpr int GAS_CHANGED_ON_OPENING = 2315;

// The dive series.
inline constexpr int DELETE_DIVE_WITH_PLAN = 2350;

} // namespace Halvex::TextId
