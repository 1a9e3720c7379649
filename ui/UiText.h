#pragma once

#include "toolkit/ResourceStrings.h"

#include <QString>

// A resource string of the chosen language, for a widget.
inline QString uiText(int idP)
{
    return QString::fromStdString(Halvex::SwToolkit::loadString(idP));
}
