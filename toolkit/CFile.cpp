/*
 * Wraps a stdio stream that is opened by the constructor and closed by the destructor. A failed
 * opening leaves the stream null, and reading and writing then return false.
 */
#include "toolkit/CFile.h"

#include <cstring>
#include <unistd.h>

namespace Halvex::SwToolkit {

CFile::CFile(const std::string& nameP, const char* modeP)
{
    if (modeP[0] != 'r' || exists(nameP.c_str())) {
        m_file = std::fopen(nameP.c_str(), modeP);
    }
}

CFile::~CFile()
{
    if (m_file) {
        std::fclose(m_file);
    }
}

bool CFile::exists(const char* nameP)
{
    return nameP && ::access(nameP, F_OK) == 0;
}

bool CFile::readLine(std::string& lineP)
{
    lineP.clear();
    if (!m_file) {
        return false;
    }
    char buffer[1024];
    bool newline = false;
    bool readAny = false;
    // Each round takes at most 1023 characters, so a line of 2500 is put together from three.
    while (!newline && std::fgets(buffer, sizeof buffer, m_file)) {
        readAny = true;
        std::size_t length = std::strlen(buffer);
        if (length > 0 && buffer[length - 1] == '\n') {
            newline = true;
            --length;
        }
        lineP.append(buffer, length);
    }
    // Checked on the joined line, because the carriage return and the newline can arrive in
    // different rounds.
    if (newline && !lineP.empty() && lineP.back() == '\r') {
        lineP.pop_back();
    }
    return readAny;
}

bool CFile::write(const std::string& textP)
{
    return m_file && std::fwrite(textP.data(), 1, textP.size(), m_file) == textP.size();
}

} // namespace Halvex::SwToolkit
