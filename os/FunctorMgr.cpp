#include "os/FunctorMgr.h"

#include "os/HandOff.h"
#include "toolkit/ErrorLog.h"

#include <memory>

namespace Halvex::Os {

namespace {

// The line a post without a receiver leaves in the error log. The text stays as the log has always
// read, so that whoever searches old logs for it finds the new ones too.
constexpr const char* NO_RECEIVER = "g_receiver != invalid_handle_value";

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
        if (m_receiver != nullptr) {
            // Whatever way the receiver carries it to the main thread, the functor and what it carries
            // were written before the post.
            handOver(functorP);
            m_receiver->receive(flagP, functorP);
            return;
        }
        verifyFailed(NO_RECEIVER, __FILE__, __LINE__);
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
