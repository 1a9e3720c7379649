#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Waits in whatever event loop runs (start-up's, a modal dialog's) until something appears, then acts on
// it once.
class WhenShown
{
public:
    WhenShown(std::function<bool()> readyP, std::function<void()> actP)
        : m_ready(std::move(readyP)), m_act(std::move(actP))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_ready()) {
                m_timer.stop();
                m_act();
            }
        });
        m_timer.start(5);
    }

private:
    std::function<bool()> m_ready;
    std::function<void()> m_act;
    QTimer m_timer;
};
