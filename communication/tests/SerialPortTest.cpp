/*
 * Runs the serial port classes against a pseudo-terminal: the port opens the slave side, and a
 * peer on the master side plays the device. The fixture creates the terminal and configures its
 * path under one port number, so a test opens that number like any other port. Peers either stay
 * quiet and send what the test gives them or echo for half-duplex writes. As bytes arrive at their
 * own pace, tests wait for a condition with a generous limit, and measure time where the time
 * itself is the subject.
 */
#include "communication/CommPort.h"
#include "communication/PosixCommPort.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/PseudoTerminal.h"
#include "testsupport/TempDir.h"
#include "toolkit/IObserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <numeric>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Halvex::Communication;
using Halvex::TestSupport::ConfiguredPorts;
using Halvex::TestSupport::EchoPeer;
using Halvex::TestSupport::ErrorLogCapture;
using Halvex::TestSupport::PseudoTerminal;
using Halvex::TestSupport::PtyPeer;

namespace {

using Clock = std::chrono::steady_clock;

long long millisecondsSince(Clock::time_point startP)
{
    // The cast cuts off fractions, so 199.9 ms counts as 199 and a check for at least 200 needs
    // the full time. The steady clock is not affected by changes of the system time.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - startP).count();
}

std::vector<unsigned char> counting(unsigned countP)
{
    std::vector<unsigned char> bytes(countP);
    for (unsigned i = 0; i < countP; ++i) {
        // Steps of 7 visit all 256 byte values before one repeats, since 7 and 256 share no
        // factor. The first six are 1, 8, 15, 22, 29 and 36.
        bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    }
    return bytes;
}

// Waits until the condition holds; false after ten seconds.
bool eventually(const std::function<bool()>& conditionP)
{
    const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
    while (!conditionP()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Hears and says nothing of its own; the test sends through it.
class QuietPeer : public PtyPeer
{
public:
    // Started in this class's own constructor and stopped in its destructor, so that a call of
    // onReceived finds the override here for as long as the peer runs.
    explicit QuietPeer(PseudoTerminal& terminalP) : PtyPeer(terminalP) { start(); }
    ~QuietPeer() override { stop(); }

protected:
    void onReceived(const unsigned char*, std::size_t) override {}
};

class EventCounter : public Halvex::SwToolkit::IObserver<const CommPort::EventSet&>
{
public:
    void notify(const CommPort::EventSet& setP) override
    {
        // The set is a bit mask and one notification may carry both events, so the two are tested
        // independently.
        if (setP & CommPort::EvRxChar) {
            ++rxChar;
        }
        if (setP & CommPort::EvTxEmpty) {
            ++txEmpty;
        }
    }
    // Atomic because a test polls the counts while the port may be notifying from its reader
    // thread.
    std::atomic<int> rxChar{0};
    std::atomic<int> txEmpty{0};
};

class SerialPortTest : public ::testing::Test
{
protected:
    // Above the numbers that the naming scheme gives to system devices, so it stands for the
    // configured pseudo-terminal alone.
    static constexpr unsigned PORT = 1100;

    bool openHalfDuplex(PosixCommPort& portP)
    {
        // The half-duplex setting is made while the port is closed; it is stored and takes effect
        // with the open that follows.
        return portP.setHandshake(CommPort::HandShakeOff, true, 0x11, 0x13) && portP.open(PORT);
    }

    PseudoTerminal m_pty;
    // Declared after the terminal because its initialiser asks the terminal for its path.
    ConfiguredPorts m_ports{{{PORT, "Test cable", "", m_pty.slavePath()}}};
};

} // namespace

TEST_F(SerialPortTest, ABurstArrivesInOrderWhateverTheBlocksOfTheReads)
{
    QuietPeer peer(m_pty);
    CommPort port;
    // Set before the port is open, so the speed seen below shows that stored settings are applied
    // on opening.
    ASSERT_TRUE(port.setConfiguration(9600, 8, CommPort::ParNone, CommPort::Stop1));
    ASSERT_TRUE(port.open(PORT));
    EXPECT_EQ(m_pty.slaveSpeed(), B9600) << "the other side sees the speed that was set";

    const auto burst = counting(300);
    peer.send(burst);
    std::vector<unsigned char> received(burst.size());
    unsigned got = 0;
    // The block sizes add up to the burst, 1 + 100 + 7 + 192 = 300. They cut it at uneven places,
    // so a byte lost or repeated between two reads would shift all that follows.
    for (const unsigned block : {1u, 100u, 7u, 192u}) {
        got += port.read(received.data() + got, block, 2000);
    }
    EXPECT_EQ(got, 300u);
    EXPECT_EQ(received, burst);

    const unsigned char reply[] = {1, 2, 3};
    ASSERT_TRUE(port.write(reply, 3));
    ASSERT_TRUE(peer.waitForReceived(3, 2000));
    EXPECT_EQ(peer.received(), std::vector<unsigned char>(reply, reply + 3));

    EXPECT_FALSE(port.write(nullptr, 3));
    EXPECT_EQ(port.read(nullptr, 3, 0), 0u);
}

TEST_F(SerialPortTest, AWriteLargerThanTheDriversBufferIsHandedOverWhole)
{
    QuietPeer peer(m_pty);
    PosixCommPort port;
    ASSERT_TRUE(port.open(PORT));
    std::vector<unsigned char> large(200000);
    for (std::size_t i = 0; i < large.size(); ++i) {
        // The pattern repeats after 253 bytes, which does not divide the usual buffer sizes: a
        // lost block of 4096 would shift it by 48 and show in the comparison.
        large[i] = static_cast<unsigned char>(i % 253);
    }
    // The port has to go on after a partial write until the driver has taken all 200000 bytes;
    // success stands for the whole block.
    ASSERT_TRUE(port.write(large.data(), static_cast<unsigned>(large.size())));
    ASSERT_TRUE(peer.waitForReceived(large.size(), 10000));
    EXPECT_EQ(peer.received(), large);
}

TEST_F(SerialPortTest, ATimeOutBoundsTheWholeReadNotEachByte)
{
    QuietPeer peer(m_pty);
    PosixCommPort port;
    EventCounter events;
    port.attach(&events);
    ASSERT_TRUE(port.open(PORT));

    // One byte every 40 ms for as long as the read goes on would keep a per-byte time-out from ever
    // running out: such a read would end only with its buffer full, after ten seconds. The first byte
    // waits in the port before the read starts, however late the drip gets going.
    std::atomic<bool> dripping{true};
    std::thread drip([&] {
        for (unsigned char i = 0; dripping; ++i) {
            peer.send({i});
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    });
    // The port tells of a byte once it waits in it.
    ASSERT_TRUE(eventually([&] { return events.rxChar > 0; }));
    unsigned char buffer[250] = {};
    // In 200 ms about five bytes drip in, far from the 250 asked for. The read has to return those
    // few and report a short read.
    const auto start = Clock::now();
    const unsigned n = port.read(buffer, 250, 200);
    const long long took = millisecondsSince(start);
    dripping = false;
    drip.join();

    EXPECT_GE(n, 1u);
    EXPECT_LT(n, 250u);
    EXPECT_GE(took, 200);
    EXPECT_EQ(port.getError(), CommPortAbs::ErrShortRead);
    for (unsigned i = 0; i < n; ++i) {
        // The drip sends its own counter starting at 0, so a byte's value has to equal its
        // position.
        EXPECT_EQ(buffer[i], i);
    }
    // The observer is declared after the port and destroyed before it, so it must be detached
    // while it still exists.
    port.detach(&events);
}

TEST_F(SerialPortTest, PurgeDropsWhatWasReceivedAndLeavesNoCountBehind)
{
    QuietPeer peer(m_pty);
    PosixCommPort port;
    ASSERT_TRUE(port.open(PORT));
    peer.send(counting(4));
    ASSERT_TRUE(eventually([&] { return port.available() == 4; }));
    unsigned char buffer[10] = {};
    const auto start = Clock::now();
    // Six bytes short, the read waits out its 300 ms and still hands over the four it has.
    EXPECT_EQ(port.read(buffer, 10, 300), 4u) << "the bytes that came are delivered";
    EXPECT_GE(millisecondsSince(start), 300);

    peer.send(counting(5));
    ASSERT_TRUE(eventually([&] { return port.available() == 5; }));
    port.purge();
    EXPECT_EQ(port.available(), 0u);
    // A count left behind by the purge would make this read report a byte that has been dropped.
    EXPECT_EQ(port.read(buffer, 1, 100), 0u);
}

TEST_F(SerialPortTest, HalfDuplexWriteChecksTheEchoOfEveryByte)
{
    const auto frame = counting(6);
    struct Case
    {
        EchoPeer::Mode mode;
        bool result;
        std::size_t bytesSent;
        const char* trace;
    };
    // On an echo error the result is false although five bytes went out. The trace gives the
    // position of the first wrong byte, counted from 0, and the size of the block: the byte at
    // index 3 is 22 and comes back as 233. With no echo at all the block fails at 0.
    const Case cases[] = {
        {EchoPeer::Mode::Echo, true, 6, nullptr},
        // The fourth byte comes back changed: the first five were checked as one block, the sixth
        // is never sent.
        {EchoPeer::Mode::CorruptOne, false, 5, "sequence: 3/5, written: 22, read: 233"},
        {EchoPeer::Mode::Silent, false, 5, "sequence: 0/5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace ? c.trace : "echo");
        EchoPeer peer(m_pty, c.mode, 3);
        PosixCommPort port;
        EventCounter events;
        port.attach(&events);
        ASSERT_TRUE(openHalfDuplex(port));
        // Capturing starts after the port is open, so the text holds what the write itself logs.
        ErrorLogCapture log;

        EXPECT_EQ(port.write(frame.data(), 6), c.result);
        EXPECT_EQ(port.getError(), c.result ? CommPortAbs::ErrNone : CommPortAbs::ErrEcho);
        EXPECT_TRUE(port.setRts(true)) << "RTS is on again after the write";
        EXPECT_TRUE(peer.waitForReceived(c.bytesSent, 10000));
        EXPECT_EQ(peer.received(), std::vector<unsigned char>(frame.begin(), frame.begin() + c.bytesSent));
        // The event that sending has finished comes once for a write whose echo was right, and not
        // at all for a failed one.
        EXPECT_EQ(events.txEmpty.load(), c.result ? 1 : 0);
        if (c.trace) {
            const auto lines = log.lines();
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.trace), lines.end()) << log.text();
        }
        port.detach(&events);
    }
}

TEST_F(SerialPortTest, APortIsHeldExclusivelyWhileOpen)
{
    PosixCommPort first;
    PosixCommPort second;
    ASSERT_TRUE(first.open(PORT));
    EXPECT_EQ(first.getPortNumber(), PORT);

    // Another port object in the same process is refused just the same, and canOpen, which takes a
    // path instead of a number, gives the same error.
    EXPECT_FALSE(second.open(PORT));
    EXPECT_EQ(second.getError(), CommPortAbs::ErrAccessDenied);
    EXPECT_FALSE(second.canOpen(m_pty.slavePath().c_str()));
    EXPECT_EQ(second.getError(), CommPortAbs::ErrAccessDenied);

    // A second open on the same object fails without disturbing the first: the port stays open.
    EXPECT_FALSE(first.open(PORT)) << "already open";
    EXPECT_EQ(first.getError(), CommPortAbs::ErrAccessDenied);
    EXPECT_TRUE(first.isOpen());

    const auto start = Clock::now();
    EXPECT_TRUE(first.close());
    EXPECT_LT(millisecondsSince(start), 1000) << "the reader thread is woken, not waited out";
    EXPECT_FALSE(first.close());
    EXPECT_EQ(first.getError(), CommPortAbs::ErrNotOpen);
    EXPECT_EQ(first.getPortNumber(), 0u);

    // The test opening must let go of the device again, or the open in the next line would be
    // refused.
    EXPECT_TRUE(second.canOpen(m_pty.slavePath().c_str()));
    EXPECT_TRUE(second.open(PORT));
}

TEST_F(SerialPortTest, OpeningFailsWithTheCodeOfTheCause)
{
    PosixCommPort port;
    EXPECT_FALSE(port.open(1101)); // no such number
    EXPECT_EQ(port.getError(), CommPortAbs::ErrNoSuchPort);
    {
        // Replaces the fixture's entries for this block. Once it ends, the fixture's number has to
        // resolve again for the opens below.
        ConfiguredPorts gone({{1102, "Gone", "", "/dev/no-such-tty"}});
        EXPECT_FALSE(port.open(1102));
        EXPECT_EQ(port.getError(), CommPortAbs::ErrNoSuchPort);
    }
    // A setting that cannot be applied is stored, and fails the open, which leaves the device free.
    ASSERT_TRUE(port.setConfiguration(9600, 8, 5, CommPort::Stop1));
    EXPECT_FALSE(port.open(PORT));
    EXPECT_EQ(port.getError(), CommPortAbs::ErrInvalidArgument);
    EXPECT_FALSE(port.isOpen());
    ASSERT_TRUE(port.setConfiguration(9600, 8, CommPort::ParNone, CommPort::Stop1));
    // Succeeds only if the failed open has released the device, which is held exclusively while
    // open.
    EXPECT_TRUE(port.open(PORT));
}

TEST_F(SerialPortTest, SettingsAreStoredAndAppliedWhenOpen)
{
    PosixCommPort port;
    ASSERT_TRUE(port.open(PORT));
    // On an open port the new speed reaches the line at once, without closing and opening again.
    EXPECT_TRUE(port.setConfiguration(2400, 8, CommPort::ParOdd, CommPort::Stop1));
    EXPECT_EQ(m_pty.slaveSpeed(), B2400);

    // Three stop bits cannot be applied, and on an open port the call says so. The value is kept
    // nevertheless.
    EXPECT_FALSE(port.setConfiguration(9600, 8, CommPort::ParNone, 3));
    EXPECT_EQ(port.getError(), CommPortAbs::ErrInvalidArgument);
    EXPECT_EQ(port.getConfiguration().m_stopBits, 3) << "stored all the same";

    EXPECT_TRUE(port.setHandshake(CommPort::HandShakeOff, true, 0x11, 0x13));
    // Hardware handshake is accepted without half duplex and refused with it. Unlike the
    // configuration above, a refused handshake is not stored, so the values read back are those of
    // the first of the two calls.
    EXPECT_FALSE(port.setHandshake(CommPort::HandShakeHardware, false, 1, 2) &&
                 port.setHandshake(CommPort::HandShakeHardware, true, 1, 2));
    EXPECT_EQ(port.getError(), CommPortAbs::ErrInvalidArgument);
    const CommPortAbs::Handshake kept = port.getHandshake();
    EXPECT_EQ(kept.m_handshake, CommPort::HandShakeHardware) << "the valid request before it was stored";
    EXPECT_FALSE(kept.m_halfDuplex);
    EXPECT_EQ(kept.m_xon, 1);
}

TEST_F(SerialPortTest, ZeroLengthWritesAndClosedPorts)
{
    const unsigned char byte = 0x55;
    PosixCommPort port;
    // An empty write succeeds before it matters whether the port is open; one byte more and the
    // closed port is an error.
    EXPECT_TRUE(port.write(&byte, 0)) << "nothing to write, closed or not";
    EXPECT_FALSE(port.write(&byte, 1));
    EXPECT_EQ(port.getError(), CommPortAbs::ErrNotOpen);
    unsigned char in = 0;
    EXPECT_EQ(port.read(&in, 1, 0), 0u);
    EXPECT_EQ(port.getError(), CommPortAbs::ErrNotOpen);

    EchoPeer peer(m_pty, EchoPeer::Mode::Echo);
    ASSERT_TRUE(openHalfDuplex(port));
    // With half duplex there is no echo to wait for when nothing is sent. The peer ends up with a
    // single byte, the one from the next write.
    EXPECT_TRUE(port.write(&byte, 0));
    EXPECT_TRUE(port.write(&byte, 1));
    EXPECT_TRUE(peer.waitForReceived(1, 10000));
    EXPECT_EQ(peer.received(), std::vector<unsigned char>{byte});
}

TEST_F(SerialPortTest, AnUnpluggedDeviceClosesThePort)
{
    PosixCommPort port;
    ASSERT_TRUE(port.open(PORT));
    // Closing the master side acts on the slave like pulling out the adapter.
    m_pty.closeMaster();

    unsigned char buffer[4] = {};
    // The loss may show up in any of these short reads, so they are repeated until the port
    // reports itself closed.
    EXPECT_TRUE(eventually([&] {
        port.read(buffer, 4, 20);
        return !port.isOpen();
    }));
    // From here on the port behaves like one that was closed by a call, with the same error code.
    EXPECT_EQ(port.read(buffer, 4, 0), 0u);
    EXPECT_EQ(port.getError(), CommPortAbs::ErrNotOpen);
    const unsigned char byte = 1;
    EXPECT_FALSE(port.write(&byte, 1));
}

// A pseudo-terminal has no modem lines: the log says so once for each device in a run, by its name,
// however often a search opens it again.
TEST_F(SerialPortTest, MissingModemLinesAreLoggedOncePerDevice)
{
    // Names no earlier test of this process has opened: the terminals' own numbers are soon reused.
    const Halvex::TestSupport::TempDir folder;
    PseudoTerminal other;
    const std::string first = folder.file("cable");
    const std::string second = folder.file("other");
    // The links give the two terminals names of their own, and the log is expected to use the
    // link's name as configured, not the path it leads to.
    ASSERT_EQ(::symlink(m_pty.slavePath().c_str(), first.c_str()), 0);
    ASSERT_EQ(::symlink(other.slavePath().c_str(), second.c_str()), 0);
    ConfiguredPorts both{{{PORT, "Test cable", "", first}, {PORT + 1, "Other", "", second}}};
    ErrorLogCapture log;
    for (int search = 0; search < 3; ++search) {
        // The two devices take turns, so remembering just the last one logged would not be enough:
        // it would write a line at each of the six opens.
        for (unsigned number : {PORT, PORT + 1}) {
            // A new object for each open, so the memory of what was logged has to outlive the
            // port.
            PosixCommPort port;
            ASSERT_TRUE(port.open(number));
            // Three calls that need modem lines follow one another; together they may add one line
            // at most.
            port.setRts(true);
            port.setRts(false);
            port.getCts();
        }
    }
    const auto lines = log.lines();
    for (const std::string& device : {first, second}) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "No modem control lines on " + device), 1)
            << log.text();
    }
    // The total catches a line that names a device in some other way, which the counts by name
    // would miss.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& lineP) { return lineP.starts_with("No modem control"); }),
              2)
        << log.text();
}
