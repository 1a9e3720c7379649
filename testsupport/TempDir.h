#pragma once

#include <string>

namespace Halvex::TestSupport {

// A fresh folder under the system's temporary directory, removed with everything in it when the
// object goes.
class TempDir
{
public:
    TempDir();
    ~TempDir();

    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }

    // The absolute path of a file in the folder.
    std::string file(const std::string& nameP) const;

    // Writes the bytes as they are (no line-end translation) and returns the file's path.
    std::string write(const std::string& nameP, const std::string& contentP) const;

private:
    std::string m_path;
};

} // namespace Halvex::TestSupport
