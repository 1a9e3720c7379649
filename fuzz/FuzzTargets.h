#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the fuzzers and the replay of their corpus feed to the readers of outside input: each takes
// the bytes of one file, reads them through the program's own entry point and checks what must hold
// for any file. A broken rule aborts with a message, as a crash would, so that the fuzzer keeps the
// input and the replay fails.
namespace Halvex::Fuzz {

using Target = int (*)(const std::uint8_t* dataP, std::size_t sizeP);

// A plan document opened by the file-save manager; one that opens is saved, opened and saved again,
// and both saved files must be the same.
int planDocument(const std::uint8_t* dataP, std::size_t sizeP);
// A settings file read when the settings are built; written back at their end, read and written
// again, it must stay the same.
int settingsFile(const std::uint8_t* dataP, std::size_t sizeP);
// A default-gas file; gases that load are saved, loaded and saved again to the same file.
int defaultGases(const std::uint8_t* dataP, std::size_t sizeP);
// An ini file (a language module) read and looked up.
int iniFile(const std::uint8_t* dataP, std::size_t sizeP);
// Any text for the XML loader: the nesting it counts before parsing must be the parser's own.
int xmlNesting(const std::uint8_t* dataP, std::size_t sizeP);
// A logbook file read as the planner reads it, the users of id 0 and each of their dives: libmdb and the
// reader's frames in one process. What the reader writes, the planner must take.
int jetLogbook(const std::uint8_t* dataP, std::size_t sizeP);

struct NamedTarget
{
    const char* name; // also the folder of its corpus and reproducers
    Target target;
};
const std::vector<NamedTarget>& targets();

} // namespace Halvex::Fuzz
