/*
 * Builds the new content in a temporary file and moves it into place with a rename. write first
 * settles which file is really meant, then sets the permissions, writes, flushes and closes, and a
 * failed step skips the later ones except the close. The reason travels in errno, so it is copied
 * before another call can overwrite it, then logged and folded into a FileFailure. Documents are
 * printed to memory first and take the same path.
 */
#include "core/io/AtomicFileWriter.h"

#include "toolkit/DebugTrace.h"

#include <tinyxml.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Halvex::Diving {

namespace {

// Takes the error number as a parameter because errno may have changed by the time this runs.
void logFailure(const char* whatP, const std::string& pathP, int errorP)
{
    DebugTrace() << "Can not " << whatP << " " << pathP << ": " << std::strerror(errorP) << "\n";
}

// Folds system errors into the kinds the user is told. Whatever is not listed, such as the EIO set
// in writeAll, becomes NOT_WRITTEN.
FileFailure failureOf(int errorP)
{
    switch (errorP) {
    case EACCES:
    case EPERM:
    case EROFS:
        return FileFailure::NO_PERMISSION;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileFailure::DISK_FULL;
    case ELOOP:
        return FileFailure::LINK_LOOP;
    default:
        return FileFailure::NOT_WRITTEN;
    }
}

// Returns false in every case, so a caller can record the kind and leave in one statement.
bool fail(FileFailure* failureP, FileFailure kindP)
{
    if (failureP != nullptr) {
        *failureP = kindP;
    }
    return false;
}

// The file the path leads to: the path itself unless it is a symbolic link, else the end of its chain
// of links. Renaming over the link would replace the link and leave that file as it was.
bool resolveLinks(const std::string& pathP, std::string& targetP, FileFailure* failureP)
{
    targetP = pathP;
    struct stat link;
    // lstat looks at the link itself, where stat would follow it. A path it cannot find passes as
    // it is: it may be a new file, and otherwise creating the temporary file reports the error.
    if (::lstat(pathP.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
        return true;
    }
    char resolved[PATH_MAX];
    // Needs every part of the path to exist, so a dangling link fails with ENOENT; a ring of links
    // gives ELOOP, which failureOf turns into LINK_LOOP.
    if (::realpath(pathP.c_str(), resolved) == nullptr) {
        const int error = errno;
        if (error == ENOENT) {
            DebugTrace() << "Can not write " << pathP << ": it is a link to a file that does not exist\n";
            return fail(failureP, FileFailure::BROKEN_LINK);
        }
        logFailure("follow the link", pathP, error);
        return fail(failureP, failureOf(error));
    }
    targetP = resolved;
    return true;
}

// A write may take less than it was given: if 4096 of 10000 bytes go out, the pointer moves on by
// 4096 and 5904 are left for the next round. An interrupted call is repeated. On false, errno
// holds the reason.
bool writeAll(int fileP, const std::string& contentP)
{
    const char* data = contentP.data();
    std::size_t left = contentP.size();
    while (left > 0) {
        const ssize_t written = ::write(fileP, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            // A result of 0 sets no errno, and repeating the call could loop forever.
            errno = EIO;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// "a/b.xml" gives "a", "/b.xml" gives "/", and a bare "b.xml" gives the current folder.
std::string folderOf(const std::string& pathP)
{
    const std::size_t slash = pathP.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : pathP.substr(0, slash);
}

// Opens a new file beside the target, named after it so that a leftover shows what it belonged to.
int createTemporary(const std::string& pathP, std::string& tempPathP)
{
    // The process id keeps two processes apart, the counter two threads of one process.
    static std::atomic<unsigned int> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPathP = pathP + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int file = ::open(tempPathP.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Just a name already taken is worth another try; other errors go back at once with errno
        // intact. O_EXCL is what makes an existing file fail the open instead of being written
        // over.
        if (file >= 0 || errno != EEXIST) {
            return file;
        }
    }
    errno = EEXIST;
    return -1;
}

} // namespace

bool AtomicFileWriter::write(const std::string& pathP, const std::string& contentP, FileFailure* failureP)
{
    if (failureP != nullptr) {
        *failureP = FileFailure::NONE;
    }
    std::string target;
    if (!resolveLinks(pathP, target, failureP)) {
        return false;
    }
    std::string tempPath;
    const int file = createTemporary(target, tempPath);
    if (file < 0) {
        const int error = errno;
        logFailure("create a file beside", pathP, error);
        return fail(failureP, failureOf(error));
    }
    const char* failed = nullptr;
    struct stat old;
    // The mask drops the file type and keeps the mode bits. fchmod is used because the umask would
    // cut a mode given to open. Without an old file stat fails and the mode from the creation
    // stays.
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(file, old.st_mode & 07777) != 0) {
        failed = "keep the permissions of";
    } else if (!writeAll(file, contentP)) {
        failed = "write";
    } else if (::fsync(file) != 0) {
        failed = "flush";
    }
    // Taken before the close, which may overwrite errno; it means something only when a step has
    // failed.
    int error = errno;
    if (::close(file) != 0 && failed == nullptr) {
        failed = "close";
        error = errno;
    }
    // Comes after the flush, so that a crash cannot leave the target's name on content that never
    // reached the disk.
    if (failed == nullptr && ::rename(tempPath.c_str(), target.c_str()) != 0) {
        failed = "replace";
        error = errno;
    }
    if (failed != nullptr) {
        ::unlink(tempPath.c_str());
        logFailure(failed, pathP, error);
        return fail(failureP, failureOf(error));
    }
    // Makes the rename itself durable; the file is complete either way, so a failure here is no error.
    const int folder = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool AtomicFileWriter::writeDocument(const std::string& pathP, const TiXmlDocument& documentP,
                                     FileFailure* failureP)
{
    TiXmlPrinter printer;
    documentP.Accept(&printer);
    return write(pathP, printer.Str(), failureP);
}

} // namespace Halvex::Diving
