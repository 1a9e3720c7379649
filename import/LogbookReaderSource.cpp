#include "import/LogbookReaderSource.h"

#include "import/LogbookFrames.h"

#include <utility>

namespace Halvex::Diving {

LogbookReaderSource::LogbookReaderSource(std::string readerP, std::string databaseP,
                                         ReaderProcess::Clock::time_point deadlineP)
    : m_reader(std::move(readerP)), m_database(std::move(databaseP)), m_deadline(deadlineP)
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
    ReaderProcess reader(argumentsP, m_deadline);
    LogbookFrames::Parser parser(valuesP);
    char buffer[65536];
    while (const std::size_t count = reader.read(buffer, sizeof buffer)) {
        parser.feed(buffer, count, visitorP);
    }
    // A reader that crashed says so rather than that its output was cut short.
    reader.waitForSuccess();
    parser.finish();
}

} // namespace Halvex::Diving
