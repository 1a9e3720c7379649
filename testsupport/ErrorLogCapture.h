#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Halvex::TestSupport {

// Reads what the process's error log ("ErrorLog.txt" in the current directory) received since the
// capture was made.
//
// Linking this helper into a test program moves the process, before main, into a private temporary
// directory (removed at exit), so that test processes running in parallel each write their own log.
// Tests that write files of their own should use absolute paths.
class ErrorLogCapture
{
public:
    ErrorLogCapture();

    // Everything written since, stamps included; the header line that starts a fresh log is left out.
    std::string text() const;

    // The lines of text(), each without its "[s.mmm] " stamp and newline.
    std::vector<std::string> lines() const;

    // The absolute path of the log file.
    static std::string logPath();

private:
    std::uintmax_t m_start;
};

} // namespace Halvex::TestSupport
