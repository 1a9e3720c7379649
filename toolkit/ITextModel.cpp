/*
 * Reads through a zeroed stack buffer, so an untouched buffer gives the empty string.
 */
#include "toolkit/ITextModel.h"

namespace Halvex::ModelToolkit {

std::string ITextModel::getString(const IText& modelP)
{
    char buffer[2048] = {};
    modelP.getText(buffer, sizeof(buffer));
    return buffer;
}

} // namespace Halvex::ModelToolkit
