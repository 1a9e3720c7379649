/*
 * Writes stamped lines to a log file that is opened only when the first line arrives. Writing
 * takes the lock, gets the file, opening it if need be, and then stamps, writes and flushes the
 * line.
 */
#include "toolkit/ErrorFile.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace Halvex {

namespace {

// Taken during static initialisation, before main runs.
const std::chrono::steady_clock::time_point g_startTime = std::chrono::steady_clock::now();

} // namespace

ErrorFile::ErrorFile(std::string nameP) : m_name(std::move(nameP)) {}

ErrorFile::~ErrorFile()
{
    if (m_file) {
        std::fclose(m_file);
    }
}

ErrorFile& ErrorFile::instance()
{
    static ErrorFile* const file = new ErrorFile("ErrorLog.txt");
    return *file;
}

std::uint32_t ErrorFile::elapsedMs()
{
    // A steady clock, so changing the system time does not disturb the stamps.
    const auto elapsed = std::chrono::steady_clock::now() - g_startTime;
    // The cast wraps after 2^32 ms, about 49.7 days.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::string ErrorFile::stamp(std::uint32_t elapsedMsP)
{
    char buffer[32];
    // The padding keeps 2045 ms as "[2.045]" rather than "[2.45]".
    std::snprintf(buffer, sizeof buffer, "[%u.%03u]", elapsedMsP / 1000, elapsedMsP % 1000);
    return buffer;
}

// Call with m_lock held, as it may set m_file.
std::FILE* ErrorFile::getFile()
{
    if (m_file) {
        return m_file;
    }
    m_file = std::fopen(m_name.c_str(), "w");
    if (!m_file && !m_fallbackFolder.empty()) {
        std::error_code ignored;
        // An error needs no handling here, since opening the file below then fails.
        std::filesystem::create_directories(m_fallbackFolder, ignored);
        // Only the last part of the name is kept: "logs/a.txt" becomes "a.txt" in the fallback
        // folder.
        const std::filesystem::path fallback =
            std::filesystem::path(m_fallbackFolder) / std::filesystem::path(m_name).filename();
        m_file = std::fopen(fallback.c_str(), "w");
    }
    if (m_file) {
        // asctime's English date text, whatever the user's locale: "Wed Jun 30 21:49:08 1993"
        char date[64] = "";
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local) && asctime_r(&local, date)) {
            // asctime_r ends its text with a newline, which would split the heading.
            date[std::strcspn(date, "\n")] = '\0';
        }
        std::fprintf(m_file, "------------------- Error Log %s -------------------\n", date);
    }
    return m_file;
}

void ErrorFile::setFallbackFolder(const std::string& folderP)
{
    std::lock_guard lock(m_lock);
    m_fallbackFolder = folderP;
}

void ErrorFile::write(const std::string& textP)
{
    // Recursive, so a thread already holding getLock() can still write.
    std::lock_guard lock(m_lock);
    std::FILE* file = getFile();
    if (!file) {
        return;
    }
    // Stamped under the lock, so stamps follow the order of the lines.
    const std::string line = stamp(elapsedMs()) + " " + textP;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fflush(file);
}

} // namespace Halvex
