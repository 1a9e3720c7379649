#pragma once

// A lean, independent implementation of the planner's decompression model and per-second simulation,
// for the benchmarks only: the yardstick of what one planned part and one ascent cost when written
// plainly. Nine compartments of nitrogen and helium with their exponentials cached per half-time and
// step length, the oxygen doses, the ascent with deep stops, the last stop and the 180 s stop, gas
// switches on the way up, and a full copy of the model kept for every simulated second. First dives
// only (no surface interval, so the bubble factors stay 1), at sea level.

#include <cstdint>
#include <vector>

namespace Halvex::Bench::Lean {

constexpr int COMPARTMENTS = 9;

struct Gas
{
    int oxygen; // percent
    int helium; // percent
};

struct Settings
{
    int conservatism = 2;     // 0 to 4
    double descentRate = 0.2; // m/s
    double lastStop = 3.0;    // m
    double maxPPO2Deco = 1.6; // bar
    int gasSwitchStop = 60;   // s
};

// A corner of the planned part: reach the depth on the gas, stay until the time.
struct Level
{
    std::uint32_t time;
    double depth;
    Gas gas;
};

struct Compartment
{
    double nitrogen = 0;
    double helium = 0;
    double mValue = 0;
    double slope = 0;
    int noDeco = 0;
    bool outOfBounds = false;
};

struct Ascent
{
    double depth = 0;
    double maxDepth = 0;
    int stop180 = 180;
    double deepStopDepth = 0;
    int deepStopLeft = 0;
    int deepStops = 0;
    double deepStopLimit = 1000;
    bool atDeepStop = false;
};

// The whole model at the end of one second.
struct Model
{
    Compartment compartments[COMPARTMENTS];
    double cns = 0;
    double otu = 0;
    Gas gas{21, 0};
    Gas reference{21, 0};
    bool referenceChanged = true;
    double depth = 0;
    double ceiling = 0;
    int noDeco = 0;
    bool outOfBounds = false;
    Ascent ascent;
};

struct Event
{
    int code; // 3 deco, 5 out of bounds, 6 deep stop
    std::uint32_t second;
};

struct Dive
{
    std::vector<Model> planned; // one per second
    std::vector<Model> ascent;
    std::vector<double> depths; // planned part, then ascent
    std::vector<Event> events;
    std::vector<std::uint32_t> switches; // seconds of the gas changes on the way up
};

// The planned part through the levels, then the ascent to the surface with the deco gases, into a dive
// whose lists are emptied first and keep their storage from run to run.
void simulate(const Settings& settingsP, const std::vector<Level>& levelsP, const std::vector<Gas>& decoP,
              Dive& diveP);

} // namespace Halvex::Bench::Lean
