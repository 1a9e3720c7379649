#pragma once

#include <memory>
#include <vector>

namespace Halvex::SwToolkit {

// An immutable-by-convention snapshot of records shared between a model and its views. Copying it
// shares the vector; models never hold a null one.
template <class T>
using TSharedVector = std::shared_ptr<std::vector<T>>;

template <class T>
TSharedVector<T> makeSharedVector(std::vector<T> itemsP = {})
{
    return std::make_shared<std::vector<T>>(std::move(itemsP));
}

} // namespace Halvex::SwToolkit
