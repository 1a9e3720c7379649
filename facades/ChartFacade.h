#pragma once

#include "facades/IChartFacade.h"

#include <memory>

namespace Halvex::Diving {

class ChartFacadeImpl;
class DepthSampleContainer;
class DivePlanSerie;
class IDiveUnitManager;
class IFathomixSettings;

// Feeds the profile chart from the container's last result and the current plan, and takes the chart's
// edited points back into the plan through the container, which records the undo step and simulates.
//
// Main thread only. Everything passed in outlives the facade.
class ChartFacade : public IChartFacade
{
public:
    // The settings are not read: nothing the chart shows depends on them beyond the unit system, which
    // the unit manager follows.
    ChartFacade(DepthSampleContainer& containerP, DivePlanSerie& serieP, IDiveUnitManager& unitsP,
                IFathomixSettings& settingsP);
    ~ChartFacade() override;

    ChartFacade(const ChartFacade&) = delete;
    ChartFacade& operator=(const ChartFacade&) = delete;

    ModelToolkit::IValueModel<Marks>& getMarks() override;
    ModelToolkit::IValueModel<Samples>& getPlanPoints() override;
    ModelToolkit::IValueModel<Samples>& getProfile() override;
    ModelToolkit::IValueModel<ProfileSamples>& getActualProfile() override;
    ModelToolkit::IValueModel<Samples>& getAscent() override;
    ModelToolkit::IValueModel<Samples>& getLostDecoAscent() override;
    ModelToolkit::IValueModel<Names>& getMixtureNames() override;
    ModelToolkit::IValueModel<std::uint32_t>& getSelectedSecond() override;
    ModelToolkit::IValueModel<bool>& getLostDecoShown() override;
    ModelToolkit::IValueModel<std::uint32_t>& getDocument() override;
    ModelToolkit::ITextModel& getTimeAxisTitle() override;
    ModelToolkit::ITextModel& getDepthAxisTitle() override;
    ModelToolkit::IUnit& getLengthUnit() override;

private:
    std::unique_ptr<ChartFacadeImpl> m_impl;
};

} // namespace Halvex::Diving
