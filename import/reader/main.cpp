// The logbook reader: the planner's helper program that reads one table of a logbook file through
// libmdb and writes it to its standard output as LogbookFrames, so that a file that crashes libmdb ends
// this program and not the planner.
//   fathomix-logbook rows <database> <table> <column>...   the asked columns of every row
//   fathomix-logbook columns <database> <table>            the table's columns with their types
// Exit status 0 when the table was read; 1 when not, the end frame saying why; 2 for a wrong call.
#include "import/LogbookFrames.h"
#include "import/MdbDatabase.h"

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Halvex::Diving;

namespace {

// libmdb writes to the standard output on its own: dumps of what it finds odd in a file, and the debug
// output MDBOPTS asks for. The frames go out on a channel of their own, a copy of the standard output
// taken before libmdb is touched, and the standard output itself goes nowhere. Null when that fails.
FILE* framesChannel()
{
    const int frames = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (frames < 0) {
        return nullptr;
    }
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool redirected = nowhere >= 0 && dup2(nowhere, STDOUT_FILENO) == STDOUT_FILENO;
    if (nowhere >= 0) {
        close(nowhere);
    }
    FILE* channel = redirected ? fdopen(frames, "w") : nullptr;
    if (channel == nullptr) {
        close(frames);
    }
    return channel;
}

} // namespace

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
    FILE* const frames = framesChannel();
    if (frames == nullptr) {
        std::perror("Can not set up the channel of the frames");
        return 1;
    }
    const auto open = [&arguments] { return std::make_unique<MdbTableSource>(arguments[1], ""); };
    const auto sink = [frames](const std::string& frameP) {
        std::fwrite(frameP.data(), 1, frameP.size(), frames);
    };
    const bool read =
        rows ? LogbookFrames::writeRows(open, arguments[2], {arguments.begin() + 3, arguments.end()}, sink)
             : LogbookFrames::writeColumns(open, arguments[2], sink);
    // A frame that did not go out all is a stream without its end, which the planner refuses.
    const bool written = std::fflush(frames) == 0 && !std::ferror(frames);
    return std::fclose(frames) == 0 && written && read ? 0 : 1;
}
