#pragma once

#include "device/DeviceRecords.h"
#include "device/IDeviceConnection.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Halvex::Diving::Testing {

// The dive computer behind the device worker's connection factory. Each job that opens a connection
// takes the next script the test queued, and waits for one when there is none, so the test decides
// what every search and store meets. Thread-safe: the worker calls it, the test inspects it.
class ScriptedComputer
{
public:
    struct Script
    {
        bool open = true;
        std::string name = "Triona";
        // Not open: a computer of a model the device layer does not know answered.
        bool unknownModel = false;
        // What the computer holds; a set writes into it.
        DeviceRecords held;
        // The call that fails, by name ("setMixtures"); the job's later calls are still answered.
        std::string failing;
        // What the computer makes of the settings it holds when it is read.
        std::function<void(DeviceRecords&)> whenRead;
        // Each call of a search lasts until the device is told to stop, as a request the computer is
        // slow to answer is still under way then, however late the shutdown comes.
        bool callsLastUntilStopped = false;
        // Closing the connection waits for letClose(). A search holds the device's search timer until
        // it has closed its connection, so the next search comes only once the test has run what this
        // one posted, however late the test gets to it.
        bool holdClose = false;
    };

    ScriptedComputer() = default;
    ScriptedComputer(const ScriptedComputer&) = delete;
    ScriptedComputer& operator=(const ScriptedComputer&) = delete;

    void queue(Script scriptP);
    // From now on every job gets a closed connection at once; also frees a job that is waiting, and
    // every held close.
    void release();
    // Lets one held close go, the next one when none is waiting yet.
    void letClose();

    ConnectionFactory factory();

    // Every call of every connection, by name, in order.
    std::vector<std::string> calls() const;
    std::size_t connections() const;
    // What the computer of the last connection holds now.
    DeviceRecords held() const;

    // Waits until the call has been made at least countP times; false after ten seconds.
    bool waitForCall(const std::string& nameP, std::size_t countP = 1) const;

private:
    class Connection;

    std::unique_ptr<IDeviceConnection> open();
    // Logs the call and says whether it succeeds.
    bool call(Script& scriptP, const char* nameP);
    void close(const Script& scriptP);

    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    std::deque<Script> m_scripts;
    bool m_released = false;
    std::size_t m_closesLet = 0;
    std::vector<std::string> m_calls;
    std::size_t m_connections = 0;
    DeviceRecords m_held;
};

} // namespace Halvex::Diving::Testing
