/*
 * Passes each request for a gas's model on to one implementation object, which is made with the
 * manager and holds the models and the logic behind them. A getter picks the set of models for the
 * index and returns a reference to one member of it, so callers read, edit and observe the very
 * model that the implementation works with. The index is checked in models().
 */
#include "facades/AdjusterManager.h"

#include "facades/AdjusterManagerImp.h"

namespace Halvex::Diving {

AdjusterManager::AdjusterManager(DivePlanSerie& serieP, IFathomixSettings& settingsP,
                                 DepthSampleContainer& samplesP)
    : m_imp(std::make_unique<AdjusterManagerImp>(serieP, settingsP, samplesP))
{}

// Defaulted here and not in the header, because unique_ptr can destroy AdjusterManagerImp only
// where its full type is known.
AdjusterManager::~AdjusterManager() = default;

// The reference points into the implementation, so it must not be used once the manager is gone.
ModelToolkit::IValueModel<int>& AdjusterManager::getTankLevel(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).tankLevel;
}

ModelToolkit::IValueModel<int>& AdjusterManager::getGasType(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).gasType;
}

ModelToolkit::IValueModel<int>& AdjusterManager::getState(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).state;
}

ModelToolkit::IValueModel<double>& AdjusterManager::getCylinderSize(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).cylinderSize;
}

ModelToolkit::IValueModel<int>& AdjusterManager::getOxygen(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).oxygen;
}

ModelToolkit::IValueModel<int>& AdjusterManager::getHelium(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).helium;
}

ModelToolkit::IValueModel<double>& AdjusterManager::getEnd(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).end;
}

ModelToolkit::IValueModel<double>& AdjusterManager::getMaxDepth(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).maxDepth;
}

ModelToolkit::IValueModel<double>& AdjusterManager::getPpo2Limit(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).ppo2Limit;
}

// Worked out from the gas and its limit: a value set through this reference does not reach the
// plan and is replaced at the next update.
ModelToolkit::IValueModel<double>& AdjusterManager::getMod(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).mod;
}

ModelToolkit::IValueModel<double>& AdjusterManager::getGasVolume(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).gasVolume;
}

ModelToolkit::IValueModel<int>& AdjusterManager::getCylinderPressure(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).cylinderPressure;
}

// The selection is a position in the settings' list of templates.
ModelToolkit::ISelectionModel& AdjusterManager::getCylinder(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).cylinder;
}

ModelToolkit::IValueModel<double>& AdjusterManager::getGasUsed(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).gasUsed;
}

ModelToolkit::IValueModel<bool>& AdjusterManager::getPressureLow(unsigned int mixtureP)
{
    return m_imp->models(mixtureP).pressureLow;
}

} // namespace Halvex::Diving
