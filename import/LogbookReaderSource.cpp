#include "import/LogbookReaderSource.h"

#include "import/LogbookFrames.h"

#include <cstdint>
#include <sys/stat.h>
#include <utility>

namespace Halvex::Diving {

namespace {

// What the reader can write of a file of that size: no more rows than its pages have room for, each of
// them a 2-byte entry in its page's row list and at least a column count and a byte of null mask in the
// page (the count takes 2 bytes in a Jet 4 file, 1 in a Jet 3 file, which libmdb reads as well); each
// row as a frame of its values, and every text of it from the file's bytes, at most 3 bytes of UTF-8
// for each; and the end frame.
struct Capacity
{
    Capacity(std::uint64_t fileBytesP, std::size_t valuesP)
        : rows(fileBytesP / MIN_ROW_BYTES), bytes(rows * (FRAME_BYTES + valuesP * VALUE_BYTES) +
                                                  3 * fileBytesP + LogbookFrames::Parser::MAX_FRAME)
    {}

    static constexpr std::uint64_t MIN_ROW_BYTES = 4;
    static constexpr std::uint64_t FRAME_BYTES = 7; // kind, length, count of values
    static constexpr std::uint64_t VALUE_BYTES = 9; // type and a number, or type and a text's length

    std::uint64_t rows;
    std::uint64_t bytes;
};

std::uint64_t fileSize(const std::string& pathP)
{
    struct stat status;
    return stat(pathP.c_str(), &status) == 0 && status.st_size > 0
               ? static_cast<std::uint64_t>(status.st_size)
               : 0;
}

} // namespace

LogbookReaderSource::LogbookReaderSource(std::string readerP, std::string databaseP,
                                         ReaderProcess::Clock::time_point deadlineP, ReaderProcess::Now nowP)
    : m_reader(std::move(readerP)), m_database(std::move(databaseP)), m_deadline(deadlineP),
      m_now(std::move(nowP))
{}

std::vector<ITableSource::Column> LogbookReaderSource::getColumns(const std::string& tableP)
{
    std::vector<Column> columns;
    run({"columns", m_database, tableP}, 2, [&columns](const std::vector<DbValue>& rowP) {
        const std::int64_t type = rowP[1].asInteger();
        if (rowP[0].getType() != DbValue::TEXT || rowP[1].getType() != DbValue::INTEGER ||
            type < DbValue::NULL_VALUE || type > DbValue::DATE_TIME) {
            throw DatabaseError("The logbook reader's output is malformed: a column of no known type");
        }
        columns.push_back(Column{rowP[0].asText(), static_cast<DbValue::Type>(type)});
    });
    return columns;
}

void LogbookReaderSource::readRows(const std::string& tableP, const std::vector<std::string>& columnsP,
                                   const RowVisitor& visitorP)
{
    std::vector<std::string> arguments{"rows", m_database, tableP};
    arguments.insert(arguments.end(), columnsP.begin(), columnsP.end());
    run(arguments, columnsP.size(), visitorP);
}

void LogbookReaderSource::run(std::vector<std::string> argumentsP, std::size_t valuesP,
                              const RowVisitor& visitorP)
{
    argumentsP.insert(argumentsP.begin(), m_reader);
    // What the reader writes is kept until the read ends, so it must not write more than the file
    // holds; the file may grow while it is read (the logbook program logs a dive), so a reader that
    // seems to write too much is measured against the file as it is then.
    std::uint64_t size = fileSize(m_database);
    Capacity capacity(size, valuesP);
    const auto withinCapacity = [&](std::uint64_t rowsP, std::uint64_t bytesP) {
        if ((rowsP > capacity.rows || bytesP > capacity.bytes) && fileSize(m_database) > size) {
            size = fileSize(m_database);
            capacity = Capacity(size, valuesP);
        }
        if (rowsP > capacity.rows || bytesP > capacity.bytes) {
            throw DatabaseError("The logbook reader wrote more than the logbook " + m_database + " holds");
        }
    };
    std::uint64_t rows = 0;
    std::uint64_t bytes = 0;
    const RowVisitor counted = [&](const std::vector<DbValue>& rowP) {
        withinCapacity(++rows, bytes);
        visitorP(rowP);
    };
    ReaderProcess reader(argumentsP, m_deadline, m_now);
    LogbookFrames::Parser parser(valuesP);
    char buffer[65536];
    while (const std::size_t count = reader.read(buffer, sizeof buffer)) {
        bytes += count;
        withinCapacity(rows, bytes);
        parser.feed(buffer, count, counted);
    }
    // A reader that crashed says so rather than that its output was cut short.
    reader.waitForSuccess();
    parser.finish();
}

} // namespace Halvex::Diving
