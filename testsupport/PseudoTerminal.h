#pragma once

#include "communication/PortConfiguration.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <termios.h>
#include <thread>
#include <vector>

namespace Halvex::TestSupport {

// A pseudo-terminal pair: the code under test opens the slave as its serial device, the test speaks
// on the master. Throws std::runtime_error when no pair can be had.
class PseudoTerminal
{
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& slavePath() const { return m_slavePath; }
    // -1 once the plug is pulled.
    int masterFd() const { return m_unplugged ? -1 : m_masterFd; }

    // Pulls the plug: the slave side hangs up (within a peer's poll period). May run while a peer's
    // thread uses the master.
    void closeMaster();

    // The speed the slave side was set to, as the master sees it.
    speed_t slaveSpeed() const;

private:
    int m_masterFd = -1;
    std::atomic<bool> m_unplugged{false};
    std::string m_slavePath;
};

// Makes ports known to the port list for the life of the object, and only them unless the system's
// ports are asked for; the previous configuration comes back afterwards.
class ConfiguredPorts
{
public:
    explicit ConfiguredPorts(std::vector<Communication::PortEntry> entriesP, bool systemPortsP = false);
    ~ConfiguredPorts();
    ConfiguredPorts(const ConfiguredPorts&) = delete;
    ConfiguredPorts& operator=(const ConfiguredPorts&) = delete;

private:
    std::vector<Communication::PortEntry> m_previous;
    bool m_previousSystemPorts;
};

// A thread on the master side of a pseudo-terminal that hears every byte the slave side writes and
// may answer. A derived class calls start() at the end of its constructor and stop() at the start
// of its destructor.
class PtyPeer
{
public:
    explicit PtyPeer(PseudoTerminal& terminalP);
    virtual ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    // Every byte heard so far.
    std::vector<unsigned char> received() const;

    // Waits until at least countP bytes were heard; false when they did not come in time.
    bool waitForReceived(std::size_t countP, int timeoutMsP) const;

    // Writes the bytes to the master side.
    void send(const std::vector<unsigned char>& bytesP);

protected:
    void start();
    void stop();
    // Runs on the peer's thread for each block heard.
    virtual void onReceived(const unsigned char* dataP, std::size_t countP) = 0;

private:
    void run();

    PseudoTerminal& m_terminal;
    int m_wakeFd;
    mutable std::mutex m_mutex;
    std::vector<unsigned char> m_received;
    std::thread m_thread;
};

// Echoes every byte, as a half-duplex line does; optionally one byte comes back changed, or nothing
// comes back at all.
class EchoPeer : public PtyPeer
{
public:
    enum class Mode
    {
        Echo,
        CorruptOne,
        Silent
    };

    // With CorruptOne, the byte at corruptIndexP (counted from the first byte heard) comes back
    // with its bits inverted.
    EchoPeer(PseudoTerminal& terminalP, Mode modeP, std::size_t corruptIndexP = 0);
    ~EchoPeer() override;

protected:
    void onReceived(const unsigned char* dataP, std::size_t countP) override;

private:
    Mode m_mode;
    std::size_t m_corruptIndex;
    std::size_t m_heard = 0;
};

} // namespace Halvex::TestSupport
