#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The text of a rich-text (RTF) file, as far as a disclaimer needs it: paragraphs of runs, each run
// bold or italic or neither. Fonts, colours, pictures and other destinations are left out. Bounded:
// files over MAX_SIZE bytes, groups nested deeper than MAX_DEPTH and anything malformed give no text.
struct RtfRun
{
    QString text;
    bool bold = false;
    bool italic = false;

    bool operator==(const RtfRun&) const = default;
};

struct RtfDocument
{
    std::vector<std::vector<RtfRun>> paragraphs;

    // One line per paragraph.
    QString toPlainText() const;
    // Paragraphs and the bold and italic runs as HTML for a text box.
    QString toHtml() const;
};

class RtfReader
{
public:
    static constexpr int MAX_SIZE = 1024 * 1024;
    static constexpr int MAX_DEPTH = 64;

    static std::optional<RtfDocument> read(const QByteArray& dataP);
};
