/*
 * Turns table rows into length-prefixed frames and back again. On the writing side, writeRows and
 * writeColumns run a read inside write, which sends each row as a frame and closes the stream with
 * an end frame whether the read succeeded or threw. On the receiving side, Parser::feed gathers
 * bytes in m_pending, cuts off complete frames and hands them to parse, which decodes values
 * through a Cursor. The pieces must be fed in order and finish called at the end, because only
 * finish notices a stream that was cut short.
 */
#include "import/LogbookFrames.h"

#include "toolkit/Utf8.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <type_traits>

namespace Halvex::Diving::LogbookFrames {

namespace {

constexpr char ROW = 'R';
constexpr char END = 'E';
// The length field counts the payload alone: an end frame that reports success is 5 + 1 = 6 bytes.
constexpr std::size_t HEADER = 5; // kind and length
constexpr unsigned char READ = 0;
constexpr unsigned char FAILED = 1;
const char* const REPLACEMENT = "\xEF\xBF\xBD"; // U+FFFD

// The type of the argument fixes how many bytes are written, so callers cast to the exact width
// that Cursor::take reads back.
template <class T>
void append(std::string& toP, T valueP)
{
    static_assert(std::is_trivially_copyable_v<T>);
    char bytes[sizeof(T)];
    std::memcpy(bytes, &valueP, sizeof(T)); // little-endian, as every machine this runs on
    toP.append(bytes, sizeof(T));
}

std::string frame(char kindP, const std::string& payloadP)
{
    std::string result(1, kindP);
    append(result, static_cast<std::uint32_t>(payloadP.size()));
    return result + payloadP;
}

std::string validUtf8(const std::string& textP)
{
    std::string result;
    for (std::size_t i = 0; i < textP.size();) {
        const std::size_t length = SwToolkit::utf8SequenceLength(textP, i);
        if (length == 0) {
            result += REPLACEMENT;
            ++i;
        } else {
            result.append(textP, i, length);
            i += length;
        }
    }
    return result;
}

void appendText(std::string& toP, const std::string& textP)
{
    // Repaired before it is measured: one stray byte becomes three, and the length must count the
    // bytes really sent.
    const std::string text = validUtf8(textP);
    append(toP, static_cast<std::uint32_t>(text.size()));
    toP += text;
}

// Rows already handed to the sink stay in the stream when the read fails later; the end frame then
// tells the receiver that they are not the whole table.
bool write(const std::function<void(const std::string&)>& sinkP, const std::function<void()>& readP)
{
    try {
        readP();
    } catch (const std::exception& e) {
        // An empty text would make end report success, so an exception without a message gets a
        // fixed one.
        sinkP(end(*e.what() != '\0' ? e.what() : "Unknown failure"));
        return false;
    }
    sinkP(end(""));
    return true;
}

[[noreturn]] void malformed(const std::string& whatP)
{
    throw DatabaseError("The logbook reader's output is malformed: " + whatP);
}

// Reads the payload of one frame from the front; every read checks that the bytes are there.
class Cursor
{
public:
    explicit Cursor(const std::string& payloadP) : m_payload(payloadP) {}

    template <class T>
    T take()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        need(sizeof(T));
        T value;
        std::memcpy(&value, m_payload.data() + m_at, sizeof(T));
        m_at += sizeof(T);
        return value;
    }

    std::string takeText()
    {
        const auto length = take<std::uint32_t>();
        // Needed before substr, which would silently return a shorter text instead of failing.
        need(length);
        std::string text = m_payload.substr(m_at, length);
        m_at += length;
        if (!SwToolkit::isValidUtf8(text)) {
            malformed("a text that is no UTF-8");
        }
        return text;
    }

    bool atEnd() const { return m_at == m_payload.size(); }

private:
    void need(std::size_t sizeP) const
    {
        // m_at never passes the payload's size, so the subtraction cannot wrap, whereas adding a
        // huge size to m_at could.
        if (sizeP > m_payload.size() - m_at) {
            malformed("a value runs past the end of its frame");
        }
    }

    // Held by reference: the payload must outlive the cursor.
    const std::string& m_payload;
    std::size_t m_at = 0;
};

DbValue takeValue(Cursor& cursorP)
{
    switch (cursorP.take<unsigned char>()) {
    case DbValue::NULL_VALUE:
        return DbValue();
    case DbValue::INTEGER:
        return DbValue(cursorP.take<std::int64_t>());
    case DbValue::DOUBLE:
        return DbValue(cursorP.take<double>());
    case DbValue::TEXT:
        return DbValue(cursorP.takeText());
    case DbValue::DATE_TIME:
        return DbValue(DbDateTime{cursorP.take<std::int64_t>()});
    default:
        malformed("a value of no known type");
    }
}

} // namespace

std::string row(const std::vector<DbValue>& valuesP)
{
    // The count travels in 16 bits; unchecked, 65536 values would be announced as 0.
    if (valuesP.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw DatabaseError("A row of more values than a frame holds");
    }
    std::string payload;
    append(payload, static_cast<std::uint16_t>(valuesP.size()));
    for (const DbValue& value : valuesP) {
        // The enum's number itself goes into the stream, so both ends must be built with the same
        // DbValue::Type numbering.
        payload += static_cast<char>(value.getType());
        switch (value.getType()) {
        case DbValue::NULL_VALUE:
            break;
        case DbValue::INTEGER:
        case DbValue::DATE_TIME: // its seconds
            append(payload, value.asInteger());
            break;
        case DbValue::DOUBLE:
            append(payload, value.asDouble());
            break;
        case DbValue::TEXT:
            appendText(payload, value.asText());
            break;
        }
    }
    return frame(ROW, payload);
}

std::string end(const std::string& failureP)
{
    std::string payload(1, static_cast<char>(failureP.empty() ? READ : FAILED));
    if (!failureP.empty()) {
        payload += validUtf8(failureP);
    }
    return frame(END, payload);
}

bool writeRows(const std::function<std::unique_ptr<ITableSource>()>& openP, const std::string& tableP,
               const std::vector<std::string>& columnsP, const std::function<void(const std::string&)>& sinkP)
{
    return write(sinkP, [&] {
        // Opening happens inside the guarded call, so a source that cannot be opened also ends in
        // a failure frame.
        openP()->readRows(tableP, columnsP, [&sinkP](const std::vector<DbValue>& rowP) { sinkP(row(rowP)); });
    });
}

bool writeColumns(const std::function<std::unique_ptr<ITableSource>()>& openP, const std::string& tableP,
                  const std::function<void(const std::string&)>& sinkP)
{
    return write(sinkP, [&] {
        for (const ITableSource::Column& column : openP()->getColumns(tableP)) {
            // Two values per row, so the receiving Parser must be constructed for two columns.
            sinkP(row({column.name, static_cast<int>(column.type)}));
        }
    });
}

Parser::Parser(std::size_t columnsP) : m_columns(columnsP) {}

// Pieces may split a frame anywhere: of a 16-byte frame arriving as 8 and 8, the first call only
// stores its half. After a throw, m_pending still holds frames already handled, so the parser must
// not be fed again.
void Parser::feed(const char* bytesP, std::size_t sizeP, const ITableSource::RowVisitor& visitorP)
{
    if (sizeP == 0) {
        return;
    }
    if (m_ended) {
        malformed("bytes after the end");
    }
    m_pending.append(bytesP, sizeP);
    std::size_t at = 0;
    while (m_pending.size() - at >= HEADER) {
        if (m_ended) {
            malformed("bytes after the end");
        }
        const char kind = m_pending[at];
        if (kind != ROW && kind != END) {
            malformed("a frame of no known kind");
        }
        std::uint32_t length = 0;
        std::memcpy(&length, m_pending.data() + at + 1, sizeof length);
        // Judged as soon as the header is in, before the payload is waited for, so a wild length
        // cannot make m_pending grow towards 4 GiB.
        if (length > MAX_FRAME) {
            malformed("a frame of " + std::to_string(length) + " bytes");
        }
        if (m_pending.size() - at - HEADER < length) {
            break;
        }
        const std::string payload = m_pending.substr(at + HEADER, length);
        at += HEADER + length;
        parse(kind, payload, visitorP);
    }
    // Catches one to four trailing bytes, too few for the loop to run again.
    if (m_ended && at != m_pending.size()) {
        malformed("bytes after the end");
    }
    m_pending.erase(0, at);
}

void Parser::finish() const
{
    if (!m_ended) {
        malformed(m_pending.empty() ? "it ends without its end" : "it ends within a frame");
    }
}

void Parser::parse(char kindP, const std::string& payloadP, const ITableSource::RowVisitor& visitorP)
{
    Cursor cursor(payloadP);
    if (kindP == END) {
        const auto status = cursor.take<unsigned char>();
        // Set before the status is examined, so finish accepts the stream even when this frame
        // reports a failure.
        m_ended = true;
        if (status == READ && cursor.atEnd()) {
            return;
        }
        // A success status followed by further bytes also lands here and is refused.
        if (status != FAILED) {
            malformed("an end of no known kind");
        }
        // The reason goes into the error log: one line of text.
        const std::string reason = payloadP.substr(1);
        const bool control = std::any_of(reason.begin(), reason.end(), [](char characterP) {
            // Where char is signed, bytes from 0x80 up are negative and would pass for control
            // characters without the cast.
            const auto code = static_cast<unsigned char>(characterP);
            return code < 0x20 || code == 0x7F;
        });
        if (reason.empty() || !SwToolkit::isValidUtf8(reason) || control) {
            malformed("an end that gives no readable reason");
        }
        throw DatabaseError(reason);
    }
    const auto count = cursor.take<std::uint16_t>();
    if (count != m_columns) {
        malformed("a row of " + std::to_string(count) + " values for " + std::to_string(m_columns) +
                  " columns");
    }
    // The whole row is decoded before the visitor runs, so a bad value late in the row never
    // leaves it with half a row.
    std::vector<DbValue> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        values.push_back(takeValue(cursor));
    }
    if (!cursor.atEnd()) {
        malformed("a row with bytes after its values");
    }
    visitorP(values);
}

} // namespace Halvex::Diving::LogbookFrames
