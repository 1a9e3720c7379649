/*
 * Picks a file's folder by trying out the first choice rather than reading its permissions. choose
 * asks takesFile about the path beside the program, and takesFile follows links and has a probe
 * file made and removed there. If the user's folder is taken instead, a failure to make it or to
 * copy into it is logged and the path is returned all the same.
 */
#include "core/io/FileLocation.h"

#include "toolkit/DebugTrace.h"

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Halvex::Diving {

namespace fs = std::filesystem;

namespace {

// Only a file made there tells: permissions alone say nothing on a read-only mount, and every folder
// looks writable to the superuser.
bool folderTakesFiles(const fs::path& folderP)
{
    static std::atomic<unsigned int> counter{0};
    const fs::path probe =
        folderP / (".fathomix-probe" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const int file = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
        return false;
    }
    ::close(file);
    ::unlink(probe.c_str());
    return true;
}

} // namespace

bool FileLocation::takesFile(const std::string& pathP)
{
    std::error_code error;
    fs::path target = fs::absolute(pathP, error);
    // The writer replaces the file that links lead to, beside itself.
    const fs::path resolved = fs::canonical(target, error);
    // canonical fails for a file that does not exist yet; the absolute path then stands.
    if (!error) {
        target = resolved;
    }
    // A rename could replace a read-only file in a writable folder, so the file itself is asked
    // too.
    if (fs::exists(target, error) && ::access(target.c_str(), W_OK) != 0) {
        return false;
    }
    return folderTakesFiles(target.parent_path());
}

std::string FileLocation::choose(const std::string& programFolderP, const std::string& userFolderP,
                                 const std::string& nameP)
{
    const fs::path beside = fs::path(programFolderP) / nameP;
    // With no user folder the answer is fixed, and no probe is made.
    if (userFolderP.empty() || takesFile(beside.string())) {
        return beside.string();
    }
    const fs::path inUserFolder = fs::path(userFolderP) / nameP;
    std::error_code error;
    fs::create_directories(userFolderP, error);
    if (error) {
        DebugTrace() << "Can not make the folder " << userFolderP << ": " << error.message() << "\n";
    }
    // symlink_status does not follow a link, so even a dangling one counts as present and is left
    // alone.
    if (!fs::exists(fs::symlink_status(inUserFolder, error)) && fs::is_regular_file(beside, error)) {
        fs::copy_file(beside, inUserFolder, error);
        if (error) {
            DebugTrace() << "Can not copy " << beside.string() << " to " << inUserFolder.string() << ": "
                         << error.message() << "\n";
        }
    }
    return inUserFolder.string();
}

} // namespace Halvex::Diving
