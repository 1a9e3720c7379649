/*
 * Connects the frame's header with the facade's models on construction, and afterwards hands out
 * the profile and the lost gases text for printing the slate.
 */
#include "ui/profile/TfraDiveProfileAdapter.h"

#include "toolkit/EventHandlerMap.h"

TfraDiveProfileAdapter::TfraDiveProfileAdapter(TfraDiveProfile& frameP,
                                               Halvex::Diving::IDiveProfileFacade& facadeP)
    : ViewAdapterBase(facadeP), m_viewMode(frameP, facadeP.getLostDecoShown(), 0),
      m_backupEnabled(frameP, facadeP.getHasLostGases()),
      m_lostGasesHint(*frameP.labelBackupProfile, facadeP.getLostGasesText()),
      m_profile(facadeP.getProfile()), m_lostGasesText(facadeP.getLostGasesText())
{
    // showProfile raises its edit with this same widget and event; the two places have to agree.
    registerHandler(frameP.panelHeader, Halvex::Adapters::EventHandlerMap::EDIT, m_viewMode);
}

std::string TfraDiveProfileAdapter::getLostGasesText() const
{
    return Halvex::ModelToolkit::ITextModel::getString(m_lostGasesText);
}
