/*
 * Keeps an adapter attached to its facade from construction to destruction, so the facade must
 * outlive it. A model notification refreshes the whole update container, whatever the event, while
 * a control event goes to the one handler stored under its sender and kind.
 */
#include "toolkit/ViewAdapterBase.h"

namespace Halvex::Adapters {

ViewAdapterBase::ViewAdapterBase(IModelFacade& facadeP) : m_facade(&facadeP)
{
    m_facade->attach(this);
}

ViewAdapterBase::~ViewAdapterBase()
{
    m_facade->detach(this);
}

void ViewAdapterBase::notify(IModelFacade::Event)
{
    m_updates.update();
}

void ViewAdapterBase::handleEvent(ViewAdapterBase* adapterP, const void* senderP, int kindP)
{
    if (adapterP == nullptr) {
        return;
    }
    const EventParam param(senderP);
    if (IEventHandler* handler = adapterP->m_handlers[EventHandlerMap::Key{senderP, kindP}]) {
        handler->handleEvent(param);
    }
}

void ViewAdapterBase::registerHandler(const void* controlP, int kindP, IEventHandler& handlerP)
{
    m_handlers[EventHandlerMap::Key{controlP, kindP}] = &handlerP;
}

} // namespace Halvex::Adapters
