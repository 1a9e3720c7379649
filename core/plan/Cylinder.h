#pragma once

#include <string>

namespace Halvex::Diving {

// A cylinder of a planner gas, and a cylinder template of the settings.
struct Cylinder
{
    enum Type
    {
        TRAVEL = 0,
        BOTTOM = 1,
        DECO = 2
    };

    Cylinder() = default;
    Cylinder(std::string nameP, int defaultTypeP, double sizeP, int pressureP);

    void setSize(double sizeP) { size = sizeP; }
    void setPressure(int pressureP) { pressure = pressureP; }
    void setDefaultType(int defaultTypeP) { defaultType = defaultTypeP; }

    // All four fields, the size compared exactly.
    bool operator==(const Cylinder& otherP) const = default;

    std::string name;
    int defaultType = BOTTOM; // Type
    double size = 0.024;      // water volume, m3
    int pressure = 232000;    // fill pressure, hPa
};

} // namespace Halvex::Diving
