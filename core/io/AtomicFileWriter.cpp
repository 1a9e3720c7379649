#include "core/io/AtomicFileWriter.h"

#include "toolkit/DebugTrace.h"

#include <tinyxml.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Halvex::Diving {

namespace {

void logFailure(const char* whatP, const std::string& pathP, int errorP)
{
    DebugTrace() << "Can not " << whatP << " " << pathP << ": " << std::strerror(errorP) << "\n";
}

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
            errno = EIO;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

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
    static std::atomic<unsigned int> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPathP = pathP + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int file = ::open(tempPathP.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST) {
            return file;
        }
    }
    errno = EEXIST;
    return -1;
}

} // namespace

bool AtomicFileWriter::write(const std::string& pathP, const std::string& contentP)
{
    std::string tempPath;
    const int file = createTemporary(pathP, tempPath);
    if (file < 0) {
        logFailure("create a file beside", pathP, errno);
        return false;
    }
    const char* failed = nullptr;
    struct stat old;
    if (::stat(pathP.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(file, old.st_mode & 07777) != 0) {
        failed = "keep the permissions of";
    } else if (!writeAll(file, contentP)) {
        failed = "write";
    } else if (::fsync(file) != 0) {
        failed = "flush";
    }
    int error = errno;
    if (::close(file) != 0 && failed == nullptr) {
        failed = "close";
        error = errno;
    }
    if (failed == nullptr && ::rename(tempPath.c_str(), pathP.c_str()) != 0) {
        failed = "replace";
        error = errno;
    }
    if (failed != nullptr) {
        ::unlink(tempPath.c_str());
        logFailure(failed, pathP, error);
        return false;
    }
    // Makes the rename itself durable; the file is complete either way, so a failure here is no error.
    const int folder = ::open(folderOf(pathP).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool AtomicFileWriter::writeDocument(const std::string& pathP, const TiXmlDocument& documentP)
{
    TiXmlPrinter printer;
    documentP.Accept(&printer);
    return write(pathP, printer.Str());
}

} // namespace Halvex::Diving
