// The logbook reader: the planner's helper program that reads one table of a logbook file through
// libmdb and writes it to its standard output as LogbookFrames, so that a file that crashes libmdb ends
// this program and not the planner.
//   fathomix-logbook rows <database> <table> <column>...   the asked columns of every row
//   fathomix-logbook columns <database> <table>            the table's columns with their types
// Exit status 0 when the table was read; 1 when not, the end frame saying why; 2 for a wrong call.
#include "import/LogbookFrames.h"
#include "import/MdbDatabase.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool rows = arguments.size() >= 4 && arguments[0] == "rows";
    const bool columns = arguments.size() == 3 && arguments[0] == "columns";
    if (!rows && !columns) {
        std::fprintf(stderr,
                     "usage: %s rows <database> <table> <column>...\n"
                     "       %s columns <database> <table>\n",
                     argv[0], argv[0]);
        return 2;
    }
    const auto open = [&arguments] { return std::make_unique<MdbTableSource>(arguments[1], ""); };
    const auto sink = [](const std::string& frameP) { std::fwrite(frameP.data(), 1, frameP.size(), stdout); };
    const bool read =
        rows ? LogbookFrames::writeRows(open, arguments[2], {arguments.begin() + 3, arguments.end()}, sink)
             : LogbookFrames::writeColumns(open, arguments[2], sink);
    // A frame that did not go out all is a stream without its end, which the planner refuses.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) && read ? 0 : 1;
}
