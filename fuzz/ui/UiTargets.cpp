#include "fuzz/ui/UiTargets.h"

#include "fuzz/BrokenRule.h"
#include "ui/LanguageModules.h"
#include "ui/RtfReader.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <string>

namespace Halvex::Fuzz {

namespace {

QByteArray bytes(const std::uint8_t* dataP, std::size_t sizeP)
{
    return QByteArray(reinterpret_cast<const char*>(dataP), static_cast<qsizetype>(sizeP));
}

// A module's lines for the texts: the escapes the reader knows, and a line end of CR LF, whose CR the
// reader takes off again whatever the text ends with.
QByteArray writeModule(const std::map<int, std::string>& textsP)
{
    QByteArray module;
    for (const auto& [id, text] : textsP) {
        module += QByteArray::number(id) + '=';
        for (const char c : text) {
            module += c == '\n' ? QByteArray("\\n") : c == '\\' ? QByteArray("\\\\") : QByteArray(1, c);
        }
        module += "\r\n";
    }
    return module;
}

// The text an HTML of the disclaimer shows: paragraphs and line breaks as line ends, the marks of bold
// and italic gone, the escaped characters back.
QString shownText(QString htmlP)
{
    htmlP.replace(QStringLiteral("</p><p>"), QStringLiteral("\n"));
    htmlP.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    for (const char* tag : {"<p>", "</p>", "<b>", "</b>", "<i>", "</i>"}) {
        htmlP.remove(QString::fromLatin1(tag));
    }
    htmlP.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    htmlP.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    htmlP.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    htmlP.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return htmlP;
}

} // namespace

int languageModule(const std::uint8_t* dataP, std::size_t sizeP)
{
    std::string why;
    const auto texts = LanguageModules::parse(bytes(dataP, sizeP), &why);
    if (!texts) {
        require(!why.empty(), "a refused module says why");
        return 0;
    }
    const QByteArray again = writeModule(*texts);
    if (again.size() > LanguageModules::MAX_SIZE) {
        return 0;
    }
    const auto reread = LanguageModules::parse(again);
    require(reread.has_value(), "a module written from texts that were read reads");
    require(*reread == *texts, "a module written from texts that were read reads to the same texts");
    return 0;
}

int richText(const std::uint8_t* dataP, std::size_t sizeP)
{
    const auto document = RtfReader::read(bytes(dataP, sizeP));
    if (!document) {
        return 0;
    }
    const QString plain = document->toPlainText();
    require(shownText(document->toHtml()) == plain, "the disclaimer box shows the document's text");
    return 0;
}

const std::vector<NamedTarget>& uiTargets()
{
    static const std::vector<NamedTarget> all{
        {"language-module", languageModule},
        {"rich-text", richText},
    };
    return all;
}

} // namespace Halvex::Fuzz
