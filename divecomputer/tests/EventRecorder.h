/*
 * Turns published dive-log events into text lines, so that a whole dive can be compared as a list
 * of strings. Each subscription binds one event type's publisher to one handler, and all handlers
 * write to the same vector. A depth event starts a new line and the pressure and temperature
 * events extend the last one, so the three parts of a sample must arrive in that order with no
 * other event between them.
 */
#pragma once

#include "divecomputer/orvan/ParamNotifier.h"
#include "toolkit/TSubscription.h"

#include <sstream>
#include <string>
#include <vector>

namespace Halvex::TestSupport {

// Hears the eight dive-log events while it lives and writes each down as a short line: a sample as
// "depth/pressure/temperature", an event as its kind, its values and "+offset".
class EventRecorder
{
public:
    // Declared before the subscriptions, so it is built before the first handler can run and
    // destroyed after the last subscription.
    std::vector<std::string> lines;

private:
    template <class Event>
    using Listen = SwToolkit::TSubscription<EventRecorder, const Event&>;

    // By value: the parts are often fields of packed records, which no reference may bind to.
    template <class... Parts>
    void add(Parts... partsP)
    {
        // A fresh stream for each line, so no text or formatting carries over from the line
        // before.
        std::ostringstream line;
        (line << ... << partsP);
        lines.push_back(line.str());
    }

    void onDepth(const DepthEvent& e) { add(e.getValue().m_value); }
    // Appends to the line the depth event began; with no line yet, back() on the empty vector
    // would be undefined.
    void onPressure(const PressureEvent& e) { lines.back() += "/" + std::to_string(e.getValue().m_value); }
    void onTemperature(const TemperatureEvent& e)
    {
        lines.back() += "/" + std::to_string(e.getValue().m_value);
    }
    void onState(const StateEvent& e)
    {
        add("state ", e.getValue().m_state, " +", e.getValue().m_timeOffset);
    }
    void onAlarm(const AlarmEvent& e) { add("alarm ", e.getValue().m_id, " +", e.getValue().m_timeOffset); }
    void onBookMark(const BookMarkEvent& e)
    {
        add("mark ", e.getValue().m_id, " ", e.getValue().m_heading, " +", e.getValue().m_timeOffset);
    }
    void onGas(const GasEvent& e)
    {
        const DiveProfile::GasRecord& g = e.getValue();
        add("gas ", g.m_oxygen, "/", g.m_helium, " mix ", g.m_mixture, " +", g.m_timeOffset);
    }
    void onDeviceData(const DeviceDataEvent& e)
    {
        const DiveProfile::DeviceData& d = e.getValue();
        add("data ", d.m_id, " size ", d.m_size, " +", d.m_timeOffset);
    }

    // Each subscription holds a reference to this recorder, and its handler writes to that very
    // object.
    Listen<DepthEvent> m_depth{DepthEvent::getPublisher(), *this, &EventRecorder::onDepth};
    Listen<PressureEvent> m_pressure{PressureEvent::getPublisher(), *this, &EventRecorder::onPressure};
    Listen<TemperatureEvent> m_temperature{TemperatureEvent::getPublisher(), *this,
                                           &EventRecorder::onTemperature};
    Listen<StateEvent> m_state{StateEvent::getPublisher(), *this, &EventRecorder::onState};
    Listen<AlarmEvent> m_alarm{AlarmEvent::getPublisher(), *this, &EventRecorder::onAlarm};
    Listen<BookMarkEvent> m_bookMark{BookMarkEvent::getPublisher(), *this, &EventRecorder::onBookMark};
    Listen<GasEvent> m_gas{GasEvent::getPublisher(), *this, &EventRecorder::onGas};
    Listen<DeviceDataEvent> m_deviceData{DeviceDataEvent::getPublisher(), *this,
                                         &EventRecorder::onDeviceData};
};

} // namespace Halvex::TestSupport
