/*
 * Drives a serial device through a non-blocking descriptor. A reader thread, started by open() and
 * joined by close(), feeds m_queue, from which read() and the echo check take their bytes; writes
 * go straight to the descriptor. m_writeLock is taken before m_readLock wherever both are needed.
 * System errors are kept in m_lastSystemError, and a later call closes the port if that code means
 * the device is gone.
 */
#include "communication/PosixCommPort.h"

#include "communication/PortConfiguration.h"
#include "communication/TermiosSettings.h"
#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/TLock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <set>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace Halvex::Communication {

using Lock = SwToolkit::TLock<Os::CriticalSection>;

namespace {

// EWOULDBLOCK comes from the lock in createHandle() when another holder has the device, so it
// counts as access denied, like EBUSY.
std::uint8_t openErrorCode(int systemErrorP)
{
    switch (systemErrorP) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
        return CommPortAbs::ErrNoSuchPort;
    case EACCES:
    case EPERM:
    case EBUSY:
    case EWOULDBLOCK:
        return CommPortAbs::ErrAccessDenied;
    default:
        return CommPortAbs::ErrSystem;
    }
}

// Logs a failed system call as a failed expectation and returns its errno.
int failedCall(const char* callP, int lineP)
{
    const int error = errno;
    verifyFailed(callP, __FILE__, lineP);
    return error;
}

// These codes are read as a device without modem lines, such as a pseudo-terminal; setModemLine()
// does not treat them as an error.
bool isUnsupported(int systemErrorP)
{
    return systemErrorP == ENOTTY || systemErrorP == EINVAL;
}

// True the first time a device is named in this run: a search opens the ports every few seconds, and
// a line for each opening would bury the rest of the log.
bool firstReportOf(const std::string& deviceNameP)
{
    static std::mutex lock;
    static std::set<std::string> reported;
    const std::lock_guard guard(lock);
    return reported.insert(deviceNameP).second;
}

} // namespace

PosixCommPort::PosixCommPort() = default;

// Closing joins the reader thread, which works on m_queue and reports to this object, before both
// are destroyed.
PosixCommPort::~PosixCommPort()
{
    if (isOpen()) {
        close();
    }
}

int PosixCommPort::createHandle(const char* deviceNameP, std::uint8_t& errorP, bool exclusiveP)
{
    // O_NONBLOCK keeps the opening from waiting for a carrier and lets writeAll() limit its waits
    // by poll(); O_NOCTTY keeps the device from becoming the controlling terminal, and O_CLOEXEC
    // keeps the descriptor out of programs started later.
    const int fd = ::open(deviceNameP, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        errorP = openErrorCode(errno);
        return -1;
    }
    // The lock binds every process, root too; the terminal's exclusive mode keeps out programs that
    // do not look at locks, except those of root.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close(), which may change it.
        errorP = openErrorCode(errno);
        ::close(fd);
        return -1;
    }
    if (exclusiveP) {
        ::ioctl(fd, TIOCEXCL);
    }
    errorP = ErrNone;
    return fd;
}

// Opens the device and closes it at once to learn the error code. Exclusive mode is left off, so
// there is none to take back; the lock goes with the descriptor.
std::uint8_t PosixCommPort::probeDevice(const char* deviceNameP)
{
    std::uint8_t error = ErrNone;
    const int fd = createHandle(deviceNameP, error, false);
    if (fd >= 0) {
        ::close(fd);
    }
    return error;
}

bool PosixCommPort::buildFileName(char* bufferP, std::size_t sizeP, unsigned portNumberP)
{
    const std::string path = PortConfiguration::devicePath(static_cast<int>(portNumberP));
    if (path.empty() || path.size() + 1 > sizeP) {
        return false;
    }
    std::memcpy(bufferP, path.c_str(), path.size() + 1);
    return true;
}

bool PosixCommPort::open(const char* deviceNameP)
{
    Lock writeLock(m_writeLock);
    Lock readLock(m_readLock);
    if (isOpen()) {
        setError(ErrAccessDenied);
        return false;
    }
    std::uint8_t error = ErrNone;
    m_fd = createHandle(deviceNameP, error, true);
    if (!VERIFY(m_fd >= 0)) {
        DebugTrace() << "Can not open " << deviceNameP << "\n";
        setError(error);
        return false;
    }
    // An error left by an earlier attempt could make closeIfDeviceLost() close the new handle.
    m_lastSystemError = 0;
    m_deviceName = deviceNameP;
    // The port is not marked open yet, so close() would refuse; a failure here has to release the
    // descriptor by hand.
    if (!VERIFY(doConfigurate()) || !VERIFY(doSetHandshaking())) {
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    DebugTrace() << "Create ReaderThread\n";
    m_pReaderThread = std::make_unique<ReaderThread>(m_fd, m_queue, static_cast<ISerialLineObserver&>(*this));
    m_pReaderThread->start();
    const int portNumber = PortConfiguration::numberOfPath(m_deviceName);
    setError(ErrNone);
    setOpen(true, portNumber > 0 ? static_cast<unsigned>(portNumber) : 0);
    // Lets a cable that resets on the opening settle before the first request.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    DebugTrace() << "PosixCommPort::open(" << portNumber << ")\n";
    return true;
}

bool PosixCommPort::canOpen(const char* deviceNameP)
{
    if (isOpen()) {
        setError(ErrAccessDenied);
        return false;
    }
    setError(probeDevice(deviceNameP));
    return getError() == ErrNone;
}

// Both locks are held, so a read or write in progress ends first. The thread is joined before the
// descriptor is closed, since it could otherwise use a closed or reused number.
bool PosixCommPort::close()
{
    Lock writeLock(m_writeLock);
    Lock readLock(m_readLock);
    if (!isOpen()) {
        setError(ErrNotOpen);
        return false;
    }
    const unsigned portNumber = getPortNumber();
    DebugTrace() << "Terminate ReaderThread\n";
    // The thread may have ended by itself when the device went away; join() then has nothing to wait for.
    m_pReaderThread->join();
    m_pReaderThread.reset();
    DebugTrace() << "Close CommHandle\n";
    ::ioctl(m_fd, TIOCNXCL);
    if (::close(m_fd) == 0) {
        setError(ErrNone);
    } else {
        errorReport(failedCall("::close(m_fd) == 0", __LINE__));
    }
    // Given up even after a failed close(), so that the port can be opened again.
    m_fd = -1;
    setOpen(false, 0);
    m_lastSystemError = 0;
    DebugTrace() << "PosixCommPort::close(" << portNumber << ")\n";
    return getError() == ErrNone;
}

// write(), read() and purge() call this before taking their own lock, because close() takes the
// write lock first; a caller holding only the read lock would reverse that order and could
// deadlock.
void PosixCommPort::closeIfDeviceLost()
{
    if (ReaderThread::isDeviceLost(m_lastSystemError.load()) && isOpen()) {
        close();
    }
}

// Keeps the code for closeIfDeviceLost() and leaves the closing to a later call. A code of 0
// clears the stored one without changing the port's error.
void PosixCommPort::errorReport(int systemErrorP)
{
    if (systemErrorP != 0) {
        DebugTrace() << "System error code: " << systemErrorP << " (" << std::strerror(systemErrorP)
                     << "), threadId: " << std::this_thread::get_id() << "\n";
        setError(ErrSystem);
    }
    m_lastSystemError.exchange(systemErrorP);
}

void PosixCommPort::onCommEvent(unsigned long maskP)
{
    notify((maskP & ReaderThread::EV_RX_CHAR) ? CommPort::EventSet(CommPort::EvRxChar) : 0u);
}

// Reads the attributes, lets changeP alter them and sets the result, so flags that changeP leaves
// alone survive. It tests m_fd instead of isOpen(), because open() comes through here before the
// port counts as open.
template <class Change>
bool PosixCommPort::changeAttributes(Change changeP)
{
    closeIfDeviceLost();
    if (m_fd < 0) {
        setError(ErrNotOpen);
        return false;
    }
    termios attributes{};
    if (::tcgetattr(m_fd, &attributes) != 0) {
        errorReport(failedCall("::tcgetattr(m_fd, &attributes) == 0", __LINE__));
        return false;
    }
    if (!changeP(attributes)) {
        setError(ErrInvalidArgument);
        return false;
    }
    // A pseudo-terminal takes the attributes but keeps its own character format; nothing reads them
    // back, since a real line shows what was set and a pseudo-terminal has no line to show it on.
    if (::tcsetattr(m_fd, TCSANOW, &attributes) != 0) {
        errorReport(failedCall("::tcsetattr(m_fd, TCSANOW, &attributes) == 0", __LINE__));
        return false;
    }
    setError(ErrNone);
    return true;
}

bool PosixCommPort::doConfigurate()
{
    const Configuration configuration = getConfiguration();
    return changeAttributes([&](termios& attributesP) {
        TermiosSettings::makeRaw(attributesP);
        if (VERIFY(TermiosSettings::applyConfiguration(attributesP, configuration))) {
            return true;
        }
        DebugTrace() << "Invalid line setting: baud rate " << configuration.m_baudRate << ", data bits "
                     << int(configuration.m_dataBits) << ", parity " << int(configuration.m_parity)
                     << ", stop bits " << int(configuration.m_stopBits) << "\n";
        return false;
    });
}

bool PosixCommPort::doSetHandshaking()
{
    const std::uint8_t handshake = getHandshake().m_handshake;
    if (!changeAttributes([&](termios& attributesP) {
            return VERIFY(TermiosSettings::applyHandshake(attributesP, handshake));
        })) {
        return false;
    }
    // The lines keep the states last asked for, also across a reopening.
    setModemLine(TIOCM_DTR, m_dtr.load());
    // Goes past setRts(), which would skip the call when the stored state has not changed.
    setModemLine(TIOCM_RTS, m_rts.load());
    return true;
}

bool PosixCommPort::write(const unsigned char* dataP, unsigned lengthP)
{
    closeIfDeviceLost();
    if (lengthP == 0) {
        return true;
    }
    if (!VERIFY(dataP)) {
        setError(ErrInvalidArgument);
        return false;
    }
    Lock writeLock(m_writeLock);
    // Tested under the lock, as close() may have run since the call began.
    if (!isOpen()) {
        setError(ErrNotOpen);
        return false;
    }
    return getHandshake().m_halfDuplex ? writeHalfDuplex(dataP, lengthP) : writeAll(dataP, lengthP);
}

bool PosixCommPort::writeAll(const unsigned char* dataP, unsigned lengthP)
{
    // The driver may take fewer bytes than offered; the write goes on until it has them all.
    unsigned done = 0;
    int failure = 0;
    while (done < lengthP) {
        const ssize_t n = ::write(m_fd, dataP + done, lengthP - done);
        if (n > 0) {
            done += static_cast<unsigned>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno != EAGAIN) {
            failure = errno;
            break;
        }
        // Reached when the driver takes nothing for now. The stall limit starts anew with each
        // wait, so a slow line may take longer overall as long as it keeps accepting bytes.
        pollfd out{m_fd, POLLOUT, 0};
        const int ready = ::poll(&out, 1, s_writeStallTimeout);
        if (ready == 0) {
            DebugTrace() << "Write stalled: " << done << " of " << lengthP << " bytes\n";
            break;
        }
        // An interrupted poll() leaves revents at 0, and the loop tries the write again.
        if (ready < 0 && errno != EINTR) {
            failure = errno;
            break;
        }
        if (out.revents & (POLLHUP | POLLERR | POLLNVAL)) {
            failure = EIO;
            break;
        }
    }
    const bool result = done == lengthP;
    if (!result && failure != 0) {
        errorReport(failure);
    }
    // Replaces the ErrSystem from errorReport(); the system code itself stays in
    // m_lastSystemError.
    setError(result ? ErrNone : ErrWriteFailed);
    return VERIFY(result);
}

// RTS stays down while sending, and each byte must come back as an echo. Of 5 bytes, 4 are sent
// and checked first; the fifth goes alone so that RTS can rise as soon as it has left, before its
// echo is checked.
bool PosixCommPort::writeHalfDuplex(const unsigned char* dataP, unsigned lengthP)
{
    // No read may take bytes from the queue meanwhile: the echo is ours.
    Lock readLock(m_readLock);
    setRts(false);
    // Older bytes would be taken for the echo.
    m_queue.clear();
    bool result = true;
    if (lengthP > 1) {
        result = writeAll(dataP, lengthP - 1) && checkEcho(dataP, lengthP - 1);
    }
    if (result) {
        result = writeAll(dataP + lengthP - 1, 1);
        if (result) {
            raiseRtsAfterTransmission();
            result = checkEcho(dataP + lengthP - 1, 1);
        }
    }
    // Raises RTS after a failure before the last byte; after a success it is already up and this
    // changes nothing.
    setRts(true);
    if (getError() == ErrEcho) {
        DebugTrace() << "sleep(" << 150 << ")\n";
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    return VERIFY(result);
}

void PosixCommPort::raiseRtsAfterTransmission()
{
    while (::tcdrain(m_fd) != 0 && errno == EINTR) {
    }
    // At 9600 baud, 10'000'000 / 9600 gives 1041 units per bit, so ten bits are 10410 units or
    // about 1.04 ms. A rate of 0 is treated as 1 to avoid dividing by zero.
    const std::uint32_t baudRate = getConfiguration().m_baudRate;
    // One character of ten bits, in units of 100 ns as the line's timers count.
    const std::int64_t tenBitTimes = 10 * (10'000'000 / (baudRate == 0 ? 1 : baudRate));
    std::this_thread::sleep_for(std::chrono::nanoseconds(tenBitTimes * 100));
    setRts(true);
    notify(CommPort::EvTxEmpty);
}

// The caller holds the read lock, so the queue is read directly. The time-out applies to each
// byte, not to the whole echo.
bool PosixCommPort::checkEcho(const unsigned char* dataP, unsigned lengthP)
{
    for (unsigned nRead = 0; nRead < lengthP; ++nRead) {
        unsigned char ch = 0;
        if (!VERIFY(m_queue.read_front(&ch, 1, s_halfDuplexTimeout) == 1)) {
            DebugTrace() << "sequence: " << nRead << "/" << lengthP << "\n";
            setError(ErrEcho);
            return false;
        }
        if (!VERIFY(ch == dataP[nRead])) {
            DebugTrace() << "sequence: " << nRead << "/" << lengthP << ", written: " << int(dataP[nRead])
                         << ", read: " << int(ch) << "\n";
            setError(ErrEcho);
            return false;
        }
    }
    setError(ErrNone);
    return true;
}

// Waits on the queue with the read lock held, so close() cannot go ahead until the read is over.
unsigned PosixCommPort::read(unsigned char* destP, unsigned lengthP, unsigned timeoutMsP)
{
    closeIfDeviceLost();
    if (!VERIFY(destP)) {
        return 0;
    }
    Lock readLock(m_readLock);
    if (!isOpen()) {
        setError(ErrNotOpen);
        return 0;
    }
    const unsigned n = m_queue.read_front(destP, lengthP, timeoutMsP);
    setError(n == lengthP ? ErrNone : ErrShortRead);
    return n;
}

unsigned PosixCommPort::available()
{
    Lock readLock(m_readLock);
    return m_queue.size();
}

// Drops only what the reader thread has queued; the driver's own buffers are not flushed.
void PosixCommPort::purge()
{
    closeIfDeviceLost();
    Lock readLock(m_readLock);
    m_queue.clear();
}

void PosixCommPort::reportModemControlUnsupported()
{
    if (!m_modemControlReported.exchange(true) && firstReportOf(m_deviceName)) {
        DebugTrace() << "No modem control lines on " << m_deviceName << "\n";
    }
}

bool PosixCommPort::setModemLine(int lineP, bool onP)
{
    int bits = lineP;
    if (::ioctl(m_fd, onP ? TIOCMBIS : TIOCMBIC, &bits) == 0) {
        return true;
    }
    // Counts as success, so callers that switch RTS also work on devices without the line.
    if (isUnsupported(errno)) {
        reportModemControlUnsupported();
        return true;
    }
    errorReport(failedCall("::ioctl(m_fd, onP ? TIOCMBIS : TIOCMBIC, &bits) == 0", __LINE__));
    return false;
}

// A result of false means the line is down or cannot be read; the two look alike to the caller.
bool PosixCommPort::modemLine(int lineP)
{
    int bits = 0;
    if (m_fd < 0 || ::ioctl(m_fd, TIOCMGET, &bits) != 0) {
        if (m_fd >= 0 && isUnsupported(errno)) {
            reportModemControlUnsupported();
        }
        return false;
    }
    return (bits & lineP) != 0;
}

// The state is remembered even while the port is closed and applied by doSetHandshaking() at the
// opening. The return value is the state before, not a success flag.
bool PosixCommPort::setRts(bool onP)
{
    const bool previous = m_rts.exchange(onP);
    if (previous != onP && m_fd >= 0) {
        setModemLine(TIOCM_RTS, onP);
    }
    return previous;
}

bool PosixCommPort::setDtr(bool onP)
{
    const bool previous = m_dtr.exchange(onP);
    if (previous != onP && m_fd >= 0) {
        setModemLine(TIOCM_DTR, onP);
    }
    return previous;
}

bool PosixCommPort::getCts()
{
    return modemLine(TIOCM_CTS);
}

bool PosixCommPort::getDsr()
{
    return modemLine(TIOCM_DSR);
}

} // namespace Halvex::Communication
