#pragma once

#include "device/IDeviceConnection.h"
#include "device/IDiveComputer.h"
#include "os/FunctorThread.h"
#include "os/TEvent.h"
#include "os/TTimerThread.h"
#include "toolkit/TMemberFunctor.h"
#include "toolkit/TValueModel.h"

#include <atomic>
#include <cstdint>

namespace Halvex::Diving {

// The device object's workings (see Device). Three threads take part: the main thread owns the
// models and the settings record; the timer thread only queues searches; the worker runs searches and
// stores one at a time, each with a connection of its own, and hands every result back to the main
// thread as a posted functor. The one value read across threads is the connected flag, through an
// atomic mirror that the main thread writes with the model.
class DeviceImp : public IDiveComputer
{
public:
    // The threads are created suspended; start() lets them run.
    DeviceImp(ConnectionFactory factoryP, std::uint32_t searchPeriodMsP);
    // Stops the timer at once and the worker after its current job: a search gives up at once, also in
    // the middle of probing a port; a store is finished so that the computer is not left half-written.
    ~DeviceImp() override;

    DeviceImp(const DeviceImp&) = delete;
    DeviceImp& operator=(const DeviceImp&) = delete;

    void start() override;
    ModelToolkit::IValueModel<bool>& getConnected() override { return m_connected; }
    ModelToolkit::IValueModel<int>& getStatus() override { return m_status; }
    ModelToolkit::IValueModel<int>& getFailure() override { return m_failure; }
    bool getSettings(DiveSettings& settingsP) override;
    bool setSettings(const DiveSettings& settingsP) override;

private:
    struct StatusChange
    {
        int status;
        bool connected;
        int failure;
    };
    using StatusFunctor = SwToolkit::TMemberFunctor1<DeviceImp, void, StatusChange>;

    // Holds the timer back for a search: no search is queued meanwhile, and a tick that fell due comes
    // once the search has ended.
    class Suspender
    {
    public:
        explicit Suspender(Os::TimerThread& timerP) : m_timer(timerP) { m_timer.pause(); }
        ~Suspender() { m_timer.resume(); }
        Suspender(const Suspender&) = delete;
        Suspender& operator=(const Suspender&) = delete;

    private:
        Os::TimerThread& m_timer;
    };

    // Timer thread.
    void onTimer();
    // Worker thread.
    void searchDevice();
    void storeSettings(DiveSettings settingsP);
    void post(int statusP, bool connectedP, int failureP = NoFailure);
    bool stopping();
    // Main thread.
    void updateSettings(DiveSettings settingsP);
    void setStatus(StatusChange changeP);

    ConnectionFactory m_factory;
    ModelToolkit::TValueModel<bool> m_connected{false};
    ModelToolkit::TValueModel<int> m_status{NoDevice};
    ModelToolkit::TValueModel<int> m_failure{NoFailure};
    std::atomic<bool> m_connectedMirror{false};
    // Set when the object goes; the channels a search opens give up their waits on it.
    Os::Event m_stopping;
    DiveSettings m_settings;
    SwToolkit::TMemberFunctor0<DeviceImp, void> m_timerCallback{*this, &DeviceImp::onTimer};
    Os::TimerThread m_timer;
    Os::FunctorThread<10> m_thread;
};

} // namespace Halvex::Diving
