/*
 * Turns modules of "number=text" lines into the table of resource strings. extract copies the
 * embedded modules to a folder, moduleCode reduces a locale to one of the known codes, and load
 * reads, parses and installs the module of such a code along with Qt's own translation. parse
 * accepts a module whole or not at all, so a partial table is never installed.
 */
#include "ui/LanguageModules.h"

#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/IniFile.h"
#include "toolkit/ResourceStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSaveFile>
#include <QTranslator>

namespace {

const int MAX_ID = 99999;
const int MAX_TEXT = 8192;

QString embedded(const QString& codeP)
{
    return QStringLiteral(":/languages/") + codeP;
}

QString moduleFile(const QString& folderP, const QString& executableP, const QString& codeP)
{
    // The executable's full file name is kept, suffix included: "app.exe" gives "app.exe.DE".
    return QDir(folderP).filePath(QFileInfo(executableP).fileName() + '.' + codeP);
}

std::string tooLarge()
{
    return "it is larger than " + std::to_string(LanguageModules::MAX_SIZE) + " bytes";
}

// At most MAX_SIZE bytes of a file; nothing, and why, when it is larger or cannot be read.
std::optional<QByteArray> readLimited(const QString& pathP, std::string& whyP)
{
    QFile file(pathP);
    if (!file.open(QIODevice::ReadOnly)) {
        whyP = "it cannot be read: " + file.errorString().toStdString();
        return std::nullopt;
    }
    // One byte more than allowed is requested, so an oversized file shows itself without being
    // read to its end.
    QByteArray data = file.read(LanguageModules::MAX_SIZE + 1);
    if (data.size() > LanguageModules::MAX_SIZE) {
        whyP = tooLarge();
        return std::nullopt;
    }
    return data;
}

// Qt's own texts (the file dialogs, the print preview, the edits' context menus) in the language of a
// module, from Qt's translations when they are installed; English otherwise.
void loadQtTexts(const QString& codeP)
{
    // Static because the application keeps only a pointer to an installed translator. The one
    // object is reused, so it is removed before it loads another language.
    static QTranslator translator;
    QCoreApplication::removeTranslator(&translator);
    // Qt names its files by language code, which for Japanese is "ja", not the module's "JP"; the
    // other codes only need lower case. An empty code ends with the translator removed.
    const QString language = codeP == QStringLiteral("JP") ? QStringLiteral("ja") : codeP.toLower();
    if (!language.isEmpty() && translator.load(QStringLiteral("qtbase_") + language,
                                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator);
    }
}

bool writeModules(const QString& folderP, const QString& executableP)
{
    if (!QDir().mkpath(folderP)) {
        return false;
    }
    const QDateTime built = QFileInfo(executableP).lastModified();
    for (const QString& code : LanguageModules::codes()) {
        const QString target = moduleFile(folderP, executableP, code);
        const QFileInfo existing(target);
        // An equal time counts as current. Only a module older than the executable is overwritten.
        if (existing.exists() && existing.lastModified() >= built) {
            continue;
        }
        QFile source(embedded(code));
        // QSaveFile writes to a temporary file and replaces the target on commit, so a failure
        // halfway leaves the existing module whole.
        QSaveFile file(target);
        if (!source.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly) ||
            file.write(source.readAll()) < 0 || !file.commit()) {
            return false;
        }
    }
    return true;
}

// One line's text with its escapes resolved; nothing when an escape is unknown.
std::optional<std::string> unescape(const QByteArray& textP)
{
    std::string result;
    for (int i = 0; i < textP.size(); ++i) {
        if (textP[i] != '\\') {
            result += textP[i];
            continue;
        }
        // A backslash at the end of the line has nothing to escape and is refused. Pairs are
        // consumed from left to right, so two backslashes followed by n give a backslash and an n,
        // not a line break.
        if (++i == textP.size()) {
            return std::nullopt;
        }
        if (textP[i] == 'n') {
            result += '\n';
        } else if (textP[i] == '\\') {
            result += '\\';
        } else {
            return std::nullopt;
        }
    }
    return result;
}

} // namespace

const QStringList& LanguageModules::codes()
{
    static const QStringList all{"DE", "EN", "ES", "FI", "FR", "IT", "JP"};
    return all;
}

QString LanguageModules::extract(const QString& executableP, const QString& documentsP)
{
    const QString beside = QFileInfo(executableP).absolutePath();
    // The folder counts only when every module is up to date or could be written. After a partial
    // failure the modules already written stay there, and the whole set is tried in the documents
    // folder.
    if (writeModules(beside, executableP)) {
        return beside;
    }
    const QString inDocuments = QDir(documentsP).filePath(QStringLiteral("Fathomix"));
    // An empty path is ruled out first, because QDir takes it as the current directory.
    if (VERIFY(!documentsP.isEmpty() && writeModules(inDocuments, executableP))) {
        return inDocuments;
    }
    return QString();
}

QString LanguageModules::registeredLocale(const QString& registryFileP, const QString& logbookExecutableP)
{
    // The toolkit's reader, not QSettings: the value's name is a path, and QSettings reads the slashes
    // of a key as groups and cannot find it again.
    const Halvex::SwToolkit::IniFile registry(registryFileP.toStdString());
    std::string locale;
    registry.getValue(locale, "Software\\Borland\\Locales", logbookExecutableP.toStdString());
    return QString::fromStdString(locale).trimmed();
}

QString LanguageModules::moduleCode(const QString& localeP)
{
    // "deu" becomes "DE"; "SVE" becomes "SV", which is not in the list and gives an empty code.
    const QString code = localeP.trimmed().left(2).toUpper();
    return codes().contains(code) ? code : QString();
}

bool LanguageModules::load(const QString& folderP, const QString& executableP, const QString& codeP)
{
    // Both resets come before any check, so every failing return below leaves the program's texts
    // and Qt's in English.
    Halvex::SwToolkit::setLanguageStrings({});
    loadQtTexts(QString());
    if (codeP.isEmpty()) {
        return true;
    }
    // The match is exact: "de" is refused, so callers pass codes in the form moduleCode returns.
    if (!codes().contains(codeP)) {
        return false;
    }
    const QString written = moduleFile(folderP, executableP, codeP);
    // A file in the folder wins over the embedded module, and when it turns out malformed the
    // embedded one is not tried instead.
    const QString path = !folderP.isEmpty() && QFileInfo::exists(written) ? written : embedded(codeP);
    std::string why;
    std::optional<QByteArray> data = readLimited(path, why);
    // When reading failed, parse is skipped and the reason from readLimited is kept for the log.
    std::optional<std::map<int, std::string>> texts = data ? parse(*data, &why) : std::nullopt;
    if (!texts) {
        Halvex::DebugTrace() << "The language module " << path.toStdString() << " cannot be used, " << why
                             << "; the texts stay English\n";
        return false;
    }
    Halvex::SwToolkit::setLanguageStrings(std::move(*texts));
    // Only after the module has been accepted, so that Qt's dialogs do not switch language while
    // the program's texts stay English.
    loadQtTexts(codeP);
    return true;
}

std::optional<std::map<int, std::string>> LanguageModules::parse(const QByteArray& moduleP, std::string* whyP)
{
    const auto refuse = [whyP](std::string reasonP) {
        if (whyP) {
            *whyP = std::move(reasonP);
        }
        return std::nullopt;
    };
    if (moduleP.size() > MAX_SIZE) {
        return refuse(tooLarge());
    }
    // Invalid bytes decode to replacement characters, which encode back to different bytes, so the
    // round trip exposes them.
    if (QString::fromUtf8(moduleP).toUtf8() != moduleP) {
        return refuse("it is not UTF-8 text");
    }
    std::map<int, std::string> texts;
    int lineNumber = 0;
    for (QByteArray line : moduleP.split('\n')) {
        // Counted before blank and comment lines are skipped, so the reported number matches what
        // an editor shows.
        ++lineNumber;
        const auto where = [lineNumber] { return "line " + std::to_string(lineNumber); };
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        // The first '=' separates; later ones belong to the text, so "12=a=b" gives text 12 as
        // "a=b". Nothing after the '=' is a valid, empty text.
        const int equals = line.indexOf('=');
        if (equals < 0) {
            return refuse(where() + " has no '='");
        }
        const QByteArray number = line.left(equals);
        // Checked by hand because toInt would also take signs and surrounding spaces. Five digits
        // at most keep the value within MAX_ID. A line starting with '=' passes this test but
        // fails in toInt, which rejects an empty number.
        bool ok = equals <= 5 &&
                  std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int id = ok ? number.toInt(&ok) : 0;
        if (!ok || id > MAX_ID) {
            return refuse(where() + " does not begin with a text number from 0 to " + std::to_string(MAX_ID));
        }
        // Measured in bytes before the escapes are resolved, so an escaped line break counts as
        // two.
        if (line.size() - equals - 1 > MAX_TEXT) {
            return refuse(where() + " holds a text longer than " + std::to_string(MAX_TEXT) + " bytes");
        }
        std::optional<std::string> text = unescape(line.mid(equals + 1));
        if (!text) {
            return refuse(where() + " holds an escape other than \\n and \\\\");
        }
        // Numbers are compared by value, so "007" and "7" are duplicates. A repeat refuses the
        // whole module instead of letting one of the texts win.
        if (!texts.emplace(id, std::move(*text)).second) {
            return refuse(where() + " gives text " + std::to_string(id) + " a second time");
        }
    }
    return texts;
}
