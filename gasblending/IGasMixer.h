#pragma once

namespace Halvex::Diving {

// The answer of a partial-pressure blend: bleed the cylinder down to the drop pressure, add the pure
// oxygen and helium, then top up. Pressures are in the unit the blend was computed in.
class IGasMixer
{
public:
    virtual double getO2Addition() const = 0;
    virtual double getHeAddition() const = 0;
    virtual double getTopupAddition() const = 0;
    // Oxygen and helium in whole percent of all gas added after the drop.
    virtual int getAddedO2() const = 0;
    virtual int getAddedHe() const = 0;
    virtual double getDropPressure() const = 0;

protected:
    ~IGasMixer() = default;
};

} // namespace Halvex::Diving
