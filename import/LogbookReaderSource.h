#pragma once

#include "import/ITableSource.h"
#include "import/ReaderProcess.h"

#include <string>
#include <vector>

namespace Halvex::Diving {

// The tables of a logbook file as the logbook reader program reads them, each read in a process of its
// own: libmdb does not survive every damaged file, and a file that crashes it, or a reader that hangs,
// must cost the read and never the planner. The reader's output is checked frame by frame before a row
// is used (LogbookFrames), and no more rows and bytes are taken than a file of the database's size can
// hold. All reads of one source end by one deadline, on the steady clock unless a test gives its own.
//
// The reader is started as "<reader> rows <database> <table> <column>..." or "<reader> columns <database>
// <table>". The database password never leaves the planner: libmdb reads Jet files without it.
class LogbookReaderSource : public ITableSource
{
public:
    LogbookReaderSource(std::string readerP, std::string databaseP,
                        ReaderProcess::Clock::time_point deadlineP,
                        ReaderProcess::Now nowP = ReaderProcess::clockNow);

    // Throw DatabaseError with the reader's reason, or saying that the reader failed, ran out of time or
    // wrote what it must not or more than the file holds.
    std::vector<Column> getColumns(const std::string& tableP) override;
    void readRows(const std::string& tableP, const std::vector<std::string>& columnsP,
                  const RowVisitor& visitorP) override;

private:
    // Runs the reader with the arguments for rows of that many values.
    void run(std::vector<std::string> argumentsP, std::size_t valuesP, const RowVisitor& visitorP);

    std::string m_reader;
    std::string m_database;
    ReaderProcess::Clock::time_point m_deadline;
    ReaderProcess::Now m_now;
};

} // namespace Halvex::Diving
