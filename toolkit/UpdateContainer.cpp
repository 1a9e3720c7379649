/*
 * Passes one update call on to the parts, one after another.
 */
#include "toolkit/UpdateContainer.h"

namespace Halvex::Adapters {

void UpdateContainer::update()
{
    for (IUpdate* part : m_parts) {
        part->update();
    }
}

} // namespace Halvex::Adapters
