/*
 * Turns RTF bytes into paragraphs of formatted runs in one forward pass and renders those as plain
 * text or HTML. The parser keeps a stack of group states, so formatting set inside braces ends
 * with them. Literal and hex bytes collect in a buffer and are decoded together with the current
 * code page, while characters given by their Unicode value bypass it. The buffer must therefore be
 * flushed before the group, formatting, code page or paragraph changes, or its bytes would come
 * out under the wrong one. A step that fails makes the whole read return no document.
 */
#include "ui/RtfReader.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// Groups whose content is no text of the document.
const char* const SKIPPED_DESTINATIONS[] = {"fonttbl",
                                            "colortbl",
                                            "stylesheet",
                                            "info",
                                            "pict",
                                            "object",
                                            "header",
                                            "headerl",
                                            "headerr",
                                            "headerf",
                                            "footer",
                                            "footerl",
                                            "footerr",
                                            "footerf",
                                            "footnote",
                                            "fldinst",
                                            "themedata",
                                            "colorschememapping",
                                            "latentstyles",
                                            "datastore",
                                            "xmlnstbl",
                                            "listtable",
                                            "listoverridetable",
                                            "rsidtbl",
                                            "generator",
                                            "filetbl",
                                            "revtbl",
                                            "pgdsctbl",
                                            "mmathPr"};

// A control word of 32 letters still passes and the 33rd letter fails the read. Ten digits fit a
// long long with ample room, so the parameter cannot overflow while it is built.
const int MAX_WORD = 32;
const int MAX_DIGITS = 10;

// Control words that stand for one character.
char16_t specialCharacter(const QByteArray& wordP)
{
    static const std::pair<const char*, char16_t> characters[] = {
        {"emdash", 0x2014}, {"endash", 0x2013},    {"bullet", 0x2022},   {"lquote", 0x2018},
        {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}};
    for (const auto& [word, character] : characters) {
        if (wordP == word) {
            return character;
        }
    }
    // Zero means "no such word", which lets controlWord use the result directly as its condition.
    return 0;
}

bool isSkippedDestination(const QByteArray& wordP)
{
    for (const char* name : SKIPPED_DESTINATIONS) {
        if (wordP == name) {
            return true;
        }
    }
    return false;
}

// What a brace group carries. open copies the parent's state for the child and the closing brace
// drops that copy, so in "\b a{\b0 b}c" the c is bold again.
struct GroupState
{
    bool bold = false;
    bool italic = false;
    // Copied to child groups like the rest, so everything nested in a skipped destination is
    // skipped too.
    bool skip = false;
    int unicodeFallback = 1; // characters after \uN that stand in for it
};

// Good for one run only: position, buffer and document are not reset afterwards.
class Parser
{
public:
    explicit Parser(const QByteArray& dataP) : m_data(dataP) { setCodePage(1252); }

    std::optional<RtfDocument> run()
    {
        if (!m_data.startsWith("{\\rtf")) {
            return std::nullopt;
        }
        // addText writes to the last paragraph, so one has to exist before the first text arrives.
        m_document.paragraphs.emplace_back();
        while (m_at < m_data.size()) {
            const char c = m_data[m_at];
            if (c == '{') {
                ++m_at;
                if (!open()) {
                    return std::nullopt;
                }
            } else if (c == '}') {
                ++m_at;
                // Before the pop, because the waiting bytes belong to the formatting of the group
                // that closes.
                flushBytes();
                if (m_stack.empty()) {
                    return std::nullopt;
                }
                m_stack.pop_back();
                if (m_stack.empty()) {
                    break; // the document's own group is closed: what follows is no part of it
                }
            } else if (m_stack.empty()) {
                return std::nullopt;
            } else if (c == '\\') {
                ++m_at;
                if (!control()) {
                    return std::nullopt;
                }
            } else {
                ++m_at;
                m_groupStart = false;
                // Line breaks in the file only wrap the source; paragraphs and breaks in the text
                // come from control words or from a backslash before the line break.
                if (c != '\r' && c != '\n') {
                    addByte(static_cast<unsigned char>(c));
                }
            }
        }
        if (!m_stack.empty()) {
            return std::nullopt;
        }
        flushBytes();
        // Trailing paragraphs without runs are dropped, but one always stays: "a\par\par" ends as
        // a single paragraph, and a document without text as a single empty one.
        while (m_document.paragraphs.size() > 1 && m_document.paragraphs.back().empty()) {
            m_document.paragraphs.pop_back();
        }
        return m_document;
    }

private:
    GroupState& state() { return m_stack.back(); }

    bool open()
    {
        // Checked before the push, so 64 groups may be open at once and a 65th fails the read.
        if (static_cast<int>(m_stack.size()) >= RtfReader::MAX_DEPTH) {
            return false;
        }
        flushBytes();
        m_stack.push_back(m_stack.empty() ? GroupState() : m_stack.back());
        m_groupStart = true;
        return true;
    }

    // After a backslash: a control word with its optional parameter, or a control symbol.
    bool control()
    {
        if (m_at >= m_data.size()) {
            return false;
        }
        // Reading the flag also clears it, so only the first control in a group can mark the group
        // as a skipped destination.
        const bool groupStart = std::exchange(m_groupStart, false);
        const char c = m_data[m_at];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_at;
            return symbol(c, groupStart);
        }
        QByteArray word;
        while (m_at < m_data.size() && std::isalpha(static_cast<unsigned char>(m_data[m_at]))) {
            if (word.size() == MAX_WORD) {
                return false;
            }
            word += m_data[m_at++];
        }
        bool hasParameter = false;
        long long parameter = 0;
        bool negative = false;
        if (m_at < m_data.size() && m_data[m_at] == '-') {
            negative = true;
            ++m_at;
        }
        int digits = 0;
        while (m_at < m_data.size() && std::isdigit(static_cast<unsigned char>(m_data[m_at]))) {
            if (++digits > MAX_DIGITS) {
                return false;
            }
            parameter = parameter * 10 + (m_data[m_at++] - '0');
            hasParameter = true;
        }
        if (negative && !hasParameter) {
            return false;
        }
        if (negative) {
            parameter = -parameter;
        }
        // One space after a control word is its delimiter and no text; a second one is text, so
        // "\b  x" yields a space and the x.
        if (m_at < m_data.size() && m_data[m_at] == ' ') {
            ++m_at;
        }
        return controlWord(word, hasParameter, parameter, groupStart);
    }

    bool symbol(char symbolP, bool groupStartP)
    {
        switch (symbolP) {
        case '\\':
        case '{':
        case '}':
            addByte(static_cast<unsigned char>(symbolP));
            return true;
        case '~':
            addText(QChar(0x00A0));
            return true;
        case '_':
            addText(QChar('-'));
            return true;
        case '*':
            // The star counts only as the first thing in a group. It hides the group whatever word
            // follows, even one that is not in the list of skipped destinations.
            if (groupStartP) {
                state().skip = true;
            }
            return true;
        case '\'':
            return hexByte();
        // With CR LF after the backslash, the CR makes the paragraph and run then ignores the LF,
        // so the pair counts once.
        case '\r':
        case '\n':
            addParagraph();
            return true;
        default:
            return true; // \- and the other symbols show nothing
        }
    }

    bool hexByte()
    {
        if (m_at + 2 > m_data.size()) {
            return false;
        }
        bool ok = false;
        const int value = m_data.mid(m_at, 2).toInt(&ok, 16);
        if (!ok) {
            return false;
        }
        m_at += 2;
        if (m_fallbackLeft > 0) {
            --m_fallbackLeft;
            return true;
        }
        addByte(static_cast<unsigned char>(value));
        return true;
    }

    bool controlWord(const QByteArray& wordP, bool hasParameterP, long long parameterP, bool groupStartP)
    {
        m_fallbackLeft = 0;
        if (groupStartP && isSkippedDestination(wordP)) {
            // This happens only at the start of a group, where open has just flushed, so no
            // visible bytes are waiting in the buffer.
            state().skip = true;
            return true;
        }
        if (wordP == "par") {
            addParagraph();
        } else if (wordP == "line") {
            addText(QChar('\n'));
        } else if (wordP == "tab") {
            addText(QChar('\t'));
        } else if (wordP == "b" || wordP == "i") {
            flushBytes();
            // "\b" and "\b1" switch on, "\b0" switches off.
            const bool on = !hasParameterP || parameterP != 0;
            (wordP == "b" ? state().bold : state().italic) = on;
        } else if (wordP == "plain") {
            flushBytes();
            state().bold = false;
            state().italic = false;
        } else if (wordP == "uc") {
            state().unicodeFallback = static_cast<int>(std::clamp<long long>(parameterP, 0, 10));
        } else if (wordP == "u" && hasParameterP) {
            const long long code = parameterP < 0 ? parameterP + 65536 : parameterP;
            if (code < 0 || code > 0xFFFF) {
                return false;
            }
            addText(QChar(static_cast<char16_t>(code)));
            m_fallbackLeft = state().unicodeFallback;
        } else if (wordP == "ansicpg" && hasParameterP) {
            flushBytes();
            setCodePage(parameterP);
        } else if (wordP == "bin") {
            // The binary bytes may contain braces and backslashes, so they are jumped over by
            // length and not parsed. Comparing with the bytes that remain, before the cast, keeps
            // the position inside the data and the number within an int.
            if (!hasParameterP || parameterP < 0 || parameterP > m_data.size() - m_at) {
                return false;
            }
            m_at += static_cast<int>(parameterP);
        } else if (const char16_t special = specialCharacter(wordP)) {
            addText(QChar(special));
        }
        return true;
    }

    void setCodePage(long long codePageP)
    {
        // Tries both spellings of the name, such as "windows-1252" and then "cp1252". When the
        // decoder knows neither, Latin-1 is used and the read goes on.
        for (const QByteArray& name :
             {"windows-" + QByteArray::number(codePageP), "cp" + QByteArray::number(codePageP)}) {
            QStringDecoder decoder(name.constData());
            if (decoder.isValid()) {
                m_decoder = std::move(decoder);
                return;
            }
        }
        m_decoder = QStringDecoder(QStringDecoder::Latin1);
    }

    void addByte(unsigned char byteP)
    {
        // Fallback characters are counted off before anything else, so they never reach the
        // buffer.
        if (m_fallbackLeft > 0) {
            --m_fallbackLeft;
            return;
        }
        if (!state().skip) {
            m_bytes += static_cast<char>(byteP);
        }
    }

    void addText(const QString& textP)
    {
        // Bytes read earlier must come out ahead of this text. flushBytes calls back into addText,
        // which ends there because the buffer is empty by then.
        flushBytes();
        if (state().skip) {
            return;
        }
        std::vector<RtfRun>& paragraph = m_document.paragraphs.back();
        // A new run starts only where the formatting changes, so "a{b}c" stays one run although
        // the group splits it into three pieces.
        if (paragraph.empty() || paragraph.back().bold != state().bold ||
            paragraph.back().italic != state().italic) {
            paragraph.push_back({QString(), state().bold, state().italic});
        }
        paragraph.back().text += textP;
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty()) {
            return;
        }
        const QString text = m_decoder.decode(m_bytes);
        // Cleared before addText is called, since that flushes again and would otherwise recurse
        // without end.
        m_bytes.clear();
        addText(text);
    }

    void addParagraph()
    {
        // The waiting bytes still belong to the paragraph that ends here.
        flushBytes();
        if (!state().skip) {
            m_document.paragraphs.emplace_back();
        }
    }

    // Only a reference: the bytes must outlive the parser, as they do within read.
    const QByteArray& m_data;
    int m_at = 0;
    std::vector<GroupState> m_stack;
    bool m_groupStart = false;
    int m_fallbackLeft = 0;
    QByteArray m_bytes;
    QStringDecoder m_decoder;
    RtfDocument m_document;
};

} // namespace

std::optional<RtfDocument> RtfReader::read(const QByteArray& dataP)
{
    // The limit also keeps every position and length within the parser's int index.
    if (dataP.size() > MAX_SIZE) {
        return std::nullopt;
    }
    return Parser(dataP).run();
}

QString RtfDocument::toPlainText() const
{
    QStringList lines;
    for (const auto& paragraph : paragraphs) {
        QString line;
        for (const RtfRun& run : paragraph) {
            line += run.text;
        }
        // A \line break stays inside the run's text, so such a paragraph fills more than one line
        // here.
        lines << line;
    }
    return lines.join('\n');
}

QString RtfDocument::toHtml() const
{
    QString html;
    for (const auto& paragraph : paragraphs) {
        html += QStringLiteral("<p>");
        for (const RtfRun& run : paragraph) {
            // Escaping comes first; the other way round, the inserted <br> would be escaped and
            // shown as text.
            QString text = run.text.toHtmlEscaped().replace('\n', QStringLiteral("<br>"));
            // Italic is wrapped first and bold around it, so a run with both nests properly as
            // <b><i>text</i></b>.
            if (run.italic) {
                text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
            }
            if (run.bold) {
                text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
            }
            html += text;
        }
        html += QStringLiteral("</p>");
    }
    return html;
}
