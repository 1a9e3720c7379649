/*
 * Wraps getText's caller-buffer protocol; the zeroed buffer gives an empty string if nothing is
 * written.
 */
#include "toolkit/ISelectionModel.h"

namespace Halvex::ModelToolkit {

std::string getString(const ISelection& selectionP, int indexP)
{
    char buffer[2048] = {};
    selectionP.getText(indexP, buffer, sizeof(buffer));
    return buffer;
}

} // namespace Halvex::ModelToolkit
