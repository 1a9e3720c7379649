/*
 * Ties the page's mixture combo box to the facade's selected mixture and registers that binding
 * for the box's edit events.
 */
#include "gasblending/ui/TfraGasMixAdapter.h"

#include "gasblending/ui/TfraGasMix.h"
#include "toolkit/EventHandlerMap.h"

TfraGasMixAdapter::TfraGasMixAdapter(TfraGasMix& pageP, Halvex::Diving::IGasMixFacade& facadeP)
    : ViewAdapterBase(facadeP), m_selectedMix(*pageP.comboSelectedMix, facadeP.getSelectedMix())
{
    registerHandler(pageP.comboSelectedMix, Halvex::Adapters::EventHandlerMap::EDIT, m_selectedMix);
}
