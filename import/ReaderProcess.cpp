#include "import/ReaderProcess.h"

#include "import/ITableSource.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace Halvex::Diving {

namespace {

[[noreturn]] void fail(const std::string& whatP, int errorP)
{
    throw DatabaseError(whatP + ": " + std::strerror(errorP));
}

[[noreturn]] void tooLate()
{
    throw DatabaseError("The logbook reader did not finish within the time limit");
}

// The pieces of a spawn that need releasing.
struct SpawnSetup
{
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

} // namespace

ReaderProcess::ReaderProcess(const std::vector<std::string>& argumentsP, Clock::time_point deadlineP,
                             Now nowP)
    : m_deadline(deadlineP), m_now(std::move(nowP))
{
    if (argumentsP.empty()) {
        throw DatabaseError("No logbook reader to start");
    }
    // Close-on-exec, so that no other program started meanwhile holds the pipe open.
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) {
        fail("Can not make a pipe for the logbook reader", errno);
    }
    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, pipe[1], STDOUT_FILENO);
    // Nothing blocked or ignored carries over from the planner's threads.
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&setup.attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&setup.attributes, &signals);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    for (const std::string& argument : argumentsP) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // Reports a program that cannot be run, since the child runs it before this returns.
    const int error = posix_spawn(&m_pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
    close(pipe[1]);
    if (error != 0) {
        m_pid = -1;
        close(pipe[0]);
        fail("Can not start the logbook reader " + argumentsP.front(), error);
    }
    m_output = pipe[0];
}

ReaderProcess::~ReaderProcess()
{
    if (m_output >= 0) {
        close(m_output);
    }
    if (m_pid > 0) {
        killAndReap();
    }
}

int ReaderProcess::remaining() const
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_deadline - m_now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
}

std::size_t ReaderProcess::read(char* bufferP, std::size_t sizeP)
{
    for (;;) {
        // Checked before every read, not only when the pipe is empty: a program that writes without
        // end always has output waiting.
        const int left = remaining();
        if (left == 0) {
            tooLate();
        }
        pollfd output{m_output, POLLIN, 0};
        const int ready = poll(&output, 1, left);
        if (ready == 0) {
            tooLate();
        }
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("Can not wait for the logbook reader", errno);
        }
        const ssize_t count = ::read(m_output, bufferP, sizeP);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR && errno != EAGAIN) {
            fail("Can not read from the logbook reader", errno);
        }
    }
}

void ReaderProcess::waitForSuccess()
{
    // The output has ended, so the program is on its way out: look again every millisecond rather than
    // wait without a limit on one that closed its output and hangs.
    while (m_pid > 0) {
        const pid_t done = waitpid(m_pid, &m_status, WNOHANG);
        if (done == m_pid) {
            m_pid = -1;
        } else if (done < 0 && errno != EINTR) {
            m_pid = -1;
            fail("Can not wait for the logbook reader", errno);
        } else if (remaining() == 0) {
            tooLate();
        } else if (done == 0) {
            poll(nullptr, 0, 1);
        }
    }
    if (WIFSIGNALED(m_status)) {
        throw DatabaseError("The logbook reader ended by signal " + std::to_string(WTERMSIG(m_status)));
    }
    if (!WIFEXITED(m_status) || WEXITSTATUS(m_status) != 0) {
        throw DatabaseError("The logbook reader ended with status " + std::to_string(WEXITSTATUS(m_status)));
    }
}

void ReaderProcess::killAndReap()
{
    kill(m_pid, SIGKILL);
    while (waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

} // namespace Halvex::Diving
