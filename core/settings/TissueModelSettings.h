#pragma once

namespace Halvex::Diving {

class IFathomixSettings;

// The two settings a tissue state is started with, as the model takes them. The settings object keeps
// its selections in range; one outside (a cleared selection) is logged and read as the default, since
// the model ends the process on a value out of its range.

// The conservatism level, 0 to 4, of the personal mode.
unsigned char conservatismLevel(IFathomixSettings& settingsP);
// The altitude in metres of the altitude mode: 0, 1500 or 3000.
double altitudeMeters(IFathomixSettings& settingsP);

} // namespace Halvex::Diving
