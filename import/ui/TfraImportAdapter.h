#pragma once

#include "import/IImportDiveFacade.h"
#include "toolkit/TBooleanModelAdapter.h"
#include "toolkit/TButtonAdapter.h"
#include "toolkit/ViewAdapterBase.h"
#include "ui/QtPropertyAccess.h"

#include <QPushButton>

class TfraImport;

// Binds the import page to the import facade: the two buttons' enabled states and commands, the dive
// chosen in the tree, and the users the tree is built from.
class TfraImportAdapter : public Halvex::Adapters::ViewAdapterBase
{
public:
    TfraImportAdapter(TfraImport& frameP, Halvex::Diving::IImportDiveFacade& facadeP);

    // The ItemID of the dive focused in the tree; -1 for a user row or none.
    void setSelection(int idP);
    // Reads the logbook again and returns its users with their dives.
    Halvex::Diving::IImportDiveFacade::Users getUsers();

private:
    using Enabled = Halvex::Adapters::TBooleanModelAdapter<QPushButton, Halvex::Adapters::EnabledProperty>;
    using Button = Halvex::Adapters::TButtonAdapter<QPushButton>;

    Halvex::Diving::IImportDiveFacade& m_facade;
    Halvex::ModelToolkit::IValueModel<int>& m_selectedLog;
    Halvex::ModelToolkit::IValueModel<Halvex::Diving::IImportDiveFacade::Users>& m_users;
    Enabled m_viewEnabled;
    Enabled m_clearEnabled;
    Button m_viewButton;
    Button m_clearButton;
};
