#pragma once

#include "toolkit/IObserver.h"
#include "toolkit/ISelection.h"

#include <string>

namespace Halvex::ModelToolkit {

// An observable selection. Unlike a value model it notifies only when the selected index really
// changes; replacing the items always notifies, with itemsChanged set.
class ISelectionModel : public ISelection
{
public:
    struct Event
    {
        const ISelectionModel* source;
        bool itemsChanged; // false: only the selected index moved
    };
    using Observer = SwToolkit::IObserver<const Event&>;

    virtual void attach(Observer* observerP) = 0;
    virtual void detach(Observer* observerP) = 0;
    virtual bool isValid(int indexP) const = 0;
};

// The text of item indexP, read through a 2048-character buffer: longer texts are cut at 2047.
std::string getString(const ISelection& selectionP, int indexP);

} // namespace Halvex::ModelToolkit
