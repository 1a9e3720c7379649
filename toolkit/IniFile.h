#pragma once

#include "toolkit/NoCopy.h"

#include <string>
#include <vector>

namespace Halvex::SwToolkit {

// Reads an ini file ("[section]" lines and "key=value" lines) into memory and answers lookups.
// Names and keys are kept exactly as read and compared case-sensitively; a line before the first
// section, without "=" or with an empty key is ignored. There is no comment syntax.
class IniFile : private NoCopy
{
public:
    // A missing file gives an empty reader, silently; one that exists but cannot be read is logged.
    explicit IniFile(const std::string& nameP);

    // Writes the file back only when something was changed (nothing changes it so far).
    ~IniFile();

    // The value of the first key of that name in the first section of that name; false, with the
    // value left alone, when either is missing.
    bool getValue(std::string& valueP, const std::string& sectionP, const std::string& keyP) const;

    bool saveChanges();

private:
    struct KeyValue
    {
        std::string key;
        std::string value;
    };

    struct Section
    {
        std::string name;
        std::vector<KeyValue> keys;
    };

    void parseLine(const std::string& lineP);

    std::string m_name;
    bool m_modified = false;
    std::vector<Section> m_sections;
};

} // namespace Halvex::SwToolkit
