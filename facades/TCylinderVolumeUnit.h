#pragma once

#include "toolkit/IUnit.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/StringConversion.h"

#include <cstdint>

namespace Halvex::Diving {

// The size of a cylinder: litres of water volume (selection 0), or, for any other selection, cubic feet
// of the free gas the cylinder holds at its fill pressure. Base unit: the cubic metre of water volume.
// The pressure model (hPa) is read on every conversion, so one unit follows later fill changes; it must
// outlive the unit. A pressure of 0 counts as 1 bar.
template <class M = SwToolkit::NullType>
class TCylinderVolumeUnit : public ModelToolkit::IUnit
{
public:
    TCylinderVolumeUnit(std::int32_t selectionP, ModelToolkit::IValueModel<int>* pressureP)
        : selection(selectionP), m_pressure(pressureP)
    {}

    int getSelection() const override { return selection; }
    // Taken as it is: no range check, no event.
    void setSelection(int indexP) override { selection = indexP; }
    int getCount() const override { return 2; }
    unsigned int getText(int indexP, char* bufferP, unsigned int sizeP) const override
    {
        return ModelToolkit::copyString(bufferP, sizeP, indexP == 0 ? "l" : "cu ft");
    }

    double fromBase(double valueP) const override
    {
        if (selection == 0) {
            return valueP * 1000;
        }
        return CUBIC_FEET_PER_CUBIC_METRE * valueP * fillFactor();
    }

    double toBase(double valueP) const override
    {
        if (selection == 0) {
            return valueP * 0.001;
        }
        return (valueP / fillFactor()) * CUBIC_METRES_PER_CUBIC_FOOT;
    }

    std::int32_t selection;

private:
    static constexpr double CUBIC_FEET_PER_CUBIC_METRE = 35.314666711511585;
    static constexpr double CUBIC_METRES_PER_CUBIC_FOOT = 0.0283168466;

    // The fill pressure in bar, the factor between water volume and free gas.
    double fillFactor() const
    {
        const int pressure = m_pressure->getValue();
        return pressure != 0 ? 0.001 * pressure : 1.0;
    }

    ModelToolkit::IValueModel<int>* m_pressure;
};

using CylinderVolumeUnit = TCylinderVolumeUnit<SwToolkit::NullType>;

} // namespace Halvex::Diving
