#pragma once

#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"

#include <string>

namespace Halvex::Diving {

// The open plan document as the main window sees it: whether it has unsaved changes, the title its
// caption shows, and the commands that save, open and start a document. A failed save or open shows a
// popup that says why and changes nothing; the caller learns the outcome from the models.
class IFileSaveFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    virtual ModelToolkit::IValueModel<bool>& getModified() = 0;
    // The full path, or "Untitled.hfx" for a new document, with "*" while modified.
    virtual ModelToolkit::IValueModel<std::string>& getTitle() = 0;
    // Where the document was last opened or saved; empty for a new one.
    virtual const std::string& getFileName() = 0;
    // "hfx", without the point.
    virtual const std::string& getExtension() = 0;
    virtual const std::string& getSaveChangesQuestion() = 0;
    // "Halvex Fathomix files (*.hfx)|*.hfx": a description and a pattern.
    virtual std::string getFilter() = 0;
    // Brings the edits still being simulated into the plans, waiting for their runs: what is then
    // saved, printed or asked about holds every edit made so far, and the modified model says so.
    virtual void completeEdits() = 0;
    // Writes the document with every edit made so far.
    virtual void save(const std::string& pathP) = 0;
    virtual void open(const std::string& pathP) = 0;
    virtual void newDocument() = 0;
    // Writes the settings and default-gas files while the user can still be told (the main window
    // calls it as it closes); when they cannot be written, one popup names each and says why.
    virtual void saveSettings() = 0;
};

} // namespace Halvex::Diving
