#pragma once

#include <QColor>

namespace Halvex::Adapters {

// Models hand colours over as 0x00BBGGRR, red in the lowest byte: 0x8080FF is a light red.
QColor toQColor(int colorP);
int toColorValue(const QColor& colorP);

} // namespace Halvex::Adapters
