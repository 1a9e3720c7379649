#pragma once

#include "toolkit/EventHandlerMap.h"
#include "toolkit/IModelFacade.h"
#include "toolkit/UpdateContainer.h"

namespace Halvex::Adapters {

// The base of every view adapter: it binds a frame's controls to the models of one facade. Derived
// adapters hold their bindings as members and register those that react to control events.
class ViewAdapterBase : public IModelFacade::Observer
{
public:
    explicit ViewAdapterBase(IModelFacade& facadeP);
    ViewAdapterBase(const ViewAdapterBase&) = delete;
    ViewAdapterBase& operator=(const ViewAdapterBase&) = delete;

    void notify(IModelFacade::Event eventP) override;
    virtual ~ViewAdapterBase();

    // A frame's control event. The frame builds its adapter after its controls, so events may arrive
    // while adapterP is still null; they are dropped. An unregistered {control, kind} gets a null entry
    // and reaches nothing.
    static void handleEvent(ViewAdapterBase* adapterP, const void* senderP, int kindP);

    const EventHandlerMap& getHandlerMap() const { return m_handlers; }
    UpdateContainer& getUpdateContainer() { return m_updates; }

protected:
    void registerHandler(const void* controlP, int kindP, IEventHandler& handlerP);

private:
    IModelFacade* m_facade;
    UpdateContainer m_updates;
    EventHandlerMap m_handlers;
};

} // namespace Halvex::Adapters
