/*
 * Reports the version compiled into the program, after checking that the given path exists and
 * leads to the running executable.
 */
#include "os/TVersionInfo.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifndef FATHOMIX_VERSION_PARTS
#define FATHOMIX_VERSION_PARTS 0, 0, 0, 0
#endif

namespace Halvex::Os {

namespace {

bool isRunningExecutable(const std::filesystem::path& pathP)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // equivalent() compares the files rather than the path text, so a relative path or a symbolic
    // link to the executable matches too.
    return !error && std::filesystem::equivalent(pathP, self, error) && !error;
}

} // namespace

TVersionInfo::TVersionInfo(const std::string& filePathP)
{
    std::error_code error;
    if (!std::filesystem::exists(filePathP, error)) {
        m_status = error ? FAILED : FILE_NOT_FOUND;
        return;
    }
    if (!isRunningExecutable(filePathP)) {
        m_status = FAILED;
        return;
    }
    const auto parts = getBuildVersion();
    // Four 16-bit parts need at most 24 bytes: 20 digits, three dots and the terminator.
    char text[32];
    std::snprintf(text, sizeof(text), "%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
    m_status = READ;
    m_fileVersion = text;
    m_productVersion = text;
}

std::array<std::uint16_t, 4> TVersionInfo::getBuildVersion()
{
    return {FATHOMIX_VERSION_PARTS};
}

} // namespace Halvex::Os
