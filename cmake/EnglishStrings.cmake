# cmake -DMODULE=<English language module> -DOUTPUT=<EnglishStrings.cpp> -P EnglishStrings.cmake
#
# Writes the program's built-in English texts, the table behind toolkit/EnglishStrings.h, from the English
# language module (ui/languages/EN): the module is the one place the English texts are written. A module
# line "<number>=<text>" becomes the entry {<number>, "<text>"}; the module's two escapes, \n and \\, mean
# in a C++ literal what they mean in the module, so only a quotation mark needs one of its own. Comment
# lines (#) and empty lines are skipped; any other line fails the build, as it makes the program refuse the
# module.

file(READ "${MODULE}" content)
# Comments and empty lines out, every line then a text.
string(REGEX REPLACE "(^|\n)#[^\n]*" "" content "${content}")
string(REGEX REPLACE "\n\n+" "\n" content "${content}")
string(REGEX REPLACE "^\n+|\n+$" "" content "${content}")
string(REGEX MATCH "(^|\n)[^0-9\n][^\n]*|(^|\n)[0-9]+[^0-9=][^\n]*|(^|\n)[0-9]+$" malformed "${content}")
if(malformed)
    string(STRIP "${malformed}" malformed)
    message(FATAL_ERROR "${MODULE}: a line that is no \"<number>=<text>\": ${malformed}")
endif()
string(REPLACE "\"" "\\\"" content "${content}")
string(REGEX REPLACE "([0-9]+)=([^\n]*)" "        {\\1, \"\\2\"}," content "${content}")

file(WRITE "${OUTPUT}.new" "// Written by cmake/EnglishStrings.cmake from the English language module, ui/languages/EN: change
// the texts there.
#include \"toolkit/EnglishStrings.h\"

namespace Halvex::SwToolkit {

const std::map<int, std::string_view>& englishStrings()
{
    static const std::map<int, std::string_view> table{
${content}
    };
    return table;
}

} // namespace Halvex::SwToolkit
")
# Written only when it changed, so that an unchanged module compiles nothing again.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
