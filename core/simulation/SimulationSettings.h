#pragma once

#include <cstdint>

namespace Halvex::Diving {

class IFathomixSettings;

// The settings the per-second simulation and the ascent-time calculation read, as plain values in the
// model's ranges. Built on the main thread and handed to the workers by value, so a worker never reads
// a settings model while the main thread may change it.
struct SimulationSettings
{
    unsigned char conservatism = 2;  // personal mode 0 to 4
    double altitude = 0.0;           // m: 0, 1500 or 3000
    double descentRate = 0.2;        // m/s
    double lastDecoStop = 3.0;       // m, 3 to 6
    double maxPPO2Deco = 1.6;        // bar: where the ascent switches to a deco gas
    std::int32_t gasSwitchStop = 60; // s spent at each gas switch

    // The settings object keeps its values in range; anything else (a cleared selection, a value set
    // past its limits) is logged and brought back, because the model ends the process on a value out
    // of range.
    static SimulationSettings read(IFathomixSettings& settingsP);

    bool operator==(const SimulationSettings& otherP) const = default;
};

} // namespace Halvex::Diving
