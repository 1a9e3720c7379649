#pragma once

#include "os/IFunctorReceiver.h"
#include "toolkit/FunctorAbs.h"

#include <mutex>

namespace Halvex::Os {

// Hands functors from any thread to the main thread through the registered receiver.
// Before a receiver is registered a post logs a VERIFY failure and runs the functor at once on the
// calling thread. After the receiver has unregistered (the main window is gone) a post is dropped:
// the functor never runs, and one handed over with postAndDelete is deleted.
class FunctorMgr
{
public:
    FunctorMgr() = default;
    FunctorMgr(const FunctorMgr&) = delete;
    FunctorMgr& operator=(const FunctorMgr&) = delete;

    static FunctorMgr& instance();

    void setReceiver(IFunctorReceiver& receiverP);

    // Does nothing unless receiverP is the registered receiver. When unregisterReceiver returns,
    // no thread is inside receiverP's receive() any more.
    void unregisterReceiver(IFunctorReceiver& receiverP);

    // Back to the state before any receiver was registered; for tests that share the process.
    void reset();

    // The sender keeps the functor and must keep it alive until it has run.
    void post(SwToolkit::FunctorAbs* functorP);

    // The dispatcher owns the functor and deletes it after running it.
    void postAndDelete(SwToolkit::FunctorAbs* functorP);

    // Runs the functor and deletes it when flg is 1; a null functor or a flag other than 0 or 1 is
    // logged and nothing runs.
    static void execute(int flg, SwToolkit::FunctorAbs* functor);

private:
    void send(int flagP, SwToolkit::FunctorAbs* functorP);

    std::mutex m_lock;
    IFunctorReceiver* m_receiver = nullptr;
    bool m_receiverGone = false;
};

} // namespace Halvex::Os
