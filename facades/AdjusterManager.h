#pragma once

#include "toolkit/ISelectionModel.h"
#include "toolkit/IValueModel.h"

#include <memory>

namespace Halvex::Diving {

class AdjusterManagerImp;
class DepthSampleContainer;
class DivePlanSerie;
class IFathomixSettings;

// The current plan's eight gases as editable models, in internal units (m, m3, hPa, bar): the fields of
// each gas and its cylinder, what follows from them and the settings (ppO2 limit, MOD, free gas) and
// what the last simulation says of it (deepest use, END there, gas used, reserve broken, tank level at
// the selected second). An edit of an editable model (oxygen, helium, fill pressure, state, type,
// template choice, size) goes into the plan as a whole new gas; every model follows the plan.
//
// Main thread only. Everything passed in outlives the manager.
class AdjusterManager
{
public:
    AdjusterManager(DivePlanSerie& serieP, IFathomixSettings& settingsP, DepthSampleContainer& samplesP);
    ~AdjusterManager();

    AdjusterManager(const AdjusterManager&) = delete;
    AdjusterManager& operator=(const AdjusterManager&) = delete;

    // Each takes the gas's index 0..7; any other index gives a model of neutral values that belongs to
    // no gas, which nothing updates and nothing reads back.
    ModelToolkit::IValueModel<int>& getTankLevel(unsigned int mixtureP);
    ModelToolkit::IValueModel<int>& getGasType(unsigned int mixtureP);
    ModelToolkit::IValueModel<int>& getState(unsigned int mixtureP);
    ModelToolkit::IValueModel<double>& getCylinderSize(unsigned int mixtureP);
    ModelToolkit::IValueModel<int>& getOxygen(unsigned int mixtureP);
    ModelToolkit::IValueModel<int>& getHelium(unsigned int mixtureP);
    ModelToolkit::IValueModel<double>& getEnd(unsigned int mixtureP);
    ModelToolkit::IValueModel<double>& getMaxDepth(unsigned int mixtureP);
    ModelToolkit::IValueModel<double>& getPpo2Limit(unsigned int mixtureP);
    ModelToolkit::IValueModel<double>& getMod(unsigned int mixtureP);
    ModelToolkit::IValueModel<double>& getGasVolume(unsigned int mixtureP);
    ModelToolkit::IValueModel<int>& getCylinderPressure(unsigned int mixtureP);
    ModelToolkit::ISelectionModel& getCylinder(unsigned int mixtureP);
    ModelToolkit::IValueModel<double>& getGasUsed(unsigned int mixtureP);
    ModelToolkit::IValueModel<bool>& getPressureLow(unsigned int mixtureP);

private:
    std::unique_ptr<AdjusterManagerImp> m_imp;
};

} // namespace Halvex::Diving
