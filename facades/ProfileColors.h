#pragma once

#include <string>

namespace Halvex::Diving {

// The program-wide text and colour of a profile event code (0 plain point .. 12 ICD alarm), and the
// colour of each of a plan's eight mixtures. Colours are 0x00BBGGRR. Shared by the profile table, the
// chart and the slate so an event reads and looks the same everywhere.

// The event's text in the current language; codes outside 0..12 give the empty text. The texts are
// loaded on the first call and live until the program ends.
const std::string& eventName(int codeP);
// Red, orange or white; white for every code outside 0..12.
int eventColor(int codeP);
// The colour of mixture index 0..7; an index outside that range takes the colour of index 0.
int mixtureColor(int indexP);

} // namespace Halvex::Diving
