#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Halvex::Diving {

// A helper program run for what it writes to its standard output, within a deadline: started from its
// argument list without a shell, its input empty, its output read through a pipe. A program still
// running when the object goes (a read that failed, a deadline passed) is killed and reaped, so none
// outlives the read that started it.
class ReaderProcess
{
public:
    using Clock = std::chrono::steady_clock;
    // The time the deadline is measured against: the clock's, or a test's own.
    using Now = std::function<Clock::time_point()>;
    static Clock::time_point clockNow() { return Clock::now(); }

    // argumentsP: the program's path first. Throws DatabaseError when it cannot be started.
    ReaderProcess(const std::vector<std::string>& argumentsP, Clock::time_point deadlineP,
                  Now nowP = clockNow);
    ~ReaderProcess();

    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    // Up to sizeP bytes of the output as they come, 0 at its end. Throws DatabaseError once the deadline
    // has passed, whether or not output is waiting.
    std::size_t read(char* bufferP, std::size_t sizeP);
    // After the end of the output: waits for the program to end and throws DatabaseError unless it ended
    // with exit status 0 before the deadline.
    void waitForSuccess();

private:
    // Milliseconds to the deadline, at least 0.
    int remaining() const;
    void killAndReap();

    Clock::time_point m_deadline;
    Now m_now;
    pid_t m_pid = -1;
    int m_output = -1;
    // The program's wait status once reaped.
    int m_status = 0;
};

} // namespace Halvex::Diving
