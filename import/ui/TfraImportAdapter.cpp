/*
 * Ties the two buttons to the facade's enabled states and commands, passes the chosen dive's id to
 * the facade, and fetches the users for the tree.
 */
#include "import/ui/TfraImportAdapter.h"

#include "import/ui/TfraImport.h"

using Halvex::Adapters::EventHandlerMap;

TfraImportAdapter::TfraImportAdapter(TfraImport& frameP, Halvex::Diving::IImportDiveFacade& facadeP)
    : ViewAdapterBase(facadeP), m_facade(facadeP), m_selectedLog(facadeP.getSelectedLog()),
      m_users(facadeP.getUsers()), m_viewEnabled(*frameP.buttonAddDive, facadeP.getViewEnabled()),
      m_clearEnabled(*frameP.buttonRemoveDive, facadeP.getClearEnabled()),
      m_viewButton(*frameP.buttonAddDive, facadeP.getViewCommand()),
      m_clearButton(*frameP.buttonRemoveDive, facadeP.getClearCommand())
{
    registerHandler(frameP.buttonAddDive, EventHandlerMap::COMMAND, m_viewButton);
    registerHandler(frameP.buttonRemoveDive, EventHandlerMap::COMMAND, m_clearButton);
}

void TfraImportAdapter::setSelection(int idP)
{
    m_selectedLog.setValue(idP);
}

Halvex::Diving::IImportDiveFacade::Users TfraImportAdapter::getUsers()
{
    // The command must run before m_users is read, or the page would get the list from the
    // previous reading.
    m_facade.getRefreshCommand()();
    return m_users.getValue();
}
