#pragma once

#include "os/FunctorMgr.h"
#include "os/IFunctorReceiver.h"
#include "ui/FunctorEvent.h"

#include <QCoreApplication>
#include <QObject>

// Stands in for the main window in main-thread dispatch where a test shows a page without the window:
// what the workers post reaches the Qt main thread through its event queue, as it reaches the window,
// so a test that waits with QTest::qWaitFor sees the results arrive. Without a receiver the workers
// would run their results on their own threads. Declare it before the root, so that the root, whose
// workers post, goes first.
class QtMainThread : public QObject, public Halvex::Os::IFunctorReceiver
{
public:
    QtMainThread() { Halvex::Os::FunctorMgr::instance().setReceiver(*this); }
    ~QtMainThread() override
    {
        Halvex::Os::FunctorMgr::instance().unregisterReceiver(*this);
        // Deleting the waiting events deletes the functors they own, unrun.
        QCoreApplication::removePostedEvents(this, FunctorEvent::TYPE);
        Halvex::Os::FunctorMgr::instance().reset();
    }
    QtMainThread(const QtMainThread&) = delete;
    QtMainThread& operator=(const QtMainThread&) = delete;

    void receive(int deleteFlagP, Halvex::SwToolkit::FunctorAbs* functorP) override
    {
        QCoreApplication::postEvent(this, new FunctorEvent(deleteFlagP, functorP));
    }

protected:
    bool event(QEvent* eventP) override
    {
        return FunctorEvent::runIfFunctor(eventP) || QObject::event(eventP);
    }
};
