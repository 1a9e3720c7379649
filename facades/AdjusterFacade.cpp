/*
 * The facade hands out the models for one gas at a time and holds no logic of its own: the calls
 * go to AdjusterFacadeImp, which builds the models and keeps them in step with the manager. Most
 * getters pick a field of the entry that models() returns, and that function also deals with an
 * index out of range. The unit texts are shared by all the gases.
 */
#include "facades/AdjusterFacade.h"

#include "facades/AdjusterFacadeImp.h"

namespace Halvex::Diving {

AdjusterFacade::AdjusterFacade(AdjusterManager& managerP, IDiveUnitManager& unitsP)
    : m_imp(std::make_unique<AdjusterFacadeImp>(managerP, unitsP))
{}

// Defaulted here, where AdjusterFacadeImp is a complete type; in the header unique_ptr could not
// delete it.
AdjusterFacade::~AdjusterFacade() = default;

ModelToolkit::ITextModel& AdjusterFacade::getCaption(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).caption;
}

ModelToolkit::IValueModel<int>& AdjusterFacade::getGaugeColor(unsigned int mixtureP)
{
    // The value is the gas's index, not a colour, and it is set once during construction.
    return m_imp->models(mixtureP).mixtureIndex;
}

ModelToolkit::ISelectionModel& AdjusterFacade::getCylinder(unsigned int mixtureP)
{
    return m_imp->getCylinder(mixtureP);
}

ModelToolkit::ISelectionModel& AdjusterFacade::getGasType(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).gasTypes;
}

ModelToolkit::ISelectionModel& AdjusterFacade::getState(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).states;
}

ModelToolkit::ISelectionModel& AdjusterFacade::getCylinderSize(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).sizePicker;
}

// The index is ignored and not checked, since there is one volume unit for all the gases.
ModelToolkit::ITextModel& AdjusterFacade::getVolumeUnitText(unsigned int)
{
    return m_imp->getVolumeUnitText();
}

ModelToolkit::ISelectionModel& AdjusterFacade::getCylinderPressure(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).pressurePicker;
}

ModelToolkit::ITextModel& AdjusterFacade::getPressureUnitText(unsigned int)
{
    return m_imp->getPressureUnitText();
}

ModelToolkit::ITextModel& AdjusterFacade::getGasVolume(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).volume;
}

ModelToolkit::ITextModel& AdjusterFacade::getMod(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).mod;
}

ModelToolkit::ITextModel& AdjusterFacade::getEnd(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).end;
}

ModelToolkit::ITextModel& AdjusterFacade::getGasConsumption(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).consumption;
}

ModelToolkit::IValueModel<int>& AdjusterFacade::getGasConsumptionColor(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).consumptionColor;
}

ModelToolkit::ISelectionModel& AdjusterFacade::getOxygen(unsigned int mixtureP)
{
    // This picker is held by pointer, which is also filled for the fallback entry, so the
    // dereference holds for an index out of range too.
    return *m_imp->models(mixtureP).oxygen;
}

ModelToolkit::ISelectionModel& AdjusterFacade::getHelium(unsigned int mixtureP)
{
    return *m_imp->models(mixtureP).helium;
}

ModelToolkit::ISelectionModel& AdjusterFacade::getTankLevel(unsigned int mixtureP)
{
    return *m_imp->models(mixtureP).tankLevel;
}

ModelToolkit::IValueModel<bool>& AdjusterFacade::getEnabled(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).enabled;
}

} // namespace Halvex::Diving
