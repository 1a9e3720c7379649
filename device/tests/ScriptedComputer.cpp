/*
 * Plays a dive computer from scripts queued by a test. The factory's open() takes the next script
 * and moves it into a Connection, whose getters and setters go through call(), which logs the name
 * and decides success, before they touch the script's records. Destroying the Connection runs
 * close(), which may hold the job back. The queue, the log, the counters and the last held records
 * are shared between threads under one mutex, and one condition variable wakes the waiters.
 */
#include "device/tests/ScriptedComputer.h"

#include "communication/StopSignal.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

namespace Halvex::Diving::Testing {

namespace {

// R is deduced as const for a read and non-const for a write, so one function serves both. An id
// other than MaxDepth selects the time alarm.
template <class R>
auto& alarm(R& recordsP, int alarmIdP)
{
    return alarmIdP == DiveProfile::AlarmRecord::MaxDepth ? recordsP.depthAlarm : recordsP.timeAlarm;
}

} // namespace

// Owns its script but only refers to the ScriptedComputer, which must outlive it because the
// destructor still calls into it.
class ScriptedComputer::Connection : public IDeviceConnection
{
public:
    Connection(ScriptedComputer& ownerP, Script scriptP) : m_owner(ownerP), m_script(std::move(scriptP)) {}
    ~Connection() override { m_owner.close(m_script); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() override { return m_script.open; }
    const char* getName() override { return m_script.open ? m_script.name.c_str() : ""; }
    bool isUnknownModel() override { return !m_script.open && m_script.unknownModel; }

    bool getMixtures(DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES]) override
    {
        return get("getMixtures", [&](const DeviceRecords& r) { std::copy_n(r.mixtures, 8, mixturesP); });
    }
    bool setMixtures(const DiveProfile::Mixture (&mixturesP)[DiveProfile::MIXTURES]) override
    {
        return set("setMixtures", [&](DeviceRecords& r) { std::copy_n(mixturesP, 8, r.mixtures); });
    }
    bool getAlarmData(int alarmIdP, DiveComputerAbs::AlarmData& dataP) override
    {
        return get(alarmIdP == DiveProfile::AlarmRecord::MaxDepth ? "getDepthAlarm" : "getTimeAlarm",
                   [&](const DeviceRecords& r) { dataP = alarm(r, alarmIdP); });
    }
    bool setAlarmData(int alarmIdP, const DiveComputerAbs::AlarmData& dataP) override
    {
        return set(alarmIdP == DiveProfile::AlarmRecord::MaxDepth ? "setDepthAlarm" : "setTimeAlarm",
                   [&](DeviceRecords& r) { alarm(r, alarmIdP) = dataP; });
    }
    bool getTissueCalcSetting(DiveComputerAbs::TissueCalcSetting& settingP) override
    {
        return get("getTissueCalcSetting", [&](const DeviceRecords& r) { settingP = r.tissueSettings; });
    }
    bool setTissueCalcSetting(const DiveComputerAbs::TissueCalcSetting& settingP) override
    {
        return set("setTissueCalcSetting", [&](DeviceRecords& r) { r.tissueSettings = settingP; });
    }

private:
    template <class F>
    bool get(const char* nameP, F readP)
    {
        if (!m_owner.call(m_script, nameP)) {
            return false;
        }
        // whenRead changes a fresh copy at each read, so its effects neither add up nor reach the
        // records that held() reports.
        DeviceRecords shown = m_script.held;
        if (m_script.whenRead) {
            m_script.whenRead(shown);
        }
        readP(shown);
        return true;
    }

    template <class F>
    bool set(const char* nameP, F writeP)
    {
        if (!m_owner.call(m_script, nameP)) {
            return false;
        }
        writeP(m_script.held);
        // Taken only now, because call() locks the same non-recursive mutex itself. The copy lets
        // held() see the write while the connection is still open.
        std::lock_guard lock(m_owner.m_lock);
        m_owner.m_held = m_script.held;
        return true;
    }

    ScriptedComputer& m_owner;
    Script m_script;
};

void ScriptedComputer::queue(Script scriptP)
{
    {
        std::lock_guard lock(m_lock);
        m_scripts.push_back(std::move(scriptP));
    }
    // Jobs in open() and close() and a test in waitForCall() share this condition variable, so
    // waking just one could pick a thread whose condition is still false.
    m_changed.notify_all();
}

void ScriptedComputer::release()
{
    {
        std::lock_guard lock(m_lock);
        m_released = true;
    }
    m_changed.notify_all();
}

void ScriptedComputer::letClose()
{
    {
        std::lock_guard lock(m_lock);
        ++m_closesLet;
    }
    m_changed.notify_all();
}

ConnectionFactory ScriptedComputer::factory()
{
    return [this] { return open(); };
}

std::unique_ptr<IDeviceConnection> ScriptedComputer::open()
{
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [this] { return m_released || !m_scripts.empty(); });
    Script script;
    // A default Script is open, so a job freed by release() with nothing queued needs this to get
    // a closed connection.
    script.open = false;
    if (!m_scripts.empty()) {
        script = std::move(m_scripts.front());
        m_scripts.pop_front();
    }
    ++m_connections;
    // Must come before the script is moved into the connection below.
    m_held = script.held;
    m_changed.notify_all();
    return std::make_unique<Connection>(*this, std::move(script));
}

bool ScriptedComputer::call(Script& scriptP, const char* nameP)
{
    {
        std::lock_guard lock(m_lock);
        m_calls.emplace_back(nameP);
    }
    m_changed.notify_all();
    // The stop event the search names on its thread.
    if (Os::Event* const stop = Communication::StopSignal::current(); scriptP.callsLastUntilStopped && stop) {
        // The mutex is free again here, so the test can see the logged call while it is still
        // waiting.
        stop->wait();
    }
    return scriptP.failing != nameP;
}

void ScriptedComputer::close(const Script& scriptP)
{
    if (!scriptP.holdClose) {
        return;
    }
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [this] { return m_released || m_closesLet > 0; });
    // After release() the count may be zero, and decrementing it would wrap around. With two
    // letClose() calls made early, two held closes pass and a third waits.
    if (m_closesLet > 0) {
        --m_closesLet;
    }
}

std::vector<std::string> ScriptedComputer::calls() const
{
    std::lock_guard lock(m_lock);
    return m_calls;
}

std::size_t ScriptedComputer::connections() const
{
    std::lock_guard lock(m_lock);
    return m_connections;
}

DeviceRecords ScriptedComputer::held() const
{
    std::lock_guard lock(m_lock);
    return m_held;
}

bool ScriptedComputer::waitForCall(const std::string& nameP, std::size_t countP) const
{
    std::unique_lock lock(m_lock);
    // Calls made before the wait count too, over all connections, so waiting for a second search's
    // call needs countP 2 if the first search made it once.
    return m_changed.wait_for(lock, std::chrono::seconds(10), [&] {
        return static_cast<std::size_t>(std::count(m_calls.begin(), m_calls.end(), nameP)) >= countP;
    });
}

} // namespace Halvex::Diving::Testing
