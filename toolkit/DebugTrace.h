#pragma once

#include <ostream>
#include <sstream>

namespace Halvex {

// Collects one trace entry by stream insertion and writes it to the error log when it goes out of
// scope, cut to 10,239 characters:  DebugTrace() << "Can not open " << name << "\n";
class DebugTrace
{
public:
    static constexpr std::size_t BUFFER_SIZE = 10240;

    DebugTrace() = default;
    ~DebugTrace();

    DebugTrace(const DebugTrace&) = delete;
    DebugTrace& operator=(const DebugTrace&) = delete;

    template <class T>
    std::ostream& operator<<(const T& valueP)
    {
        return m_stream << valueP;
    }

private:
    std::ostringstream m_stream;
};

} // namespace Halvex
