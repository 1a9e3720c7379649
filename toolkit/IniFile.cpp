/*
 * Loads the whole file once in the constructor, line by line through parseLine, into a vector of
 * sections that keeps file order. Lookups then scan this memory and never touch the file. The
 * destructor calls saveChanges, which returns at once while m_modified is false and otherwise
 * rewrites the file from the sections, so a line parseLine dropped would not be written back.
 */
#include "toolkit/IniFile.h"

#include "toolkit/CFile.h"
#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"

namespace Halvex::SwToolkit {

IniFile::IniFile(const std::string& nameP) : m_name(nameP)
{
    CFile file(m_name, "r");
    if (!file.isOpen()) {
        if (!VERIFY(!CFile::exists(m_name.c_str()))) {
            DebugTrace() << "Can not open existing " << m_name << " for reading\n";
        }
        return;
    }
    for (std::string line; file.readLine(line);) {
        parseLine(line);
    }
}

IniFile::~IniFile()
{
    VERIFY(saveChanges());
}

void IniFile::parseLine(const std::string& lineP)
{
    // "[]" and an unclosed "[" open no section; key lines after them go on into the section
    // before.
    if (!lineP.empty() && lineP[0] == '[') {
        const std::size_t close = lineP.find(']');
        if (close != std::string::npos && close > 1) {
            m_sections.push_back(Section{lineP.substr(1, close - 1), {}});
        }
        return;
    }
    const std::size_t equals = lineP.find('=');
    if (lineP.empty() || m_sections.empty() || equals == std::string::npos) {
        return;
    }
    const std::size_t keyStart = lineP.find_first_not_of(' ');
    // For a leading "=" the limit equals - 1 would wrap, so 0 is used and the next test drops the
    // line.
    const std::size_t keyEnd = lineP.find_last_not_of(' ', equals == 0 ? 0 : equals - 1);
    if (keyStart >= equals || keyEnd == std::string::npos || keyEnd < keyStart) {
        return;
    }
    // For " depth = 30" equals is 7: keyStart 1 and keyEnd 5 give "depth", the value starts at 9.
    // Blanks after the value stay in it.
    const std::size_t valueStart = lineP.find_first_not_of(' ', equals + 1);
    m_sections.back().keys.push_back(
        KeyValue{lineP.substr(keyStart, keyEnd - keyStart + 1),
                 valueStart == std::string::npos ? std::string() : lineP.substr(valueStart)});
}

bool IniFile::getValue(std::string& valueP, const std::string& sectionP, const std::string& keyP) const
{
    for (const Section& section : m_sections) {
        if (section.name != sectionP) {
            continue;
        }
        for (const KeyValue& pair : section.keys) {
            if (pair.key == keyP) {
                valueP = pair.value;
                return true;
            }
        }
        return false;
    }
    return false;
}

bool IniFile::saveChanges()
{
    if (!m_modified) {
        return true;
    }
    CFile file(m_name, "w");
    if (!VERIFY(file.isOpen())) {
        DebugTrace() << "Can not open " << m_name << " for writing\n";
        return false;
    }
    for (const Section& section : m_sections) {
        file.write("[" + section.name + "]\n");
        for (const KeyValue& pair : section.keys) {
            file.write(pair.key + "=" + pair.value + "\n");
        }
    }
    return true;
}

} // namespace Halvex::SwToolkit
