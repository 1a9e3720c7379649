/*
 * Checks the framed byte stream that carries table rows from the logbook reader to the planner.
 * LogbookFrames::row, end and writeRows produce frames, parse() pushes them through a Parser in
 * pieces of a chosen size, and refusal() turns a thrown DatabaseError into its text. The small
 * builders frame(), count() and text() assemble bytes by hand, so that the tests can also send
 * streams the real writer would not make. A stream that is accepted holds row frames followed by
 * exactly one end frame.
 */
#include "import/LogbookFrames.h"
#include "import/MemoryTableSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Halvex::Diving;

namespace {

using Rows = std::vector<std::vector<DbValue>>;

// The rows of a stream fed in pieces of that size; rethrows what the parser throws.
Rows parse(const std::string& streamP, std::size_t columnsP, std::size_t pieceP)
{
    LogbookFrames::Parser parser(columnsP);
    Rows rows;
    // pieceP must be above zero, or the loop would not advance. An empty stream makes no feed()
    // call at all, so finish() alone has to refuse it.
    for (std::size_t at = 0; at < streamP.size(); at += pieceP) {
        // The minimum keeps the last piece inside the stream: 10 bytes in pieces of 7 go in as 7
        // and then 3.
        parser.feed(streamP.data() + at, std::min(pieceP, streamP.size() - at),
                    [&rows](const std::vector<DbValue>& rowP) { rows.push_back(rowP); });
    }
    // Only here does the parser learn that nothing more will come, so a stream that stops early
    // would pass without this call.
    parser.finish();
    return rows;
}

// What the parser refuses the stream for; empty when it takes it.
std::string refusal(const std::string& streamP, std::size_t columnsP = 2)
{
    try {
        parse(streamP, columnsP, streamP.size() + 1);
    } catch (const DatabaseError& error) {
        return error.what();
    }
    return "";
}

// One kind byte, four length bytes in the machine's own byte order, then the payload. The length
// leaves out those five bytes: a payload of 3 gives a frame of 8.
std::string frame(char kindP, const std::string& payloadP)
{
    std::string result(1, kindP);
    const auto length = static_cast<std::uint32_t>(payloadP.size());
    result.append(reinterpret_cast<const char*>(&length), sizeof length);
    return result + payloadP;
}

// The two bytes that open a row's payload. Nothing ties the number to the values appended after
// it, which lets a case lie about it.
std::string count(std::uint16_t countP)
{
    return std::string(reinterpret_cast<const char*>(&countP), sizeof countP);
}

// A text value within a row: type byte, four length bytes, then the characters. text("abc") is 8
// bytes, so its first 6 still announce three characters but hold only the "a".
std::string text(const std::string& textP)
{
    const auto length = static_cast<std::uint32_t>(textP.size());
    return std::string(1, DbValue::TEXT) + std::string(reinterpret_cast<const char*>(&length), 4) + textP;
}

// Built by count because the literal "\0" would convert to an empty string. In a row it is a
// complete value of one byte; in an end frame it marks a successful read.
const std::string NUL(1, '\0');
const std::string READ = LogbookFrames::end("");

} // namespace

// Every kind of value comes through as written, however the stream is cut into pieces; a text that is
// no UTF-8 arrives with U+FFFD for its stray bytes.
TEST(LogbookFrames, RowsComeThroughAsWritten)
{
    const Rows rows{
        {DbValue(), DbValue(std::numeric_limits<std::int64_t>::min()), 2.5},
        {DbValue(DbDateTime{1714557600}), "Jörg Ødegård", -0.0},
        {"", std::numeric_limits<double>::infinity(), DbValue(7)},
    };
    std::string stream;
    for (const std::vector<DbValue>& row : rows) {
        stream += LogbookFrames::row(row);
    }
    // \x80 continues no character and \xC3 lacks its second byte, so each becomes one U+FFFD. The
    // parser itself refuses such bytes, so they must be replaced before the stream reaches it.
    stream += LogbookFrames::row({"10\x80 \xC3", DbValue(), DbValue()}) + READ;
    Rows expected = rows;
    expected.push_back({"10\xEF\xBF\xBD \xEF\xBF\xBD", DbValue(), DbValue()});
    // Pieces of 1 split each header and number, pieces of 7 drift across the frame borders, and
    // the last size feeds all at once.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, stream.size()}) {
        EXPECT_EQ(parse(stream, 3, piece), expected) << piece;
    }
    EXPECT_EQ(parse(READ, 3, 1), Rows{});
}

// The reader's own failure reaches the planner as its text, after the rows read before it.
TEST(LogbookFrames, ReaderFailureIsItsText)
{
    MemoryTableSource source;
    source.addTable("ITEMS", {{"ItemID", DbValue::INTEGER}});
    source.addRow("ITEMS", {7});
    std::string stream;
    const auto sink = [&stream](const std::string& frameP) { stream += frameP; };
    // Each call hands over a fresh copy, so the source can be read again.
    const auto open = [&source] { return std::make_unique<MemoryTableSource>(source); };
    EXPECT_TRUE(LogbookFrames::writeRows(open, "items", {"ITEMID"}, sink));
    EXPECT_EQ(parse(stream, 1, 3), (Rows{{7}}));

    // The sink appends, so the previous end frame would otherwise make the new frames count as
    // bytes after the end.
    stream.clear();
    EXPECT_FALSE(LogbookFrames::writeRows(open, "ITEMS", {"Name"}, sink));
    EXPECT_EQ(refusal(stream, 1), "No column Name");
    stream.clear();
    // Opening happens inside writeRows, so this exception too becomes an end frame and a false
    // result instead of reaching the caller.
    const auto broken = []() -> std::unique_ptr<ITableSource> { throw DatabaseError("No database file x"); };
    EXPECT_FALSE(LogbookFrames::writeRows(broken, "ITEMS", {"ItemID"}, sink));
    EXPECT_EQ(refusal(stream, 1), "No database file x");
}

// Anything but well-formed frames for the asked columns ends the read, whatever the reader wrote.
TEST(LogbookFrames, MalformedStreamsAreRefused)
{
    // Sets a broken stream apart from a failure the reader reported itself, whose text arrives
    // without this prefix.
    const std::string prefix = "The logbook reader's output is malformed: ";
    const std::string good = LogbookFrames::row({1, "a"});
    // One byte over the limit. Its case sends the header alone, so the length is refused before
    // any payload arrives.
    const std::uint32_t huge = LogbookFrames::Parser::MAX_FRAME + 1;
    const struct
    {
        const char* name;
        std::string stream;
        std::string refusal;
    } cases[] = {
        {"nothing at all", "", "it ends without its end"},
        {"no end", good, "it ends without its end"},
        {"cut within a frame", good + READ.substr(0, 3), "it ends within a frame"},
        {"cut within a header", good.substr(0, 4), "it ends within a frame"},
        {"unknown kind", frame('X', "") + READ, "a frame of no known kind"},
        {"huge frame", "R" + std::string(reinterpret_cast<const char*>(&huge), 4),
         "a frame of 1048577 bytes"},
        {"fewer values", frame('R', count(1) + text("a")) + READ, "a row of 1 values for 2 columns"},
        {"more values", LogbookFrames::row({1, 2, 3}) + READ, "a row of 3 values for 2 columns"},
        {"text past its frame", frame('R', count(2) + NUL + text("abc").substr(0, 6)) + READ,
         "a value runs past the end of its frame"},
        {"number cut short", frame('R', count(2) + NUL + std::string(1, DbValue::INTEGER) + "1234") + READ,
         "a value runs past the end of its frame"},
        {"unknown type", frame('R', count(2) + NUL + "\x09") + READ, "a value of no known type"},
        {"text not UTF-8", frame('R', count(2) + NUL + text("\xC0\xAF")) + READ, "a text that is no UTF-8"},
        {"bytes after the values", frame('R', count(2) + NUL + NUL + "x") + READ,
         "a row with bytes after its values"},
        {"bytes after the end", good + READ + "R", "bytes after the end"},
        {"two ends", READ + READ, "bytes after the end"},
        {"end of no known kind", frame('E', "\x02"), "an end of no known kind"},
        {"read with a text", frame('E', NUL + "x"), "an end of no known kind"},
        {"failure without reason", frame('E', "\x01"), "an end that gives no readable reason"},
        {"reason of two lines", frame('E', "\x01No table\nITEMS"), "an end that gives no readable reason"},
        {"reason not UTF-8", frame('E', "\x01No table \xFF"), "an end that gives no readable reason"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(c.stream), prefix + c.refusal) << c.name;
    }
    // The counterpart to the cases: the same row with a proper end is accepted.
    EXPECT_EQ(refusal(good + READ), "");
}
