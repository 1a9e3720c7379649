#pragma once

#include "import/DbValue.h"
#include "import/ITableSource.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Halvex::Diving {

// How the logbook reader process hands the rows of one table to the planner: a stream of frames, each
// a kind byte, the length of what follows (32 bits) and that many bytes; numbers are little-endian.
//   'R' a row: the count of values (16 bits), then the asked columns' values in the asked order, each
//       a type byte (a DbValue::Type) and its bytes: none for null, 8 for a whole number, a double or a
//       date (seconds), a 32-bit length and UTF-8 for a text;
//   'E' the end, last of all: 0 when the rows were read, else 1 and why not as a text.
// The planner trusts none of it: every size, count, type and text is checked before a row is used.
namespace LogbookFrames {

// A row frame. Texts that are no valid UTF-8 (libmdb passes on what the file holds) have each stray byte
// replaced by U+FFFD.
std::string row(const std::vector<DbValue>& valuesP);
// The end frame; an empty failure says the rows were read.
std::string end(const std::string& failureP);

// The reader's side: the asked columns of the table as row frames, then the end frame, handed to the
// sink as they are made. A failure, in opening the source or in reading, ends the stream with its text.
// Returns whether the rows were read.
bool writeRows(const std::function<std::unique_ptr<ITableSource>()>& openP, const std::string& tableP,
               const std::vector<std::string>& columnsP,
               const std::function<void(const std::string&)>& sinkP);
// The same for the table's columns: a row per column, its name and its DbValue::Type.
bool writeColumns(const std::function<std::unique_ptr<ITableSource>()>& openP, const std::string& tableP,
                  const std::function<void(const std::string&)>& sinkP);

// The planner's side: takes the stream in pieces as they arrive and hands each row, once checked, to
// the visitor.
class Parser
{
public:
    // Frames larger than this are refused; a row of a Jet page never comes near it.
    static constexpr std::size_t MAX_FRAME = 1 << 20;

    // Rows of that many values are expected.
    explicit Parser(std::size_t columnsP);

    // Throws DatabaseError, saying what is wrong, at the first frame that breaks the rules above, at any
    // byte after the end frame, and with the reader's text at an end frame that says it failed.
    void feed(const char* bytesP, std::size_t sizeP, const ITableSource::RowVisitor& visitorP);
    // At the end of the stream: throws DatabaseError unless the end frame came.
    void finish() const;

private:
    void parse(char kindP, const std::string& payloadP, const ITableSource::RowVisitor& visitorP);

    std::size_t m_columns;
    std::string m_pending;
    bool m_ended = false;
};

} // namespace LogbookFrames

} // namespace Halvex::Diving
