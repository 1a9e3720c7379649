#pragma once

#include "toolkit/ISelectionModel.h"
#include "toolkit/ITextModel.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"

namespace Halvex::Diving {

// What the gas-plan page binds to, per gas of the current plan (index 0..7): the editable values as
// pickers and lists in whole display units, the derived values as ready texts with their units, the
// caption of the gas's tile, the colour of the consumption text and whether the gas is on. A picked
// value goes into the plan at once. The facade never publishes its own event: views follow the models.
// An index beyond the eight gives models that belong to no gas.
class IAdjusterFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    // "Mix 1: Bottom 21: Primary", "Mix 2: Bottom 18/45: Primary", "Mix 4: Off".
    virtual ModelToolkit::ITextModel& getCaption(unsigned int mixtureP) = 0;
    // The gas's index, which the page maps to the gas's colour.
    virtual ModelToolkit::IValueModel<int>& getGaugeColor(unsigned int mixtureP) = 0;
    // The settings' cylinder templates; picking one puts that cylinder into the gas.
    virtual ModelToolkit::ISelectionModel& getCylinder(unsigned int mixtureP) = 0;
    // Travel, Bottom, Deco.
    virtual ModelToolkit::ISelectionModel& getGasType(unsigned int mixtureP) = 0;
    // Off, Primary, Secondary.
    virtual ModelToolkit::ISelectionModel& getState(unsigned int mixtureP) = 0;
    // Whole litres of water volume, or cubic feet of free gas at the fill pressure.
    virtual ModelToolkit::ISelectionModel& getCylinderSize(unsigned int mixtureP) = 0;
    // The same model for every gas.
    virtual ModelToolkit::ITextModel& getVolumeUnitText(unsigned int mixtureP) = 0;
    // Whole bar or psi.
    virtual ModelToolkit::ISelectionModel& getCylinderPressure(unsigned int mixtureP) = 0;
    // The same model for every gas.
    virtual ModelToolkit::ITextModel& getPressureUnitText(unsigned int mixtureP) = 0;
    virtual ModelToolkit::ITextModel& getGasVolume(unsigned int mixtureP) = 0;
    // "<MOD> <unit>/<ppO2 limit>".
    virtual ModelToolkit::ITextModel& getMod(unsigned int mixtureP) = 0;
    // "<END> <unit> @ <deepest use> <unit>", or "-" for a gas not breathed.
    virtual ModelToolkit::ITextModel& getEnd(unsigned int mixtureP) = 0;
    virtual ModelToolkit::ITextModel& getGasConsumption(unsigned int mixtureP) = 0;
    // 0x00BBGGRR: light red while the cylinder falls below its reserve, else black.
    virtual ModelToolkit::IValueModel<int>& getGasConsumptionColor(unsigned int mixtureP) = 0;
    // 8..99 %.
    virtual ModelToolkit::ISelectionModel& getOxygen(unsigned int mixtureP) = 0;
    // 0..92 %.
    virtual ModelToolkit::ISelectionModel& getHelium(unsigned int mixtureP) = 0;
    // 0..100 % of the cylinder's gas left at the selected second; for display only.
    virtual ModelToolkit::ISelectionModel& getTankLevel(unsigned int mixtureP) = 0;
    // True exactly while the gas is Primary.
    virtual ModelToolkit::IValueModel<bool>& getEnabled(unsigned int mixtureP) = 0;
};

} // namespace Halvex::Diving
