#pragma once

#include <map>
#include <string>
#include <vector>

namespace Halvex::SwToolkit {

// The user-visible texts by number. The built-in English table (EnglishStrings.cpp) is the base;
// the loaded language's table replaces its texts under the same numbers. A number without a text
// gives the empty string.
std::string loadString(int idP);

// Installs the loaded language's texts (start-up, before the first window); an empty table goes
// back to English.
void setLanguageStrings(std::map<int, std::string> stringsP);

// Fills the placeholders "{0}", "{1}", ... with params[index]. A backslash takes the next character
// literally. A placeholder that is malformed or out of range is logged and stays in the text.
std::string formatString(const std::string& formatP, const std::vector<std::string>& paramsP);

} // namespace Halvex::SwToolkit
