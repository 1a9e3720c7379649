#pragma once

#include "toolkit/ResourceStrings.h"
#include "toolkit/TextIds.h"

#include <QString>

// The widgets live outside Halvex; they name the texts as TextId::NAME.
namespace TextId = Halvex::TextId;

// A resource string of the chosen language, for a widget.
inline QString uiText(int idP)
{
    return QString::fromStdString(Halvex::SwToolkit::loadString(idP));
}
