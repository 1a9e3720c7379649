/*
 * Holds one stop event pointer per thread; scopes nest, each restoring the event it replaced, so
 * they must end in reverse order.
 */
#include "communication/StopSignal.h"

namespace Halvex::Communication {

namespace {

thread_local Os::Event* t_current = nullptr;

} // namespace

Os::Event* StopSignal::current()
{
    return t_current;
}

bool StopSignal::isSet()
{
    return t_current != nullptr && t_current->wait(0);
}

StopSignal::Scope::Scope(Os::Event& stopP) : m_previous(t_current)
{
    t_current = &stopP;
}

StopSignal::Scope::~Scope()
{
    t_current = m_previous;
}

} // namespace Halvex::Communication
