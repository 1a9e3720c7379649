#pragma once

#include <string>

namespace Halvex::Diving {

// Where the planner keeps a file of its own (its settings, the default gases, the profile table's
// layout): beside the executable while that folder takes the file, else, as for an installed program,
// in the user's configuration folder. The first time a file goes to the user's folder, a copy of the one
// beside the executable, if any, is put there, so that nothing kept so far is lost.
class FileLocation
{
public:
    // The path of the file named nameP. An empty userFolderP keeps every file beside the executable.
    // The user's folder is made when a file goes there.
    static std::string choose(const std::string& programFolderP, const std::string& userFolderP,
                              const std::string& nameP);

    // Whether the file can be replaced where it is (or made there, when it does not exist yet): the
    // folder it lies in, beyond any links, takes a new file, and an existing file may be written.
    static bool takesFile(const std::string& pathP);
};

} // namespace Halvex::Diving
