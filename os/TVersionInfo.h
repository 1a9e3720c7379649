#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Halvex::Os {

// The version of a program file, as "%d.%d.%d.%d". Linux executables carry no version resource: the
// running program knows the version it was built with and reports it for its own executable; any other
// file has no version (status 2).
class TVersionInfo
{
public:
    enum Status
    {
        READ = 0,
        FILE_NOT_FOUND = 1,
        FAILED = 2
    };

    explicit TVersionInfo(const std::string& filePathP);

    Status getStatus() const { return m_status; }
    // Empty unless the status is READ.
    const std::string& getFileVersion() const { return m_fileVersion; }
    const std::string& getProductVersion() const { return m_productVersion; }

    // The four parts of the version this program was built as.
    static std::array<std::uint16_t, 4> getBuildVersion();

private:
    Status m_status = FAILED;
    std::string m_fileVersion;
    std::string m_productVersion;
};

} // namespace Halvex::Os
