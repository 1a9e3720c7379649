/*
 * Moves received bytes from the serial descriptor into the port's queue on a thread of its own and
 * tells the observer after each block. One poll waits on both the device and an eventfd, so a stop
 * request ends the wait without a timeout. Failures go to the observer; those that mean the device
 * is gone end the loop, others are retried after a short pause.
 */
#include "communication/ReaderThread.h"

#include "toolkit/DebugTrace.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace Halvex::Communication {

ReaderThread::ReaderThread(int fdP, Os::Queue<unsigned char>& queueP, ISerialLineObserver& observerP)
    : Os::TThreadAbs(1), m_fd(fdP), m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), m_queue(queueP),
      m_observer(observerP)
{}

ReaderThread::~ReaderThread()
{
    // run() polls the wake-up descriptor, so the thread must have ended before it is closed.
    join();
    if (m_wakeFd >= 0) {
        ::close(m_wakeFd);
    }
}

bool ReaderThread::isDeviceLost(int systemErrorP)
{
    return systemErrorP == EIO || systemErrorP == ENXIO || systemErrorP == ENODEV || systemErrorP == EBADF;
}

// The eventfd is never read back, so once written it stays readable and every later poll or pause
// returns at once. If it could not be created, the write fails harmlessly and run() finds the stop
// flag by its timeout.
void ReaderThread::onStopRequest()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

void ReaderThread::pause(int millisecondsP)
{
    pollfd wake{m_wakeFd, POLLIN, 0};
    ::poll(&wake, 1, millisecondsP);
}

void ReaderThread::processIo(const unsigned char* dataP, unsigned countP)
{
    try {
        m_queue.push(dataP, countP);
        m_observer.onCommEvent(EV_RX_CHAR);
    } catch (...) {
        // An observer's failure must not stop the bytes that follow.
    }
}

void ReaderThread::run()
{
    DebugTrace() << "Enter ReaderThread " << std::this_thread::get_id() << "\n";
    unsigned char buffer[BLOCK_SIZE];
    while (!isStopRequested()) {
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        // Without a wake-up descriptor the loop looks at the stop flag ten times a second.
        if (::poll(fds, 2, m_wakeFd < 0 ? 100 : -1) < 0) {
            if (errno != EINTR) {
                m_observer.errorReport(errno);
                pause(100);
            }
            continue;
        }
        if (fds[1].revents != 0 || isStopRequested()) {
            break;
        }
        const short events = fds[0].revents;
        if (events == 0) {
            continue;
        }
        int error = 0;
        if (events & POLLNVAL) {
            error = EBADF;
        } else {
            // Reading comes before the hang-up check, so bytes still delivered along with POLLHUP
            // are queued first.
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0) {
                processIo(buffer, static_cast<unsigned>(n));
                continue;
            }
            const bool hungUp = (events & (POLLHUP | POLLERR)) != 0;
            if (n == 0 || errno == EAGAIN || errno == EINTR) {
                // A terminal that was hung up reads as the end of the file.
                if (!hungUp) {
                    continue;
                }
                error = EIO;
            } else {
                error = errno;
            }
        }
        m_observer.errorReport(error);
        if (isDeviceLost(error)) {
            break;
        }
        // Keeps an error that persists from turning the loop into a busy spin.
        pause(100);
    }
    DebugTrace() << "Exit ReaderThread " << std::this_thread::get_id() << "\n";
}

} // namespace Halvex::Communication
