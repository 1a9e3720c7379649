/*
 * Gives tests a serial line without hardware: a pseudo-terminal whose slave path is opened like a
 * device, and a peer thread that reads the master end. The thread stores each block under a mutex,
 * then hands it to the derived class, whose answer goes back through the non-blocking master.
 * Pulling the plug sets an atomic flag that the thread sees at its next look at the descriptor,
 * while an eventfd ends it on stop. The terminal must outlive its peers, which hold a reference to
 * it.
 */
#include "testsupport/PseudoTerminal.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Halvex::TestSupport {

namespace {

// Bounds how long an idle peer sits in one poll before it asks for the master again and sees an
// unplug.
const int UNPLUG_POLL_MS = 20;

} // namespace

PseudoTerminal::PseudoTerminal()
{
    m_masterFd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (m_masterFd < 0 || ::grantpt(m_masterFd) != 0 || ::unlockpt(m_masterFd) != 0) {
        // A constructor that throws gets no destructor call, so each failure path closes the
        // descriptor itself.
        if (m_masterFd >= 0) {
            ::close(m_masterFd);
        }
        throw std::runtime_error("no pseudo-terminal");
    }
    char name[128] = {};
    if (::ptsname_r(m_masterFd, name, sizeof name) != 0) {
        ::close(m_masterFd);
        throw std::runtime_error("no pseudo-terminal name");
    }
    m_slavePath = name;
}

PseudoTerminal::~PseudoTerminal()
{
    // Peers are gone by now.
    if (m_masterFd >= 0) {
        ::close(m_masterFd);
    }
}

void PseudoTerminal::closeMaster()
{
    // The exchange lets only the first call through and raises the flag before the descriptor is
    // replaced, so peers asking from then on get -1.
    if (m_masterFd < 0 || m_unplugged.exchange(true)) {
        return;
    }
    // The number stays open, on /dev/null, so a peer's thread still holding it can never reach a file
    // that is given the number afterwards; the master itself goes once nothing polls it any more.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, m_masterFd);
        ::close(null);
    }
}

speed_t PseudoTerminal::slaveSpeed() const
{
    termios attributes{};
    // After an unplug the descriptor is on /dev/null, which is no terminal, so the call fails and
    // the result is B0.
    if (m_masterFd < 0 || ::tcgetattr(m_masterFd, &attributes) != 0) {
        return B0;
    }
    return ::cfgetospeed(&attributes);
}

ConfiguredPorts::ConfiguredPorts(std::vector<Communication::PortEntry> entriesP, bool systemPortsP)
    : m_previous(Communication::PortConfiguration::configuredPorts()),
      m_previousSystemPorts(Communication::PortConfiguration::systemPortsListed())
{
    // The initializers have already saved the old configuration. Nested objects restore correctly
    // only when destroyed in reverse order.
    Communication::PortConfiguration::setConfiguredPorts(std::move(entriesP));
    Communication::PortConfiguration::setSystemPortsListed(systemPortsP);
}

ConfiguredPorts::~ConfiguredPorts()
{
    Communication::PortConfiguration::setConfiguredPorts(m_previous);
    Communication::PortConfiguration::setSystemPortsListed(m_previousSystemPorts);
}

PtyPeer::PtyPeer(PseudoTerminal& terminalP)
    : m_terminal(terminalP), m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_wakeFd < 0) {
        throw std::runtime_error("no eventfd");
    }
}

PtyPeer::~PtyPeer()
{
    stop();
    ::close(m_wakeFd);
}

void PtyPeer::start()
{
    m_thread = std::thread(&PtyPeer::run, this);
}

void PtyPeer::stop()
{
    // Makes a second call harmless: a derived destructor stops the thread first, then the base
    // destructor calls this again.
    if (m_thread.joinable()) {
        // An eventfd takes exactly eight bytes. Nothing reads the counter back, so it stays
        // readable and whichever poll comes next sees it.
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
        m_thread.join();
    }
}

std::vector<unsigned char> PtyPeer::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

bool PtyPeer::waitForReceived(std::size_t countP, int timeoutMsP) const
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMsP);
    while (std::chrono::steady_clock::now() < until) {
        {
            std::lock_guard lock(m_mutex);
            if (m_received.size() >= countP) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last look after the deadline, so bytes that came during the final sleep count and a
    // timeout of 0 still checks once.
    std::lock_guard lock(m_mutex);
    return m_received.size() >= countP;
}

void PtyPeer::send(const std::vector<unsigned char>& bytesP)
{
    std::size_t done = 0;
    while (done < bytesP.size() && m_terminal.masterFd() >= 0) {
        const ssize_t n = ::write(m_terminal.masterFd(), bytesP.data() + done, bytesP.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        } else {
            // The terminal's buffer is full: wait up to 10 ms for room, then ask for the master
            // again, so an unplug ends the loop.
            pollfd out{m_terminal.masterFd(), POLLOUT, 0};
            ::poll(&out, 1, 10);
        }
    }
}

void PtyPeer::run()
{
    unsigned char buffer[512];
    for (;;) {
        const int master = m_terminal.masterFd();
        if (master < 0) {
            // Unplugged: nothing more to hear until the peer stops.
            pollfd wake{m_wakeFd, POLLIN, 0};
            ::poll(&wake, 1, -1);
            return;
        }
        // A bounded poll: a poll in progress holds the master open, and the plug may be pulled.
        pollfd fds[2] = {{master, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, UNPLUG_POLL_MS) < 0 && errno != EINTR) {
            return;
        }
        // Checked before the data, so a stop wins over bytes still unread.
        if (fds[1].revents != 0) {
            return;
        }
        if (fds[0].revents == 0) {
            continue;
        }
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0) {
            {
                // Held for the append only, so onReceived can call received() without deadlock.
                std::lock_guard lock(m_mutex);
                m_received.insert(m_received.end(), buffer, buffer + n);
            }
            onReceived(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            // No slave side open (between two openings of the port): look again shortly.
            pollfd wake{m_wakeFd, POLLIN, 0};
            // The pause keeps a hung-up master, which poll reports at once, from spinning the
            // loop; a positive result means stop.
            if (::poll(&wake, 1, 10) > 0) {
                return;
            }
        }
    }
}

EchoPeer::EchoPeer(PseudoTerminal& terminalP, Mode modeP, std::size_t corruptIndexP)
    : PtyPeer(terminalP), m_mode(modeP), m_corruptIndex(corruptIndexP)
{
    // Comes last because the thread calls the virtual onReceived, which needs the members set.
    start();
}

EchoPeer::~EchoPeer()
{
    stop();
}

void EchoPeer::onReceived(const unsigned char* dataP, std::size_t countP)
{
    if (m_mode == Mode::Silent) {
        return;
    }
    std::vector<unsigned char> echo(dataP, dataP + countP);
    for (unsigned char& byte : echo) {
        // m_heard runs on across blocks: with index 5 and a first block of 4 bytes, the second
        // byte of the next block is inverted, 0x41 becoming 0xBE.
        if (m_mode == Mode::CorruptOne && m_heard == m_corruptIndex) {
            byte = static_cast<unsigned char>(~byte);
        }
        ++m_heard;
    }
    send(echo);
}

} // namespace Halvex::TestSupport
