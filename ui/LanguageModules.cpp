#include "ui/LanguageModules.h"

#include "toolkit/ErrorLog.h"
#include "toolkit/IniFile.h"
#include "toolkit/ResourceStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const int MAX_ID = 99999;
const int MAX_TEXT = 8192;

QString embedded(const QString& codeP)
{
    return QStringLiteral(":/languages/") + codeP;
}

QString moduleFile(const QString& folderP, const QString& executableP, const QString& codeP)
{
    return QDir(folderP).filePath(QFileInfo(executableP).fileName() + '.' + codeP);
}

// At most MAX_SIZE bytes of a file; nothing when it is larger or cannot be read.
std::optional<QByteArray> readLimited(const QString& pathP)
{
    QFile file(pathP);
    if (!file.open(QIODevice::ReadOnly) || file.size() > LanguageModules::MAX_SIZE) {
        return std::nullopt;
    }
    QByteArray data = file.read(LanguageModules::MAX_SIZE + 1);
    if (data.size() > LanguageModules::MAX_SIZE) {
        return std::nullopt;
    }
    return data;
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
        if (existing.exists() && existing.lastModified() >= built) {
            continue;
        }
        QFile source(embedded(code));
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
    if (writeModules(beside, executableP)) {
        return beside;
    }
    const QString inDocuments = QDir(documentsP).filePath(QStringLiteral("Fathomix"));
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
    const QString code = localeP.trimmed().left(2).toUpper();
    return codes().contains(code) ? code : QString();
}

bool LanguageModules::load(const QString& folderP, const QString& executableP, const QString& codeP)
{
    Halvex::SwToolkit::setLanguageStrings({});
    if (codeP.isEmpty()) {
        return true;
    }
    if (!codes().contains(codeP)) {
        return false;
    }
    const QString written = moduleFile(folderP, executableP, codeP);
    std::optional<QByteArray> data = !folderP.isEmpty() && QFileInfo::exists(written)
                                         ? readLimited(written)
                                         : readLimited(embedded(codeP));
    std::optional<std::map<int, std::string>> texts = data ? parse(*data) : std::nullopt;
    if (!VERIFY(texts.has_value())) {
        return false;
    }
    Halvex::SwToolkit::setLanguageStrings(std::move(*texts));
    return true;
}

std::optional<std::map<int, std::string>> LanguageModules::parse(const QByteArray& moduleP)
{
    if (moduleP.size() > MAX_SIZE || QString::fromUtf8(moduleP).toUtf8() != moduleP) {
        return std::nullopt;
    }
    std::map<int, std::string> texts;
    for (QByteArray line : moduleP.split('\n')) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const int equals = line.indexOf('=');
        if (equals < 1 || equals > 5 || line.size() - equals - 1 > MAX_TEXT) {
            return std::nullopt;
        }
        const QByteArray number = line.left(equals);
        bool ok = std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int id = ok ? number.toInt(&ok) : 0;
        std::optional<std::string> text = unescape(line.mid(equals + 1));
        if (!ok || id > MAX_ID || !text || !texts.emplace(id, std::move(*text)).second) {
            return std::nullopt;
        }
    }
    return texts;
}
