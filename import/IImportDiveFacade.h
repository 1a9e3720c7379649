#pragma once

#include "import/IDiveImporter.h"
#include "toolkit/FunctorAbs.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"

#include <string>
#include <vector>

namespace Halvex::Diving {

// What the import page binds to: the logbook's users with their dives, the dive chosen on the page, the
// two buttons' enabled states, the commands and the name of the dive imported into the current plan.
// The facade never publishes its own change event; the page follows the models.
class IImportDiveFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    using Users = std::vector<IDiveImporter::User>;

    // How the last reading of the logbook went, for the page to say.
    enum LogbookState
    {
        LOGBOOK_READ,
        USER_NOT_FOUND,
        LOGBOOK_UNREADABLE,
        NO_LOGBOOK_FOUND
    };

    // The ItemID of the chosen dive; -1 for none.
    virtual ModelToolkit::IValueModel<int>& getSelectedLog() = 0;
    virtual ModelToolkit::IValueModel<Users>& getUsers() = 0;
    virtual ModelToolkit::IValueModel<bool>& getViewEnabled() = 0;
    virtual ModelToolkit::IValueModel<bool>& getClearEnabled() = 0;
    virtual SwToolkit::FunctorAbs& getViewCommand() = 0;
    virtual SwToolkit::FunctorAbs& getClearCommand() = 0;
    virtual SwToolkit::FunctorAbs& getRefreshCommand() = 0;
    virtual ModelToolkit::IValueModel<std::string>& getImportName() = 0;
    // A LogbookState.
    virtual ModelToolkit::IValueModel<int>& getLogbookState() = 0;
};

} // namespace Halvex::Diving
