#pragma once

#include "toolkit/IObserver.h"
#include "toolkit/IValue.h"

namespace Halvex::ModelToolkit {

// An observable value. A setter notifies on every value that differs from the held one, also when the
// model refuses to store it, so views re-read the model; an equal value notifies nobody.
template <class T>
class IValueModel : public IValue<T>
{
public:
    struct Event
    {
        const IValueModel* source;
    };
    using Observer = SwToolkit::IObserver<const Event&>;

    virtual void attach(Observer* observerP) = 0;
    virtual void detach(Observer* observerP) = 0;
    virtual bool isValid(const T& valueP) const = 0;
};

} // namespace Halvex::ModelToolkit
