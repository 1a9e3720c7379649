#include "os/FunctorMgr.h"

#include "os/HandOff.h"
#include "toolkit/ErrorLog.h"

#include <memory>

namespace Halvex::Os {

namespace {

// What the receiver holds until one registers.
IFunctorReceiver* const invalid_handle_value = nullptr;

} // namespace

FunctorMgr& FunctorMgr::instance()
{
    static FunctorMgr manager;
    return manager;
}

void FunctorMgr::setReceiver(IFunctorReceiver& receiverP)
{
    std::lock_guard lock(m_lock);
    m_receiver = &receiverP;
    m_receiverGone = false;
}

void FunctorMgr::unregisterReceiver(IFunctorReceiver& receiverP)
{
    std::lock_guard lock(m_lock);
    if (m_receiver == &receiverP) {
        m_receiver = nullptr;
        m_receiverGone = true;
    }
}

void FunctorMgr::reset()
{
    std::lock_guard lock(m_lock);
    m_receiver = nullptr;
    m_receiverGone = false;
}

void FunctorMgr::post(SwToolkit::FunctorAbs* functorP)
{
    send(0, functorP);
}

void FunctorMgr::postAndDelete(SwToolkit::FunctorAbs* functorP)
{
    send(1, functorP);
}

void FunctorMgr::send(int flagP, SwToolkit::FunctorAbs* functorP)
{
    {
        // Held across receive() so that a receiver never hears a post after it has unregistered.
        std::lock_guard lock(m_lock);
        if (m_receiverGone) {
            if (flagP == 1) {
                delete functorP;
            }
            return;
        }
        IFunctorReceiver* const g_receiver = m_receiver;
        if (VERIFY(g_receiver != invalid_handle_value)) {
            // Whatever way the receiver carries it to the main thread, the functor and what it carries
            // were written before the post.
            handOver(functorP);
            g_receiver->receive(flagP, functorP);
            return;
        }
    }
    execute(flagP, functorP);
}

void FunctorMgr::execute(int flg, SwToolkit::FunctorAbs* functor)
{
    if (!VERIFY(functor && (flg == 0 || flg == 1))) {
        return;
    }
    // An owned functor is deleted also when its call throws.
    const std::unique_ptr<SwToolkit::FunctorAbs> owner(flg == 1 ? functor : nullptr);
    takeOver(functor);
    (*functor)();
}

} // namespace Halvex::Os
