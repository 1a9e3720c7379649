#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace Halvex {

// The plain-text error log. The file is created afresh (an older log is emptied) at the first line
// of a run, headed by the date; every line is stamped with the time since start-up and flushed.
// Where the file cannot be created, it is created in the fallback folder (made when missing), as the
// settings go to the user's configuration folder when the program's folder takes no file. A log that
// cannot be created there either drops its lines silently and is tried again at the next line.
class ErrorFile
{
public:
    explicit ErrorFile(std::string nameP);
    ~ErrorFile();

    ErrorFile(const ErrorFile&) = delete;
    ErrorFile& operator=(const ErrorFile&) = delete;

    // The process's log, "ErrorLog.txt" in the current directory, else in the fallback folder that
    // start-up sets. Never destroyed, so that it keeps working while global objects are destroyed at
    // exit.
    static ErrorFile& instance();

    // The folder for the log when its own place takes no file; empty: none. Takes effect for a log not
    // yet created.
    void setFallbackFolder(const std::string& folderP);

    // Writes "[s.mmm] " and the text; adds no newline.
    void write(const std::string& textP);

    // Serialises the opening of the file and every line.
    std::recursive_mutex& getLock() { return m_lock; }

    // "[2.345]" for 2345 ms.
    static std::string stamp(std::uint32_t elapsedMsP);

    // Milliseconds since the program started, wrapping like the 32-bit tick count.
    static std::uint32_t elapsedMs();

private:
    std::FILE* getFile();

    std::string m_name;
    std::string m_fallbackFolder;
    std::FILE* m_file = nullptr;
    std::recursive_mutex m_lock;
};

} // namespace Halvex
