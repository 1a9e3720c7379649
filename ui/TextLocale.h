#pragma once

#include <QLocale>

// The locale the program's texts are written for, as the language module names it (text 1046): a
// printout writes its date as the language of its texts does. The English texts name none and leave
// the user's own locale, as does every language the program has no module for.
QLocale textLocale();
