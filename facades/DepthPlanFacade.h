/*
 * Gives the depth-plan table its models and apply command through an interface, and keeps what
 * drives them in an implementation class that is only forward-declared here.
 */
#pragma once

#include "facades/IDepthPlanFacade.h"

#include <memory>

namespace Halvex::Diving {

class DepthPlanFacadeImp;
class DepthSampleContainer;
class DivePlanSerie;
class IDiveUnitManager;
class IFathomixSettings;

// The depth-plan table's facade (see IDepthPlanFacade). Main thread only; everything passed in
// outlives it.
class DepthPlanFacade : public IDepthPlanFacade
{
public:
    DepthPlanFacade(DepthSampleContainer& samplesP, IFathomixSettings& settingsP, DivePlanSerie& serieP,
                    IDiveUnitManager& unitsP);
    // Must stay out of line: unique_ptr cannot delete a type that is still incomplete here.
    ~DepthPlanFacade() override;

    ModelToolkit::IValueModel<Rows>& getRows() override;
    ModelToolkit::IValueModel<Names>& getMixtureNames() override;
    SwToolkit::FunctorAbs& getApplyCommand() override;
    ModelToolkit::IValueModel<int>& getMaxDepthLimit() override;
    ModelToolkit::IValueModel<int>& getDiveShown() override;

private:
    // Owns the models and the command that the getters return by reference, so those references
    // end with the facade.
    std::unique_ptr<DepthPlanFacadeImp> m_imp;
};

} // namespace Halvex::Diving
