#pragma once

#include "os/FunctorMgr.h"
#include "os/HandOff.h"
#include "os/IFunctorReceiver.h"

#include <QEvent>

#include <utility>

// Carries a posted functor to the main thread through Qt's event queue (the main window's receive()
// posts it to itself, its event() runs it). Deleted unrun (the receiver went first), it deletes the
// functor it owns. Built on the posting thread and read on the main thread, through the event queue,
// whose ordering ThreadSanitizer does not see: the receiver takes it over before it reads it.
class FunctorEvent : public QEvent
{
public:
    static constexpr QEvent::Type TYPE = static_cast<QEvent::Type>(Halvex::Os::FUNCTOR_EVENT_TYPE);

    FunctorEvent(int deleteFlagP, Halvex::SwToolkit::FunctorAbs* functorP)
        : QEvent(TYPE), m_deleteFlag(deleteFlagP), m_functor(functorP)
    {
        Halvex::Os::handOver(this);
    }
    ~FunctorEvent() override
    {
        Halvex::Os::takeOver(this);
        if (m_deleteFlag == 1) {
            delete m_functor;
        }
    }
    FunctorEvent(const FunctorEvent&) = delete;
    FunctorEvent& operator=(const FunctorEvent&) = delete;

    void run() { Halvex::Os::FunctorMgr::execute(m_deleteFlag, std::exchange(m_functor, nullptr)); }

    // What a receiver's event() does first: takes the event over, and runs it when it is a functor's.
    // True when it was.
    static bool runIfFunctor(QEvent* eventP)
    {
        // Before its type is read: the event may be a functor's, written on another thread.
        Halvex::Os::takeOver(eventP);
        if (eventP->type() != TYPE) {
            return false;
        }
        static_cast<FunctorEvent*>(eventP)->run();
        return true;
    }

private:
    int m_deleteFlag;
    Halvex::SwToolkit::FunctorAbs* m_functor;
};
