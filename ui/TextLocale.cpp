#include "ui/TextLocale.h"

#include "ui/UiText.h"

namespace {

const int LOCALE_NAME = 1046;

} // namespace

QLocale textLocale()
{
    const QString name = uiText(LOCALE_NAME);
    return name.isEmpty() ? QLocale() : QLocale(name);
}
