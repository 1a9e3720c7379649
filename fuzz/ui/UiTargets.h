#pragma once

#include "fuzz/FuzzTargets.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The fuzz entry points of the readers of outside input that live in the user interface.
namespace Halvex::Fuzz {

// A language module. One that reads, written out again line by line, reads to the same texts; one
// that is refused says why.
int languageModule(const std::uint8_t* dataP, std::size_t sizeP);
// A rich-text file for the disclaimer. The HTML the disclaimer box shows holds the same text as the
// plain text of the document.
int richText(const std::uint8_t* dataP, std::size_t sizeP);

const std::vector<NamedTarget>& uiTargets();

} // namespace Halvex::Fuzz
