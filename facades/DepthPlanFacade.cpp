/*
 * Forwards each call of the depth-plan table's facade to the one implementation object it owns,
 * which holds the models, the apply command and the subscriptions.
 */
#include "facades/DepthPlanFacade.h"

#include "facades/DepthPlanFacadeImp.h"

namespace Halvex::Diving {

// The implementation subscribes and then loads while it is built, so a current plan's rows are
// there before the first getter call.
DepthPlanFacade::DepthPlanFacade(DepthSampleContainer& samplesP, IFathomixSettings& settingsP,
                                 DivePlanSerie& serieP, IDiveUnitManager& unitsP)
    : m_imp(std::make_unique<DepthPlanFacadeImp>(samplesP, settingsP, serieP, unitsP))
{}

DepthPlanFacade::~DepthPlanFacade() = default;

ModelToolkit::IValueModel<IDepthPlanFacade::Rows>& DepthPlanFacade::getRows()
{
    return m_imp->getRows();
}

ModelToolkit::IValueModel<IDepthPlanFacade::Names>& DepthPlanFacade::getMixtureNames()
{
    return m_imp->getMixtureNames();
}

SwToolkit::FunctorAbs& DepthPlanFacade::getApplyCommand()
{
    return m_imp->getApplyCommand();
}

ModelToolkit::IValueModel<int>& DepthPlanFacade::getMaxDepthLimit()
{
    return m_imp->getMaxDepthLimit();
}

// Goes up by one when the rows become those of another dive; an edit or a unit switch within the
// same dive leaves it.
ModelToolkit::IValueModel<int>& DepthPlanFacade::getDiveShown()
{
    return m_imp->getDiveShown();
}

} // namespace Halvex::Diving
