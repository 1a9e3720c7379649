#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <string>

// The translations of the user interface: seven modules (DE EN ES FI FR IT JP) embedded in the program
// as string tables. At start they are written out beside the executable, named after it with the
// module's code as extension ("fathomix.DE"); a module that is there and not older than the executable
// is kept, so a corrected translation stays. The language follows the one the logbook program
// registered; a module that is missing, too large or malformed leaves the built-in English texts, and
// the error log says which file and why.
class LanguageModules
{
public:
    static constexpr qint64 MAX_SIZE = 256 * 1024;

    static const QStringList& codes();

    // Writes the modules beside the executable when its folder takes them, else into the folder
    // "Fathomix" of the documents folder (made when missing). Returns the folder written to; empty when
    // neither took them.
    static QString extract(const QString& executableP, const QString& documentsP);

    // The locale abbreviation registered for the logbook program's executable: the value named by that
    // path in the section [Software\Borland\Locales] of the registry file, an ini file standing in for
    // the user's registry. Empty when there is none.
    static QString registeredLocale(const QString& registryFileP, const QString& logbookExecutableP);

    // The module of a locale abbreviation (DEU, ENU, ESP, FIN, FRA, ITA, JPN and their regional
    // variants, or the module code itself): its first two letters. Empty for any other language.
    static QString moduleCode(const QString& localeP);

    // Switches the resource strings to the module of that code, read from the folder (or from the
    // program itself when the folder has none). An empty code, or a module that cannot be used, switches
    // to English; false then, unless the code was empty.
    static bool load(const QString& folderP, const QString& executableP, const QString& codeP);

    // The texts of a module by number; nothing when anything in it is malformed, and then, when asked,
    // why ("line 12 has no '='").
    static std::optional<std::map<int, std::string>> parse(const QByteArray& moduleP,
                                                           std::string* whyP = nullptr);
};
