#include "core/io/XmlFileLoader.h"

#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace Halvex::Diving {

namespace {

// The parser steps over up to three bytes after a UTF-8 lead byte without looking at them, also past
// the NUL that ends the text: the text it reads always ends in more NULs than it can step over.
constexpr std::size_t END_PADDING = 8;

std::string padded(const std::string& textP)
{
    std::string text;
    text.reserve(textP.size() + END_PADDING);
    text.append(textP).append(END_PADDING, '\0');
    return text;
}

// The parser's reading functions, which only a class derived from its base may call. Never built.
class ParserSteps : public TiXmlBase
{
public:
    using TiXmlBase::IsAlpha;
    using TiXmlBase::ReadName;
    using TiXmlBase::SkipWhiteSpace;
    using TiXmlBase::StringEqual;
};

// TinyXML parses and frees elements recursively, one stack frame per level, so a few hundred thousand
// nested elements would overflow the stack. This reads the text with the parser's own steps (its
// reading functions and the parsers of the nodes that hold no elements) in the order the parser takes
// them, keeping the open elements in a list instead of on the stack, so that it nests exactly as deep
// as the parser will. Where the parser fails it stops, as the parser does.
class NestingScan
{
public:
    NestingScan(const char* textP, int limitP) : m_position(textP), m_limit(limitP) {}

    int depth()
    {
        const char* p = m_position;
        if (p == nullptr || *p == '\0') {
            return 0;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(p);
        if (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
            m_encoding = TIXML_ENCODING_UTF8;
        }
        p = ParserSteps::SkipWhiteSpace(p, m_encoding);
        while (p != nullptr && *p != '\0' && *p == '<' && m_deepest <= m_limit) {
            if (startsElement(p)) {
                p = element(p);
            } else {
                const bool declaration = ParserSteps::StringEqual(p, "<?xml", true, m_encoding);
                std::string declared;
                p = otherNode(p, &declared);
                // Only a declaration before the first element sets the encoding of the rest.
                if (declaration && m_encoding == TIXML_ENCODING_UNKNOWN) {
                    const bool utf8 =
                        declared.empty() ||
                        ParserSteps::StringEqual(declared.c_str(), "UTF-8", true, TIXML_ENCODING_UNKNOWN) ||
                        ParserSteps::StringEqual(declared.c_str(), "UTF8", true, TIXML_ENCODING_UNKNOWN);
                    m_encoding = utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;
                }
            }
            p = ParserSteps::SkipWhiteSpace(p, m_encoding);
        }
        return m_deepest;
    }

private:
    // The parser takes "<" followed by a letter, an underscore or any byte from 127 on for an element.
    bool startsElement(const char* p) const
    {
        return ParserSteps::IsAlpha(static_cast<unsigned char>(p[1]), m_encoding) || p[1] == '_';
    }

    // A declaration, comment, CDATA section or unknown markup, read by the parser of that node.
    const char* otherNode(const char* p, std::string* declaredP) const
    {
        if (ParserSteps::StringEqual(p, "<?xml", true, m_encoding)) {
            TiXmlDeclaration declaration;
            p = declaration.Parse(p, nullptr, m_encoding);
            *declaredP = declaration.Encoding();
            return p;
        }
        if (ParserSteps::StringEqual(p, "<!--", false, m_encoding)) {
            TiXmlComment comment;
            return comment.Parse(p, nullptr, m_encoding);
        }
        if (ParserSteps::StringEqual(p, "<![CDATA[", false, m_encoding)) {
            TiXmlText text("");
            text.SetCDATA(true);
            return text.Parse(p, nullptr, m_encoding);
        }
        TiXmlUnknown unknown;
        return unknown.Parse(p, nullptr, m_encoding);
    }

    // The element starting at p with everything in it; returns where the parser goes on, or null where
    // it fails (or the nesting passes the limit).
    const char* element(const char* p)
    {
        std::vector<std::string> endTags;
        const char* withWhiteSpace = nullptr;
        bool entering = true;
        for (;;) {
            if (entering) {
                entering = false;
                // The element is in the tree, and its parse on the stack, before its name is read.
                endTags.emplace_back();
                m_deepest = std::max(m_deepest, static_cast<int>(endTags.size()));
                if (m_deepest > m_limit) {
                    return nullptr;
                }
                p = ParserSteps::SkipWhiteSpace(p, m_encoding);
                if (p == nullptr || *p == '\0') {
                    return nullptr;
                }
                p = ParserSteps::SkipWhiteSpace(p + 1, m_encoding);
                std::string name;
                p = ParserSteps::ReadName(p, &name, m_encoding);
                if (p == nullptr || *p == '\0') {
                    return nullptr;
                }
                endTags.back() = "</" + name;
                bool closed = false;
                bool content = false;
                while (!closed && !content) {
                    p = ParserSteps::SkipWhiteSpace(p, m_encoding);
                    if (p == nullptr || *p == '\0') {
                        return nullptr;
                    }
                    if (*p == '/') {
                        if (*++p != '>') {
                            return nullptr;
                        }
                        ++p;
                        closed = true;
                    } else if (*p == '>') {
                        ++p;
                        content = true;
                    } else {
                        // A repeated attribute ends the parse there; going on past it only counts more.
                        TiXmlAttribute attribute;
                        p = attribute.Parse(p, nullptr, m_encoding);
                        if (p == nullptr || *p == '\0') {
                            return nullptr;
                        }
                    }
                }
                if (closed) {
                    endTags.pop_back();
                    if (endTags.empty()) {
                        return p;
                    }
                }
                withWhiteSpace = p;
                p = ParserSteps::SkipWhiteSpace(p, m_encoding);
            }
            // The content of the innermost open element, up to its end tag.
            if (p != nullptr && *p != '\0' && *p != '<') {
                TiXmlText text("");
                p = text.Parse(TiXmlBase::IsWhiteSpaceCondensed() ? p : withWhiteSpace, nullptr, m_encoding);
            } else if (p != nullptr && *p != '\0' && !ParserSteps::StringEqual(p, "</", false, m_encoding)) {
                if (startsElement(p)) {
                    entering = true;
                    continue;
                }
                std::string declared;
                p = otherNode(p, &declared);
            } else {
                if (p == nullptr || *p == '\0' ||
                    !ParserSteps::StringEqual(p, endTags.back().c_str(), false, m_encoding)) {
                    return nullptr;
                }
                p = ParserSteps::SkipWhiteSpace(p + endTags.back().size(), m_encoding);
                if (p == nullptr || *p != '>') {
                    return nullptr;
                }
                ++p;
                endTags.pop_back();
                if (endTags.empty()) {
                    return p;
                }
            }
            withWhiteSpace = p;
            p = ParserSteps::SkipWhiteSpace(p, m_encoding);
        }
    }

    const char* m_position;
    int m_limit;
    TiXmlEncoding m_encoding = TIXML_DEFAULT_ENCODING;
    int m_deepest = 0;
};

int scanDepth(const char* paddedP, int limitP)
{
    return std::min(NestingScan(paddedP, limitP).depth(), limitP + 1);
}

} // namespace

int XmlFileLoader::nestingDepth(const std::string& textP, int limitP)
{
    return scanDepth(padded(textP).c_str(), limitP);
}

bool XmlFileLoader::load(const std::string& pathP, TiXmlDocument& documentP, std::uintmax_t maxBytesP,
                         Failure* failureP)
{
    Failure ignored;
    Failure& failure = failureP != nullptr ? *failureP : ignored;
    failure = Failure();
    documentP.Clear();
    documentP.ClearError();
    const auto fail = [&failure](FileFailure kindP, std::string whyP) {
        failure = Failure{kindP, std::move(whyP)};
        return false;
    };
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(pathP, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return fail(FileFailure::MISSING, "");
    }
    if (error) {
        return fail(FileFailure::UNREADABLE, error.message());
    }
    if (!std::filesystem::is_regular_file(status)) {
        return fail(FileFailure::UNREADABLE, "it is not a file");
    }
    const std::uintmax_t size = std::filesystem::file_size(pathP, error);
    const std::string limit = std::to_string(maxBytesP / (1024 * 1024)) + " MiB";
    if (!error && size > maxBytesP) {
        return fail(FileFailure::TOO_LARGE, "it is larger than " + limit);
    }
    std::ifstream file(pathP, std::ios::binary);
    if (!file) {
        return fail(FileFailure::UNREADABLE, "it cannot be opened for reading");
    }
    std::string text;
    try {
        // No more than the limit, should the file have grown meanwhile.
        text.resize(static_cast<std::size_t>(std::min(size, maxBytesP)) + 1);
        file.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(file.gcount()));
    } catch (const std::bad_alloc&) {
        return fail(FileFailure::NO_MEMORY, "there is not enough memory to read it");
    }
    if (file.bad()) {
        return fail(FileFailure::UNREADABLE, "it cannot be read");
    }
    if (text.size() > maxBytesP) {
        return fail(FileFailure::TOO_LARGE, "it is larger than " + limit);
    }
    return parse(text, documentP, &failure);
}

bool XmlFileLoader::parse(const std::string& textP, TiXmlDocument& documentP, Failure* failureP)
{
    Failure ignored;
    Failure& failure = failureP != nullptr ? *failureP : ignored;
    failure = Failure();
    documentP.Clear();
    documentP.ClearError();
    std::string normalised;
    try {
        normalised.reserve(textP.size() + END_PADDING);
        for (std::size_t i = 0; i < textP.size(); ++i) {
            if (textP[i] == '\r') {
                normalised += '\n';
                if (i + 1 < textP.size() && textP[i + 1] == '\n') {
                    ++i;
                }
            } else {
                normalised += textP[i];
            }
        }
        normalised.append(END_PADDING, '\0');
        if (scanDepth(normalised.c_str(), MAX_NESTING) > MAX_NESTING) {
            failure = Failure{FileFailure::MALFORMED,
                              "its elements nest deeper than " + std::to_string(MAX_NESTING) + " levels"};
            return false;
        }
        documentP.Parse(normalised.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    } catch (const std::bad_alloc&) {
        documentP.Clear();
        failure = Failure{FileFailure::NO_MEMORY, "there is not enough memory to read it"};
        return false;
    }
    if (documentP.Error()) {
        failure = Failure{FileFailure::MALFORMED, std::string("it is not well-formed XML (") +
                                                      documentP.ErrorDesc() + " at line " +
                                                      std::to_string(documentP.ErrorRow()) + ", column " +
                                                      std::to_string(documentP.ErrorCol()) + ")"};
        return false;
    }
    return true;
}

} // namespace Halvex::Diving
