/*
 * Declares the class that gives the gas-plan page one model per gas and property, with the whole
 * implementation behind a single pointer. Callers keep the returned references and observe or edit
 * through them, so the facade must outlive their use.
 */
#pragma once

#include "facades/IAdjusterFacade.h"

#include <memory>

namespace Halvex::Diving {

// Forward declarations suffice because the header uses these types just in references and in the
// unique_ptr; users of the header need not be rebuilt when the implementation class changes.
class AdjusterFacadeImp;
class AdjusterManager;
class IDiveUnitManager;

// The gas-plan page's facade (see IAdjusterFacade) over the adjuster manager's models. Main thread only;
// everything passed in outlives it.
class AdjusterFacade : public IAdjusterFacade
{
public:
    // Both arguments are taken by reference and ownership stays with the caller.
    AdjusterFacade(AdjusterManager& managerP, IDiveUnitManager& unitsP);
    // Declared here but defined in the source file, where the type behind m_imp is complete.
    ~AdjusterFacade() override;

    // Gas indexes count from 0 here and in the getters below, while the captions count from 1.
    ModelToolkit::ITextModel& getCaption(unsigned int mixtureP) override;
    ModelToolkit::IValueModel<int>& getGaugeColor(unsigned int mixtureP) override;
    ModelToolkit::ISelectionModel& getCylinder(unsigned int mixtureP) override;
    ModelToolkit::ISelectionModel& getGasType(unsigned int mixtureP) override;
    ModelToolkit::ISelectionModel& getState(unsigned int mixtureP) override;
    ModelToolkit::ISelectionModel& getCylinderSize(unsigned int mixtureP) override;
    ModelToolkit::ITextModel& getVolumeUnitText(unsigned int mixtureP) override;
    ModelToolkit::ISelectionModel& getCylinderPressure(unsigned int mixtureP) override;
    ModelToolkit::ITextModel& getPressureUnitText(unsigned int mixtureP) override;
    ModelToolkit::ITextModel& getGasVolume(unsigned int mixtureP) override;
    ModelToolkit::ITextModel& getMod(unsigned int mixtureP) override;
    ModelToolkit::ITextModel& getEnd(unsigned int mixtureP) override;
    ModelToolkit::ITextModel& getGasConsumption(unsigned int mixtureP) override;
    ModelToolkit::IValueModel<int>& getGasConsumptionColor(unsigned int mixtureP) override;
    ModelToolkit::ISelectionModel& getOxygen(unsigned int mixtureP) override;
    ModelToolkit::ISelectionModel& getHelium(unsigned int mixtureP) override;
    ModelToolkit::ISelectionModel& getTankLevel(unsigned int mixtureP) override;
    ModelToolkit::IValueModel<bool>& getEnabled(unsigned int mixtureP) override;

private:
    std::unique_ptr<AdjusterFacadeImp> m_imp;
};

} // namespace Halvex::Diving
