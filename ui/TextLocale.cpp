/*
 * Uses the default locale when the text names none.
 */
#include "ui/TextLocale.h"

#include "ui/UiText.h"

namespace {} // namespace

QLocale textLocale()
{
    const QString name = uiText(TextId::LOCALE_NAME);
    return name.isEmpty() ? QLocale() : QLocale(name);
}
