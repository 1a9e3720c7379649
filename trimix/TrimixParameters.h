#pragma once

// The fixed compartment parameters of the model, shared by the tissue set, which applies them, and
// the step-factor cache, which precomputes the exponentials of their half-times.

struct TrimixGasParameters
{
    double halfTimeOn;  // s, while the inspired pressure is at least the tension
    double halfTimeOff; // s, while it is below
    double m0;          // mbar, tolerated tension at the surface
    double slope;
    int boundFactor; // multiplier of the device range check
};

constexpr int TRIMIX_COMPARTMENTS = 9;

constexpr TrimixGasParameters TRIMIX_NITROGEN_PARAMETERS[TRIMIX_COMPARTMENTS] = {
    {150, 300, 3631, 2.4639, 4},    {300, 540, 2981, 2.1456, 8},      {600, 960, 2476, 1.8241, 8},
    {1200, 1680, 1994, 1.7158, 8},  {2400, 2880, 1633, 1.3418, 8},    {4800, 4800, 1416, 1.2303, 16},
    {7200, 7200, 1284, 1.1778, 16}, {14400, 14400, 1248, 1.1253, 32}, {28800, 28800, 1248, 1.1089, 32},
};

constexpr TrimixGasParameters TRIMIX_HELIUM_PARAMETERS[TRIMIX_COMPARTMENTS] = {
    {56, 112, 3631, 2.4639, 2},    {113, 203.4, 2981, 2.1456, 4},  {226, 361.6, 2476, 1.8241, 4},
    {453, 634.2, 1994, 1.7158, 4}, {905, 1086, 1633, 1.3418, 4},   {1811, 1811, 1599, 1.2434, 8},
    {2717, 2717, 1451, 1.1942, 8}, {5434, 5434, 1697, 1.1515, 16}, {10868, 10868, 2509, 1.1679, 16},
};
