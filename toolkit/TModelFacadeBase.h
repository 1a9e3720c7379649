/*
 * Gives facades their observer list: attach and detach go to a single publisher, and derived
 * classes announce changes through the protected publish.
 */
#pragma once

#include "toolkit/IModelFacade.h"
#include "toolkit/NullType.h"
#include "toolkit/TPublisher.h"

namespace Halvex::Adapters {

template <class M = SwToolkit::NullType>
class TModelFacadeBase : public IModelFacade
{
public:
    TModelFacadeBase() = default;
    TModelFacadeBase(const TModelFacadeBase&) = delete;
    TModelFacadeBase& operator=(const TModelFacadeBase&) = delete;

    void attach(Observer* observerP) override { m_publisher.attach(observerP); }
    void detach(Observer* observerP) override { m_publisher.detach(observerP); }

protected:
    // Synchronous: the observers have run by the time this returns, so update the facade's state
    // first.
    void publish(Event eventP) { m_publisher.notify(eventP); }

private:
    SwToolkit::TPublisher<Event> m_publisher;
};

using ModelFacadeBase = TModelFacadeBase<SwToolkit::NullType>;

} // namespace Halvex::Adapters
