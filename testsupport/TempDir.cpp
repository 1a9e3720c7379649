/*
 * Makes a uniquely named temporary folder, writes files into it and deletes it on destruction.
 */
#include "testsupport/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace Halvex::TestSupport {

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "fathomix-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in pattern itself.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    m_path = pattern;
}

TempDir::~TempDir()
{
    // Taking an error code keeps remove_all from throwing filesystem errors out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string TempDir::file(const std::string& nameP) const
{
    return (fs::path(m_path) / nameP).string();
}

std::string TempDir::write(const std::string& nameP, const std::string& contentP) const
{
    const std::string path = file(nameP);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contentP;
    // Flushing here brings buffered write errors to light before the stream closes.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

} // namespace Halvex::TestSupport
