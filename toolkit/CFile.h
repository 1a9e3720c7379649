#pragma once

#include "toolkit/NoCopy.h"

#include <cstdio>
#include <string>

namespace Halvex::SwToolkit {

// A C stream that closes itself.
class CFile : private NoCopy
{
public:
    // A mode starting with "r" opens only a file that exists.
    CFile(const std::string& nameP, const char* modeP);
    ~CFile();

    static bool exists(const char* nameP);

    bool isOpen() const { return m_file != nullptr; }

    // Reads one line of any length without its line end; a carriage return before the newline
    // (files written on Windows) goes too. False only at the end of the file with nothing read.
    bool readLine(std::string& lineP);

    bool write(const std::string& textP);

private:
    std::FILE* m_file = nullptr;
};

} // namespace Halvex::SwToolkit
