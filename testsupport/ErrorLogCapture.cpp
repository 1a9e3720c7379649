/*
 * Remembers the size of the log at construction and later returns whatever lies beyond that mark.
 * A static object creates the temporary directory and enters it before main, and logPath() is
 * built on its path. Each call of text() reads the file afresh, and lines() splits what text()
 * returns.
 */
#include "testsupport/ErrorLogCapture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Halvex::TestSupport {

namespace {

// Created during static initialisation, before any test can write to the log.
class PrivateDirectory
{
public:
    PrivateDirectory()
    {
        std::string pattern = (fs::temp_directory_path() / "fathomix-test-XXXXXX").string();
        // mkdtemp fills in the X's in place, so it needs the writable buffer. If either call
        // fails, m_path stays empty and logPath() reports it by throwing.
        if (::mkdtemp(pattern.data()) && ::chdir(pattern.c_str()) == 0) {
            m_path = pattern;
        }
    }
    ~PrivateDirectory()
    {
        if (!m_path.empty()) {
            // The error code overload keeps a failed removal from throwing out of the destructor.
            std::error_code ignored;
            fs::remove_all(m_path, ignored);
        }
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

const PrivateDirectory g_directory;

const char* const HEADER_START = "------------------- Error Log ";

std::uintmax_t logSize()
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(ErrorLogCapture::logPath(), error);
    // A log that does not exist yet counts as empty, so the capture then starts at its first byte.
    return error ? 0 : size;
}

} // namespace

ErrorLogCapture::ErrorLogCapture() : m_start(logSize()) {}

std::string ErrorLogCapture::logPath()
{
    if (g_directory.path().empty()) {
        throw std::runtime_error("no private test directory for the error log");
    }
    return (g_directory.path() / "ErrorLog.txt").string();
}

std::string ErrorLogCapture::text() const
{
    std::ifstream file(logPath(), std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A log that was created after the capture started is read from its beginning, without the
    // header line that opens it.
    std::string since = m_start <= all.size() ? all.substr(m_start) : all;
    if (since.rfind(HEADER_START, 0) == 0) {
        // A header without a newline is the whole text, so everything goes.
        since.erase(0, since.find('\n') == std::string::npos ? since.size() : since.find('\n') + 1);
    }
    return since;
}

std::vector<std::string> ErrorLogCapture::lines() const
{
    // Turns "[12.345] text" into "text"; a line without such a stamp stays whole.
    static const std::regex stamp(R"(^\[\d+\.\d{3}\] )");
    std::vector<std::string> result;
    std::istringstream in(text());
    for (std::string line; std::getline(in, line);) {
        result.push_back(std::regex_replace(line, stamp, "", std::regex_constants::format_first_only));
    }
    return result;
}

} // namespace Halvex::TestSupport
