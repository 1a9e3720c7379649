/*
 * Builds a small Jet 4 database image in memory from tables and typed values, and returns it or
 * writes it to a file. Adding a row checks and normalises its values at once, so that the encoder
 * can rely on the type each value holds. bytes() takes the page numbers from layOut() and then
 * emits the pages in that same order. Both split the rows with encodeRows() and pageRows(), and
 * the page numbers stored in the file are right only while the two agree. Nothing is cached: each
 * call works from the tables as they stand.
 */
#include "testsupport/JetFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <strings.h>

namespace Halvex::TestSupport {

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t PAGE = JetFile::PAGE_SIZE;
// Counted in UCS-2 characters; the column size and the length check double it to get bytes.
constexpr std::size_t MAX_TEXT = 255;

// Page types and the layout of data and table-definition pages.
constexpr unsigned char DATA_PAGE = 0x01;
constexpr unsigned char TABLE_PAGE = 0x02;
constexpr std::size_t DATA_HEADER = 14; // type, 0x01, free space, table page, 4 unknown, row count
// The row offsets follow this two-byte count directly, at 14, which is also where DATA_HEADER
// ends.
constexpr std::size_t ROW_COUNT_AT = 12;
constexpr std::size_t COLUMN_ENTRY = 25;
constexpr std::size_t COLUMNS_AT = 63;
constexpr unsigned char USER_TABLE = 0x4e;
constexpr unsigned char SYSTEM_TABLE = 0x53;
constexpr unsigned char FIXED_COLUMN = 0x01;
constexpr unsigned char NULLABLE_COLUMN = 0x02;
constexpr std::uint16_t GENERAL_SORT_ORDER = 0x409;
// A number column's digits in all and after the point, where its description keeps them.
constexpr unsigned char NUMERIC_PRECISION = 18;
constexpr unsigned char NUMERIC_SCALE = 2;
// Must stay ten to the power of NUMERIC_SCALE, since values are scaled by this and described by
// the other.
constexpr double NUMERIC_UNIT = 100.0;
constexpr std::size_t PRECISION_AT = 11;
constexpr std::size_t SCALE_AT = 12;

// A type 0 usage map: its type, the first page it covers and a bit per page.
constexpr std::size_t MAP_BITS_SIZE = 64;
constexpr std::uint32_t MAP_PAGE = 1;
// layOut() and bytes() both count pages from here, after the definition page 0 and the usage map
// page 1.
constexpr std::uint32_t CATALOG_PAGE = 2;

// The database definition page: the version at 0x14 (1 is Jet 4) and 128 bytes from 0x18 masked with
// an RC4 stream of a fixed key; within them the database key (0: pages are stored plain), the code page
// and the sort order.
constexpr std::size_t VERSION_AT = 0x14;
constexpr std::size_t MASKED_AT = 0x18;
constexpr std::size_t MASKED_SIZE = 128;
constexpr std::uint32_t MASK_KEY = 0x6b39dac7;
constexpr std::size_t CODE_PAGE_AT = 0x3c;
constexpr std::size_t DATABASE_KEY_AT = 0x3e;
constexpr std::size_t SORT_ORDER_AT = 0x6e;
constexpr std::uint16_t CODE_PAGE_1252 = 0x4e4;

constexpr double UNIX_EPOCH_DAY = 25569.0; // days from 1899-12-30 to 1970-01-01

// For a fixed type, size is the number of bytes it takes in every row; for a variable one it is
// only the size the column's description states.
struct TypeInfo
{
    unsigned char code;
    bool fixed;
    std::uint16_t size;
};

TypeInfo info(JetFile::Type typeP)
{
    switch (typeP) {
    case JetFile::Type::SHORT:
        return {0x03, true, 2};
    case JetFile::Type::LONG:
        return {0x04, true, 4};
    case JetFile::Type::DOUBLE:
        return {0x07, true, 8};
    case JetFile::Type::DATE_TIME:
        return {0x08, true, 8};
    case JetFile::Type::NUMERIC:
        return {0x10, true, 17};
    case JetFile::Type::TEXT:
        return {0x0a, false, 2 * MAX_TEXT};
    case JetFile::Type::LONG_BINARY:
        return {0x0b, false, 0};
    }
    throw std::invalid_argument("unknown column type");
}

// Keeps only the low 16 bits: 0x12345 is stored as 45 23. The two bytes must already exist, since
// nothing is resized here.
void put16(Bytes& bytesP, std::size_t atP, std::uint32_t valueP)
{
    bytesP[atP] = static_cast<unsigned char>(valueP);
    bytesP[atP + 1] = static_cast<unsigned char>(valueP >> 8);
}

void put32(Bytes& bytesP, std::size_t atP, std::uint32_t valueP)
{
    put16(bytesP, atP, valueP & 0xFFFF);
    put16(bytesP, atP + 2, valueP >> 16);
}

void append16(Bytes& bytesP, std::uint32_t valueP)
{
    bytesP.resize(bytesP.size() + 2);
    put16(bytesP, bytesP.size() - 2, valueP);
}

template <class T>
void putRaw(Bytes& bytesP, std::size_t atP, T valueP)
{
    // The value's type decides how many bytes are written, so callers cast to the column's exact
    // width first. The host must be little-endian too.
    std::memcpy(&bytesP[atP], &valueP, sizeof valueP); // little-endian, as the files are
}

// A number: its sign, then its digits as a whole number of 128 bits in four 32-bit little-endian words,
// the most significant first.
void putNumeric(Bytes& bytesP, std::size_t atP, double valueP)
{
    // Rounded, not cut, because a decimal fraction is seldom exact in a double. -12.34 becomes
    // -1234: the sign byte is 0x80 and the last word holds D2 04 00 00. The upper two words stay
    // zero from the row's initial fill, as 64 bits are enough below the limit set in checkRow().
    const std::int64_t whole = std::llround(valueP * NUMERIC_UNIT);
    const auto magnitude = static_cast<std::uint64_t>(whole < 0 ? -whole : whole);
    bytesP[atP] = whole < 0 ? 0x80 : 0x00;
    put32(bytesP, atP + 9, static_cast<std::uint32_t>(magnitude >> 32));
    put32(bytesP, atP + 13, static_cast<std::uint32_t>(magnitude));
}

// UTF-8 to UCS-2 little-endian; the format has no room for characters beyond the first plane.
Bytes ucs2(const std::string& textP)
{
    Bytes result;
    for (std::size_t i = 0; i < textP.size();) {
        const auto lead = static_cast<unsigned char>(textP[i]);
        // The lead byte gives the sequence length. A stray continuation byte or a four-byte lead
        // gives 0 and is refused, as is a sequence cut off by the end of the text.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
        if (length == 0 || i + length > textP.size()) {
            throw std::invalid_argument("text is no UTF-8 of the first plane: " + textP);
        }
        // The lead keeps its low 5 or 4 bits and each further byte adds 6. For C3 A9 that is 3
        // shifted left by 6, plus 0x29, which makes 0xE9, stored as E9 00.
        std::uint32_t code = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
        for (std::size_t k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(textP[i + k]) & 0x3F);
        }
        append16(result, code);
        i += length;
    }
    return result;
}

// Plain RC4: the key bytes, lowest first, shuffle the state, and the stream is taken from its
// first output byte on. Masking and unmasking are the same XOR with this stream.
Bytes rc4Stream(std::uint32_t keyP, std::size_t sizeP)
{
    const std::array<unsigned char, 4> key{
        static_cast<unsigned char>(keyP), static_cast<unsigned char>(keyP >> 8),
        static_cast<unsigned char>(keyP >> 16), static_cast<unsigned char>(keyP >> 24)};
    std::array<unsigned char, 256> state;
    for (std::size_t i = 0; i < state.size(); ++i) {
        state[i] = static_cast<unsigned char>(i);
    }
    for (std::size_t i = 0, j = 0; i < state.size(); ++i) {
        j = (j + state[i] + key[i % key.size()]) % 256;
        std::swap(state[i], state[j]);
    }
    Bytes stream(sizeP);
    for (std::size_t n = 0, i = 0, j = 0; n < sizeP; ++n) {
        i = (i + 1) % 256;
        j = (j + state[i]) % 256;
        std::swap(state[i], state[j]);
        stream[n] = state[(state[i] + state[j]) % 256];
    }
    return stream;
}

Bytes databaseDefinitionPage()
{
    Bytes page(PAGE, 0);
    page[1] = 0x01;
    const char* const format = "Standard Jet DB";
    std::memcpy(&page[4], format, std::strlen(format));
    // Lies just before the masked range, so a reader can tell the version without unmasking
    // anything.
    put32(page, VERSION_AT, 1);
    put16(page, CODE_PAGE_AT, CODE_PAGE_1252);
    put32(page, DATABASE_KEY_AT, 0);
    put16(page, SORT_ORDER_AT, GENERAL_SORT_ORDER);
    // Masking comes last: the fields above lie between 0x18 and 0x98 and must be in place before
    // the XOR. A value written there afterwards would be read back scrambled.
    const Bytes mask = rc4Stream(MASK_KEY, MASKED_SIZE);
    for (std::size_t i = 0; i < MASKED_SIZE; ++i) {
        page[MASKED_AT + i] ^= mask[i];
    }
    return page;
}

// Where each column sits in a row: fixed columns at their offset in the fixed part, variable ones by
// their index among the variable columns.
struct Layout
{
    std::vector<TypeInfo> types;
    std::vector<std::uint16_t> places;
    std::size_t fixedSize = 0;
    std::size_t variableCount = 0;
};

// Fixed and variable columns are counted apart. LONG, TEXT, SHORT get the places 0, 0 and 4, with
// a fixed part of 6 bytes and one variable column. Rows and table definitions both use these
// places, which keeps them in step.
Layout layoutOf(const std::vector<JetFile::Column>& columnsP)
{
    Layout layout;
    for (const JetFile::Column& column : columnsP) {
        const TypeInfo type = info(column.type);
        layout.types.push_back(type);
        if (type.fixed) {
            layout.places.push_back(static_cast<std::uint16_t>(layout.fixedSize));
            layout.fixedSize += type.size;
        } else {
            layout.places.push_back(static_cast<std::uint16_t>(layout.variableCount++));
        }
    }
    return layout;
}

// A row: the column count it stores, the fixed part, the non-null texts, then from the end the null mask
// (a set bit for a value, one bit per stored column), the count of variable columns and their offsets,
// last column first, after the offset where the texts end.
Bytes encodeRow(const std::vector<JetFile::Column>& columnsP, const Layout& layoutP,
                const std::vector<JetFile::Value>& valuesP, std::size_t storedColumnsP)
{
    // A LONG and the text "ab" give 17 bytes: the count, 4 fixed bytes, the text at 6 to 9, then
    // the end offset 10, the offset 6, the count 1 and the mask byte 0x03.
    Bytes row(2 + layoutP.fixedSize, 0);
    put16(row, 0, static_cast<std::uint32_t>(storedColumnsP));
    // Rounded up to whole bytes, so 9 stored columns take 2.
    Bytes mask((storedColumnsP + 7) / 8, 0);
    std::vector<std::uint16_t> offsets;
    for (std::size_t i = 0; i < columnsP.size(); ++i) {
        const JetFile::Value& value = valuesP[i];
        const bool present = !std::holds_alternative<std::monostate>(value);
        // The mask has room only for the stored columns. A row that claims fewer columns than it
        // has values would otherwise set bits beyond it.
        if (present && i < storedColumnsP) {
            mask[i / 8] |= static_cast<unsigned char>(1u << (i % 8));
        }
        if (!layoutP.types[i].fixed) {
            // A null gets an offset as well, equal to the start of what follows. It then looks
            // like an empty text, and only the mask tells the two apart.
            offsets.push_back(static_cast<std::uint16_t>(row.size()));
            if (present) {
                const Bytes text = ucs2(std::get<std::string>(value));
                row.insert(row.end(), text.begin(), text.end());
            }
            continue;
        }
        // A null in a fixed column keeps its place as zero bytes, since the later columns' offsets
        // do not move.
        if (!present) {
            continue;
        }
        const std::size_t at = 2 + layoutP.places[i];
        switch (columnsP[i].type) {
        case JetFile::Type::SHORT:
            putRaw(row, at, static_cast<std::int16_t>(std::get<std::int64_t>(value)));
            break;
        case JetFile::Type::LONG:
            putRaw(row, at, static_cast<std::int32_t>(std::get<std::int64_t>(value)));
            break;
        case JetFile::Type::DOUBLE:
            putRaw(row, at, std::get<double>(value));
            break;
        case JetFile::Type::DATE_TIME:
            // Days since 1899-12-30 with the time of day as the fraction: 43200 seconds, noon on
            // 1970-01-01, becomes 25569.5.
            putRaw(row, at, static_cast<double>(std::get<std::int64_t>(value)) / 86400.0 + UNIX_EPOCH_DAY);
            break;
        case JetFile::Type::NUMERIC:
            putNumeric(row, at, std::get<double>(value));
            break;
        // Variable columns have left the loop body above; these cases only complete the switch.
        case JetFile::Type::TEXT:
        case JetFile::Type::LONG_BINARY:
            break;
        }
    }
    if (layoutP.variableCount > 0) {
        // The size is taken before append16() grows the row, so it is the offset just past the
        // last text.
        append16(row, static_cast<std::uint32_t>(row.size()));
        for (auto offset = offsets.rbegin(); offset != offsets.rend(); ++offset) {
            append16(row, *offset);
        }
        append16(row, static_cast<std::uint32_t>(layoutP.variableCount));
    }
    row.insert(row.end(), mask.begin(), mask.end());
    return row;
}

// Rows stored from the end of the page towards its header, their offsets after the header.
Bytes dataPage(std::uint32_t tablePageP, const std::vector<Bytes>& rowsP)
{
    Bytes page(PAGE, 0);
    page[0] = DATA_PAGE;
    page[1] = 0x01;
    put32(page, 4, tablePageP);
    put16(page, ROW_COUNT_AT, static_cast<std::uint32_t>(rowsP.size()));
    std::size_t end = PAGE;
    for (std::size_t i = 0; i < rowsP.size(); ++i) {
        // Rows of 100 and 60 bytes start at PAGE - 100 and PAGE - 160, so the first row lies at
        // the very end of the page.
        end -= rowsP[i].size();
        std::copy(rowsP[i].begin(), rowsP[i].end(), page.begin() + static_cast<std::ptrdiff_t>(end));
        put16(page, ROW_COUNT_AT + 2 + 2 * i, static_cast<std::uint32_t>(end));
    }
    // Free space is the gap between the last row offset and the lowest row: for those two rows,
    // PAGE - 160 - 18.
    put16(page, 2, static_cast<std::uint32_t>(end - (DATA_HEADER + 2 * rowsP.size())));
    return page;
}

// The rows split over as many data pages as they need.
std::vector<std::vector<Bytes>> pageRows(const std::vector<Bytes>& rowsP)
{
    // Starts with one empty page, so a table without rows still gets a data page.
    std::vector<std::vector<Bytes>> pages(1);
    std::size_t used = DATA_HEADER;
    for (const Bytes& row : rowsP) {
        // The 2 is the row's entry in the offset list. A row too long for an empty page would
        // still be placed here, which is why rows are measured when they are added.
        if (used + 2 + row.size() > PAGE) {
            pages.emplace_back();
            used = DATA_HEADER;
        }
        pages.back().push_back(row);
        used += 2 + row.size();
    }
    return pages;
}

Bytes usageMap(const std::vector<std::uint32_t>& pagesP)
{
    Bytes map(5 + MAP_BITS_SIZE, 0); // type 0, starting at page 0
    for (std::uint32_t page : pagesP) {
        // 64 bytes of bits cover the pages 0 to 511; a higher number has no bit in a map of this
        // type.
        if (page >= 8 * MAP_BITS_SIZE) {
            throw std::invalid_argument("too many pages for a fixture");
        }
        // Page 11 sets bit 3 of byte 6, after the type byte and the four bytes of the starting
        // page.
        map[5 + page / 8] |= static_cast<unsigned char>(1u << (page % 8));
    }
    return map;
}

// The definition lists the columns; a row can have as many more as were deleted from the end.
Bytes tablePage(const std::vector<JetFile::Column>& columnsP, std::size_t deletedP, std::size_t rowCountP,
                bool systemP, std::uint32_t usedMapP, std::uint32_t freeMapP)
{
    const Layout layout = layoutOf(columnsP);
    Bytes page(PAGE, 0);
    page[0] = TABLE_PAGE;
    page[1] = 0x01;
    put32(page, 16, static_cast<std::uint32_t>(rowCountP));
    page[40] = systemP ? SYSTEM_TABLE : USER_TABLE;
    put16(page, 41, static_cast<std::uint32_t>(columnsP.size() + deletedP)); // the columns a row can have
    put16(page, 43, static_cast<std::uint32_t>(layout.variableCount));
    put16(page, 45, static_cast<std::uint32_t>(columnsP.size()));
    put32(page, JetFile::USAGE_MAP_ROW_AT, usedMapP); // the row, then the page of the map
    put32(page, 59, freeMapP);

    std::size_t at = COLUMNS_AT;
    for (std::size_t i = 0; i < columnsP.size(); ++i, at += COLUMN_ENTRY) {
        const TypeInfo& type = layout.types[i];
        page[at] = type.code;
        put16(page, at + 5, static_cast<std::uint32_t>(i));
        // A variable column is found by its index here and a fixed one by its offset further down;
        // the field that does not apply is 0.
        put16(page, at + 7, type.fixed ? 0 : layout.places[i]);
        put16(page, at + 9, static_cast<std::uint32_t>(i));
        put16(page, at + 11, type.fixed ? 0 : GENERAL_SORT_ORDER);
        if (columnsP[i].type == JetFile::Type::NUMERIC) {
            page[at + PRECISION_AT] = NUMERIC_PRECISION;
            page[at + SCALE_AT] = NUMERIC_SCALE;
        }
        page[at + 15] = static_cast<unsigned char>((type.fixed ? FIXED_COLUMN : 0) | NULLABLE_COLUMN);
        put16(page, at + JetFile::FIXED_OFFSET_AT, type.fixed ? layout.places[i] : 0);
        put16(page, at + JetFile::COLUMN_SIZE_AT, type.size);
    }
    // The names follow after all the entries, in the same order, each with its length in bytes
    // rather than characters.
    for (const JetFile::Column& column : columnsP) {
        const Bytes name = ucs2(column.name);
        put16(page, at, static_cast<std::uint32_t>(name.size()));
        std::copy(name.begin(), name.end(), page.begin() + static_cast<std::ptrdiff_t>(at + 2));
        at += 2 + name.size();
    }
    put16(page, at, 0xFFFF); // no usage maps of variable columns
    at += 2;
    // at is now the end of the definition; the free space and the definition's length both leave
    // out 8 bytes.
    put16(page, 2, static_cast<std::uint32_t>(PAGE - at - 8));
    put32(page, 8, static_cast<std::uint32_t>(at - 8));
    return page;
}

void check(bool conditionP, const std::string& whatP)
{
    if (!conditionP) {
        throw std::invalid_argument(whatP);
    }
}

} // namespace

JetFile::Table& JetFile::find(const std::string& nameP)
{
    const auto table = std::find_if(m_tables.begin(), m_tables.end(), [&nameP](const Table& tableP) {
        // Table names match without regard to case, here and in definitionPage().
        return strcasecmp(tableP.name.c_str(), nameP.c_str()) == 0;
    });
    check(table != m_tables.end(), "no table " + nameP);
    return *table;
}

void JetFile::addTable(const std::string& nameP, const std::vector<Column>& columnsP)
{
    check(!nameP.empty() && nameP.size() <= 64, "table name " + nameP);
    check(!columnsP.empty() && columnsP.size() <= 255, "column count of " + nameP);
    m_tables.push_back(Table{nameP, columnsP, {}, false});
}

void JetFile::addRow(const std::string& tableP, std::vector<Value> valuesP)
{
    Table& table = find(tableP);
    checkRow(table, valuesP);
    table.rows.push_back(std::move(valuesP));
}

void JetFile::addRowClaiming(const std::string& tableP, std::uint16_t columnCountP,
                             std::vector<Value> valuesP)
{
    Table& table = find(tableP);
    checkRow(table, valuesP);
    // checkRow() measured the row with its true column count. The claimed count can lengthen the
    // null mask, to 32 bytes for 255 columns, so the row is measured again.
    const Bytes row = encodeRow(table.columns, layoutOf(table.columns), valuesP, columnCountP);
    check(DATA_HEADER + 2 + row.size() <= PAGE, "row too long for a page in " + tableP);
    // Keyed by the index the row is about to get, so this must come before the push.
    table.claimedColumns[table.rows.size()] = columnCountP;
    table.rows.push_back(std::move(valuesP));
}

void JetFile::deleteLastColumn(const std::string& tableP)
{
    Table& table = find(tableP);
    check(table.columns.size() > 1, "the only column of " + tableP);
    // Put in front, so that the remaining columns followed by the deleted ones keep the old order:
    // dropping C and then B from A, B, C leaves B, C here. Rows added earlier keep their values
    // for these columns.
    table.deletedColumns.insert(table.deletedColumns.begin(), table.columns.back());
    table.columns.pop_back();
}

void JetFile::checkRow(const Table& tableP, std::vector<Value>& valuesP)
{
    check(valuesP.size() <= tableP.columns.size(), "too many values for " + tableP.name);
    // Missing values at the end become nulls, so the row has one value per column from here on.
    valuesP.resize(tableP.columns.size());
    for (std::size_t i = 0; i < valuesP.size(); ++i) {
        Value& value = valuesP[i];
        const std::string what = tableP.name + "." + tableP.columns[i].name;
        if (std::holds_alternative<std::monostate>(value)) {
            continue;
        }
        switch (tableP.columns[i].type) {
        case Type::SHORT:
        case Type::LONG: {
            // The lower bound is one further from zero, as in two's complement: a SHORT takes
            // -32768 to 32767.
            const std::int64_t limit = tableP.columns[i].type == Type::SHORT ? 32767 : 2147483647;
            check(std::holds_alternative<std::int64_t>(value), what + " takes a whole number");
            const std::int64_t number = std::get<std::int64_t>(value);
            check(number >= -limit - 1 && number <= limit, what + " out of range");
            break;
        }
        case Type::DOUBLE:
        case Type::NUMERIC:
            if (std::holds_alternative<std::int64_t>(value)) {
                // Changes the caller's value, because the encoder reads a double from these
                // columns: a whole 5 is kept as 5.0.
                value = static_cast<double>(std::get<std::int64_t>(value));
            }
            check(std::holds_alternative<double>(value), what + " takes a number");
            // Below 1e18 hundredths the number has at most 18 digits and fits the 64-bit rounding.
            // A NaN fails the comparison and is refused too.
            check(tableP.columns[i].type != Type::NUMERIC ||
                      std::fabs(std::get<double>(value)) * NUMERIC_UNIT < 1e18,
                  what + " out of range");
            break;
        case Type::DATE_TIME:
            check(std::holds_alternative<std::int64_t>(value), what + " takes seconds since 1970");
            break;
        case Type::TEXT:
            check(std::holds_alternative<std::string>(value), what + " takes a text");
            // Measured after conversion, so characters count and not UTF-8 bytes: 200 characters
            // of three bytes each are 400 bytes here and pass. Text that cannot be converted
            // throws.
            check(ucs2(std::get<std::string>(value)).size() <= 2 * MAX_TEXT, what + " longer than 255");
            break;
        case Type::LONG_BINARY:
            check(false, what + " takes only nulls");
            break;
        }
    }
    const Bytes row = encodeRow(tableP.columns, layoutOf(tableP.columns), valuesP, tableP.columns.size());
    // The same sum pageRows() makes for the first row of a page, so an accepted row fits on a page
    // of its own.
    check(DATA_HEADER + 2 + row.size() <= PAGE, "row too long for a page in " + tableP.name);
}

std::vector<std::vector<unsigned char>> JetFile::encodeRows(const Table& tableP)
{
    // Every column the table had; a row is stored with as many of them as it has values.
    std::vector<Column> columns = tableP.columns;
    columns.insert(columns.end(), tableP.deletedColumns.begin(), tableP.deletedColumns.end());
    std::vector<Bytes> rows;
    for (std::size_t i = 0; i < tableP.rows.size(); ++i) {
        std::vector<Value> row = tableP.rows[i];
        // Pads the catalog's rows, which are made without their last value and never pass through
        // checkRow().
        row.resize(std::max(row.size(), tableP.columns.size()));
        // A row added before a column was deleted has more values than the table has columns now,
        // and is written with the columns of its own time.
        const std::vector<Column> written(columns.begin(),
                                          columns.begin() + static_cast<std::ptrdiff_t>(row.size()));
        const auto claimed = tableP.claimedColumns.find(i);
        const std::size_t stored = claimed != tableP.claimedColumns.end() ? claimed->second : row.size();
        rows.push_back(encodeRow(written, layoutOf(written), row, stored));
    }
    return rows;
}

// Pages: the definition page, the usage maps, the catalog's definition and its one data page (the engine
// finds the catalog at page 2), then each table's definition and data pages.
std::vector<std::pair<JetFile::Table, std::uint32_t>> JetFile::layOut() const
{
    Table catalog{"MSysObjects",
                  {{"Id", Type::LONG},
                   {"ParentId", Type::LONG},
                   {"Name", Type::TEXT},
                   {"Type", Type::SHORT},
                   {"Flags", Type::LONG},
                   {"LvProp", Type::LONG_BINARY}},
                  {},
                  true};
    constexpr std::int64_t SYSTEM_FLAGS = static_cast<std::int32_t>(0x80000002);
    constexpr std::int64_t TABLE_OBJECT = 1;
    catalog.rows.push_back(
        {std::int64_t{CATALOG_PAGE}, std::int64_t{0}, catalog.name, TABLE_OBJECT, SYSTEM_FLAGS});

    std::vector<std::pair<Table, std::uint32_t>> tables{{catalog, CATALOG_PAGE}};
    // The catalog takes pages 2 and 3, so the first table starts at 4. With three data pages it
    // ends at 7, and the next definition goes to page 8.
    std::uint32_t next = CATALOG_PAGE + 2;
    for (const Table& table : m_tables) {
        tables.emplace_back(table, next);
        // The catalog's row gives the table's definition page as its Id.
        tables.front().first.rows.push_back(
            {std::int64_t{next}, std::int64_t{0}, table.name, TABLE_OBJECT, std::int64_t{0}});
        next += 1 + static_cast<std::uint32_t>(pageRows(encodeRows(table)).size());
    }
    return tables;
}

std::size_t JetFile::columnAt(std::size_t columnP)
{
    return COLUMNS_AT + COLUMN_ENTRY * columnP;
}

// The answer holds for the present content only: more rows in an earlier table can move the later
// definitions, so ask after the last change.
std::uint32_t JetFile::definitionPage(const std::string& tableP) const
{
    for (const auto& [table, page] : layOut()) {
        if (strcasecmp(table.name.c_str(), tableP.c_str()) == 0) {
            return page;
        }
    }
    throw std::invalid_argument("no table " + tableP);
}

std::string JetFile::bytes() const
{
    const std::vector<std::pair<Table, std::uint32_t>> tables = layOut();
    // The empty second entry reserves the place of the usage maps, which are complete only after
    // all tables have been laid out.
    std::vector<Bytes> pages{databaseDefinitionPage(), Bytes()};
    std::vector<Bytes> maps;
    for (const auto& [table, definition] : tables) {
        const std::vector<std::vector<Bytes>> rowPages = pageRows(encodeRows(table));
        // layOut() has given page 4 to the first table already, so a second catalog page would
        // shift every page number after it.
        check(definition != CATALOG_PAGE || rowPages.size() == 1, "too many tables for a fixture");
        std::vector<std::uint32_t> dataPages;
        for (std::size_t p = 0; p < rowPages.size(); ++p) {
            dataPages.push_back(definition + 1 + static_cast<std::uint32_t>(p));
        }
        const auto usedRow = static_cast<std::uint32_t>(maps.size());
        maps.push_back(usageMap(dataPages));
        // Each table has two maps in a row; this second one, for pages with free space, names
        // none.
        maps.push_back(usageMap({}));
        // A map is addressed by its row in the low byte and its page above it. The first table
        // after the catalog uses rows 2 and 3, so its values are 0x102 and 0x103.
        pages.push_back(tablePage(table.columns, table.deletedColumns.size(), table.rows.size(), table.system,
                                  MAP_PAGE << 8 | usedRow, MAP_PAGE << 8 | (usedRow + 1)));
        for (const std::vector<Bytes>& rows : rowPages) {
            pages.push_back(dataPage(definition, rows));
        }
    }
    check(pageRows(maps).size() == 1, "too many tables for a fixture");
    // Stored in the order they were made, so an index in maps is also the row number the
    // definitions refer to. They belong to no table, hence owner page 0.
    pages[MAP_PAGE] = dataPage(0, maps);

    std::string file;
    for (const Bytes& page : pages) {
        file.append(page.begin(), page.end());
    }
    return file;
}

void JetFile::write(const std::string& pathP) const
{
    // Built before the file is opened, so an exception from bytes() leaves an existing file as it
    // was.
    const std::string content = bytes();
    std::ofstream file(pathP, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the buffer, so the test after it also catches a write that fails only then.
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + pathP);
    }
}

} // namespace Halvex::TestSupport
