#include "import/MdbDatabase.h"

// libmdb's header expects glib's declarations first.
#include <glib.h>
#include <mdbtools.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <strings.h>
#include <system_error>
#include <unistd.h>

namespace Halvex::Diving {

struct MdbDatabase::Handle
{
    explicit Handle(MdbHandle* mdbP) : mdb(mdbP) {}
    ~Handle() { mdb_close(mdb); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    MdbHandle* mdb;
};

struct MdbDatabase::Table::Definition
{
    explicit Definition(MdbTableDef* tableP) : table(tableP) {}
    ~Definition() { mdb_free_tabledef(table); }
    Definition(const Definition&) = delete;
    Definition& operator=(const Definition&) = delete;

    MdbTableDef* table;
};

namespace {

const char* const CATALOG_TABLE = "MSysObjects";
constexpr unsigned long CATALOG_PAGE = 2;
constexpr std::int64_t SECONDS_PER_DAY = 86400;
// The flags of a row's offset on its page: the row was deleted, or moved to another page.
constexpr int DELETED_ROW = 0x4000;
constexpr int MOVED_ROW = 0x8000;
// The bits of a row's offset that are the offset itself, as libmdb takes them: it reads a row at these
// bits whatever the flags above them say (0x2000 included).
constexpr int ROW_OFFSET = 0x1FFF;
// A table definition page starts with its type; the count of columns a row of the table can have comes
// four bytes before the count of columns it lists.
constexpr unsigned char TABLE_DEFINITION_PAGE = 0x02;
constexpr int ROW_COLUMNS_BEFORE_COLUMN_COUNT = 4;
// libmdb reads a number column's value from this many bytes at its field's start (its sign, then its
// digits), whatever size the column declares.
constexpr std::size_t NUMERIC_SIZE = 17;
// Days from the engine's day 0, 1899-12-30, to 1970-01-01.
constexpr double UNIX_EPOCH_DAY = 25569.0;

bool hasControlCharacters(const std::string& textP)
{
    return std::any_of(textP.begin(), textP.end(), [](char characterP) {
        const auto code = static_cast<unsigned char>(characterP);
        return code < 0x20 || code == 0x7F;
    });
}

DbValue::Type typeOf(int columnTypeP)
{
    switch (columnTypeP) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return DbValue::INTEGER;
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_MONEY:
    case MDB_NUMERIC:
        return DbValue::DOUBLE;
    case MDB_TEXT:
    case MDB_MEMO:
        return DbValue::TEXT;
    case MDB_DATETIME:
        return DbValue::DATE_TIME;
    default:
        return DbValue::NULL_VALUE;
    }
}

template <class T>
T readLittleEndian(const unsigned char* bytesP)
{
    // Jet files are little-endian, as is every machine this runs on.
    T value;
    std::memcpy(&value, bytesP, sizeof(T));
    return value;
}

// The engine keeps a date as days from 1899-12-30 with the time of day as the fraction; before that
// day the whole days count back but the fraction still counts forward.
DbDateTime toDateTime(double daysP)
{
    if (!std::isfinite(daysP) || std::fabs(daysP) > 3.0e6) {
        return DbDateTime{};
    }
    const double whole = std::trunc(daysP);
    const double linear = daysP < 0.0 ? 2.0 * whole - daysP : daysP;
    return DbDateTime{std::llround((linear - UNIX_EPOCH_DAY) * SECONDS_PER_DAY)};
}

// libmdb walks a table's data pages through its page-usage map without checking that the map was
// found: a definition whose map reference is broken leaves none, and the walk reads through a null
// pointer. The definition is read and its map looked at first; throws DatabaseError without one.
MdbTableDef* readDefinition(MdbCatalogEntry& entryP)
{
    MdbTableDef* table = mdb_read_table(&entryP);
    if (table == nullptr) {
        throw DatabaseError(std::string("Can not read the definition of table ") + entryP.object_name);
    }
    if (table->usage_map == nullptr || table->map_sz == 0) {
        mdb_free_tabledef(table);
        throw DatabaseError(std::string("The page map of table ") + entryP.object_name + " is damaged");
    }
    return table;
}

// How many columns a row of the table can store, as its definition counts them: every column the table
// was given, deleted ones included (deleting a column leaves the rows stored before as they were, the
// deleted column's value and all, until the file is compacted). Never fewer than the numbers of the
// columns listed reach, nor more than libmdb takes. Leaves the definition page in the page buffer.
std::size_t rowColumnBound(MdbHandle* mdbP, const MdbTableDef& tableP, std::size_t listedP)
{
    std::size_t defined = 0;
    if (mdb_read_pg(mdbP, tableP.entry->table_pg) > 0 && mdbP->pg_buf[0] == TABLE_DEFINITION_PAGE) {
        defined = static_cast<std::size_t>(
            mdb_get_int16(mdbP->pg_buf, mdbP->fmt->tab_num_cols_offset - ROW_COLUMNS_BEFORE_COLUMN_COUNT));
    }
    return std::max(listedP, std::min<std::size_t>(defined, MDB_MAX_COLS));
}

// Whether the bytes from the start lie on the page in libmdb's page buffer.
bool isOnPage(const MdbHandle& mdbP, int startP, std::size_t sizeP)
{
    const ssize_t page = std::min<ssize_t>(mdbP.fmt->pg_size, MDB_PGSIZE);
    return startP >= 0 && startP <= page && sizeP <= static_cast<std::size_t>(page - startP);
}

std::string takeString(char* textP)
{
    std::string text = textP != nullptr ? textP : "";
    g_free(textP);
    return text;
}

DbValue readField(MdbHandle* mdbP, const MdbColumn& columnP, const MdbField& fieldP)
{
    // A yes/no column keeps its value where other columns keep their null flag.
    if (columnP.col_type == MDB_BOOL) {
        return DbValue(fieldP.is_null ? 0 : 1);
    }
    // Written so that no sum can overflow: both come from the file.
    if (fieldP.is_null || fieldP.start < 0 || fieldP.siz < 0 || fieldP.start > MDB_PGSIZE ||
        fieldP.siz > MDB_PGSIZE - fieldP.start) {
        return DbValue();
    }
    const unsigned char* bytes = mdbP->pg_buf + fieldP.start;
    const auto fits = [&fieldP](std::size_t sizeP) { return static_cast<std::size_t>(fieldP.siz) >= sizeP; };
    switch (columnP.col_type) {
    case MDB_BYTE:
        return fits(1) ? DbValue(int{bytes[0]}) : DbValue();
    case MDB_INT:
        return fits(2) ? DbValue(int{readLittleEndian<std::int16_t>(bytes)}) : DbValue();
    case MDB_LONGINT:
        return fits(4) ? DbValue(int{readLittleEndian<std::int32_t>(bytes)}) : DbValue();
    case MDB_FLOAT:
        return fits(4) ? DbValue(double{readLittleEndian<float>(bytes)}) : DbValue();
    case MDB_DOUBLE:
        return fits(8) ? DbValue(readLittleEndian<double>(bytes)) : DbValue();
    case MDB_MONEY:
        // Ten-thousandths of the currency unit.
        return fits(8) ? DbValue(static_cast<double>(readLittleEndian<std::int64_t>(bytes)) / 10000.0)
                       : DbValue();
    case MDB_DATETIME:
        return fits(8) ? DbValue(toDateTime(readLittleEndian<double>(bytes))) : DbValue();
    case MDB_NUMERIC: {
        if (!fits(NUMERIC_SIZE)) {
            return DbValue();
        }
        const DbValue digits(
            takeString(mdb_numeric_to_string(mdbP, fieldP.start, columnP.col_scale, columnP.col_prec)));
        return DbValue(digits.asDouble());
    }
    case MDB_TEXT:
    case MDB_MEMO:
        return DbValue(
            takeString(mdb_col_to_string(mdbP, mdbP->pg_buf, fieldP.start, columnP.col_type, fieldP.siz)));
    default:
        return DbValue();
    }
}

} // namespace

MdbDatabase::MdbDatabase(const std::string& pathP)
{
    // Such a name is no file a user picked; it would also garble every log line that names it.
    if (hasControlCharacters(pathP)) {
        throw DatabaseError("The database path holds control characters");
    }
    // libmdb says nothing of why it could not open a file: a file the user may not read is told apart
    // from a missing one and from one that is no database first.
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(pathP, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        throw DatabaseError("Can not open " + pathP + ": " + error.message());
    }
    if (!regular) {
        throw DatabaseError("No database file " + pathP);
    }
    const int descriptor = ::open(pathP.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        throw DatabaseError("Can not open " + pathP + ": " + std::strerror(errno));
    }
    ::close(descriptor);
    MdbHandle* mdb = mdb_open(pathP.c_str(), MDB_NOFLAGS);
    if (mdb == nullptr) {
        throw DatabaseError("Can not open " + pathP + " as a Jet database");
    }
    m_handle = std::make_shared<Handle>(mdb);
    // Reading the catalog walks the catalog's own table, whose definition the engine keeps at page 2.
    MdbCatalogEntry catalog{};
    catalog.mdb = mdb;
    catalog.object_type = MDB_TABLE;
    catalog.table_pg = CATALOG_PAGE;
    std::snprintf(catalog.object_name, sizeof catalog.object_name, "%s", CATALOG_TABLE);
    mdb_free_tabledef(readDefinition(catalog));
    if (mdb_read_catalog(mdb, MDB_TABLE) == nullptr) {
        throw DatabaseError("Can not read the table list of " + pathP);
    }
}

MdbDatabase::~MdbDatabase() = default;

std::vector<std::string> MdbDatabase::getTableNames() const
{
    std::vector<std::string> names;
    MdbHandle* mdb = m_handle->mdb;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        const auto* entry = static_cast<const MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE) {
            names.emplace_back(entry->object_name);
        }
    }
    return names;
}

std::unique_ptr<MdbDatabase::Table> MdbDatabase::openTable(const std::string& nameP)
{
    MdbHandle* mdb = m_handle->mdb;
    MdbCatalogEntry* found = nullptr;
    for (unsigned int i = 0; i < mdb->num_catalog && found == nullptr; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && strcasecmp(entry->object_name, nameP.c_str()) == 0) {
            found = entry;
        }
    }
    if (found == nullptr) {
        throw DatabaseError("No table " + nameP);
    }
    MdbTableDef* table = readDefinition(*found);
    auto definition = std::make_unique<Table::Definition>(table);
    if (mdb_read_columns(table) == nullptr || table->num_cols > MDB_MAX_COLS) {
        throw DatabaseError("Can not read the columns of table " + nameP);
    }
    auto result = std::unique_ptr<Table>(new Table(m_handle, std::move(definition)));
    mdb_rewind_table(table);
    return result;
}

MdbDatabase::Table::Table(std::shared_ptr<Handle> handleP, std::unique_ptr<Definition> definitionP)
    : m_handle(std::move(handleP)), m_definition(std::move(definitionP))
{
    const MdbTableDef* table = m_definition->table;
    std::size_t listed = 0;
    for (unsigned int i = 0; i < table->num_cols; ++i) {
        const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, i));
        m_columns.push_back(ITableSource::Column{column->name, typeOf(column->col_type)});
        listed = std::max(listed, static_cast<std::size_t>(std::max(column->col_num, 0)) + 1);
    }
    m_rowColumns = rowColumnBound(m_handle->mdb, *table, listed);
}

MdbDatabase::Table::~Table() = default;

bool MdbDatabase::Table::fetch(std::vector<DbValue>& rowP)
{
    MdbTableDef* table = m_definition->table;
    MdbHandle* mdb = m_handle->mdb;
    // libmdb's own walk (mdb_fetch_row) passes over a row it cannot read as it passes over a deleted
    // one, so a damaged row would go missing unnoticed: the rows are walked here, each read by libmdb,
    // and a row that is neither deleted nor moved but cannot be read fails the read.
    int start = 0;
    size_t size = 0;
    for (;;) {
        if (m_atEnd || table->num_rows == 0) {
            m_atEnd = true;
            return false;
        }
        if (!m_onPage) {
            if (mdb_read_next_dpg(table) == 0) {
                m_atEnd = true;
                return false;
            }
            m_onPage = true;
            table->cur_row = 0;
        }
        const unsigned int rows = readLittleEndian<std::uint16_t>(mdb->pg_buf + mdb->fmt->row_count_offset);
        if (table->cur_row >= rows) {
            m_onPage = false;
            continue;
        }
        // libmdb finds no row past the 1000th, whose place in the list of offsets is well inside the page.
        const unsigned int row = table->cur_row++;
        if (mdb_read_row(table, row)) {
            // The row just read is still in the page buffer; cracking it again, where libmdb read it,
            // gives every field with its null flag, which libmdb's own bound values do not keep apart
            // from empty texts.
            if (mdb_find_row(mdb, static_cast<int>(row), &start, &size) != 0) {
                throw DatabaseError(std::string("Can not read a row of table ") + table->name);
            }
            start &= ROW_OFFSET;
            if (!isOnPage(*mdb, start, size)) {
                throw DatabaseError(std::string("Can not read a row of table ") + table->name);
            }
            break;
        }
        if (mdb_find_row(mdb, static_cast<int>(row), &start, &size) != 0 ||
            (start & (DELETED_ROW | MOVED_ROW)) == 0) {
            throw DatabaseError(std::string("Can not read a row of table ") + table->name);
        }
    }
    MdbField fields[MDB_MAX_COLS];
    // libmdb answers with the column count the row stores, which may be anything up to 65535, but fills
    // only a field per column of the table (at most MDB_MAX_COLS, checked when the table was opened).
    const int stored = mdb_crack_row(table, start, size, fields);
    if (stored <= 0) {
        throw DatabaseError(std::string("Can not read a row of table ") + table->name);
    }
    // A row stores the columns its table had when it was written: fewer for columns added since, never
    // more than the table's definition counts (deleted columns included). Read by a count it does not
    // have, its null mask and offsets are other bytes, and its values nulls or garbage.
    if (static_cast<std::size_t>(stored) > m_rowColumns) {
        throw DatabaseError(std::string("A row of table ") + table->name + " claims " +
                            std::to_string(stored) + " columns of " + std::to_string(m_rowColumns));
    }
    const std::size_t count = std::min(static_cast<std::size_t>(stored), m_columns.size());
    rowP.assign(m_columns.size(), DbValue());
    for (std::size_t i = 0; i < count; ++i) {
        const int index = fields[i].colnum;
        if (index < 0 || static_cast<std::size_t>(index) >= m_columns.size()) {
            continue;
        }
        const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, index));
        rowP[static_cast<std::size_t>(index)] = readField(mdb, *column, fields[i]);
    }
    return true;
}

MdbTableSource::MdbTableSource(const std::string& pathP, [[maybe_unused]] const std::string& passwordP)
    : m_database(pathP)
{}

std::vector<ITableSource::Column> MdbTableSource::getColumns(const std::string& tableP)
{
    return m_database.openTable(tableP)->getColumns();
}

void MdbTableSource::readRows(const std::string& tableP, const std::vector<std::string>& columnsP,
                              const RowVisitor& visitorP)
{
    const std::unique_ptr<MdbDatabase::Table> table = m_database.openTable(tableP);
    std::vector<std::string> names;
    for (const ITableSource::Column& column : table->getColumns()) {
        names.push_back(column.name);
    }
    std::vector<std::size_t> indexes;
    for (const std::string& column : columnsP) {
        indexes.push_back(findName(names, column, "column"));
    }
    std::vector<DbValue> row;
    std::vector<DbValue> values(indexes.size());
    while (table->fetch(row)) {
        for (std::size_t i = 0; i < indexes.size(); ++i) {
            values[i] = row[indexes[i]];
        }
        visitorP(values);
    }
}

} // namespace Halvex::Diving
