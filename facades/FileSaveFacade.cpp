/*
 * Saves, opens and clears the document through the file manager, and keeps its file name, modified
 * flag and window title in step. Change events from the series, the plans and the mixtures mark
 * the document as modified, except while a loading flag is set, because opening or clearing raises
 * such events itself. Failures and values changed on opening are reported in popups. The file name
 * has to be set before the modified flag, since setting the flag rebuilds the title from both.
 */
#include "facades/FileSaveFacade.h"

#include "core/documents/FileSaveManager.h"
#include "core/io/XmlFileLoader.h"
#include "core/popup/PopupEvent.h"
#include "core/settings/IDiveUnitManager.h"
#include "core/simulation/DepthSampleContainer.h"
#include "toolkit/ITextModel.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/Rounding.h"
#include "toolkit/StringConversion.h"
#include "toolkit/TextIds.h"

#include <map>

namespace Halvex::Diving {

namespace {

const std::string& openFailedText()
{
    // Loaded at the first call and kept for the rest of the run, like the other static texts here;
    // a later change of language does not reach it.
    static const std::string text = SwToolkit::loadString(TextId::FAILED_TO_OPEN);
    return text;
}

const std::string& saveFailedText()
{
    static const std::string text = SwToolkit::loadString(TextId::FAILED_TO_SAVE);
    return text;
}

const std::string& filterText()
{
    static const std::string text = SwToolkit::loadString(TextId::FATHOMIX_FILES);
    return text;
}

const std::string& untitledText()
{
    static const std::string text = SwToolkit::loadString(TextId::UNTITLED);
    return text;
}

// Clears the flag however the loading call ends.
class Loading
{
public:
    // The flag is a plain bool and not a count: a second guard inside the first would clear it for
    // both.
    explicit Loading(bool& flagP) : m_flag(flagP) { m_flag = true; }
    ~Loading() { m_flag = false; }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

private:
    bool& m_flag;
};

} // namespace

FileSaveFacade::FileSaveFacade(FileSaveManager& managerP, IDiveUnitManager& unitsP,
                               DepthSampleContainer& samplesP)
    : m_manager(managerP), m_units(unitsP), m_samples(samplesP),
      m_serieObserver(DivePlanSerie::getPublisher(), *this, &FileSaveFacade::serieChanged),
      m_planObserver(DivePlan::getPublisher(), *this, &FileSaveFacade::planChanged),
      m_mixtureObserver(DivePlan::getMixturePublisher(), *this, &FileSaveFacade::mixtureChanged)
{
    // Also publishes the first title, which has no file name yet.
    setModified(false);
}

const std::string& FileSaveFacade::getExtension()
{
    static const std::string extension = "hfx";
    return extension;
}

const std::string& FileSaveFacade::getSaveChangesQuestion()
{
    static const std::string text = SwToolkit::loadString(TextId::SAVE_CHANGES);
    return text;
}

std::string FileSaveFacade::getFilter()
{
    // The part before the bar is the label the user reads, ending in "(*.hfx)"; the part after it
    // is the pattern "*.hfx".
    return filterText() + " (*." + getExtension() + ")|*." + getExtension();
}

// An edit reaches its plan when its simulation completes.
void FileSaveFacade::completeEdits()
{
    m_samples.completeRuns();
}

void FileSaveFacade::save(const std::string& pathP)
{
    // Has to come before the write, or an edit still being simulated would be missing from the
    // file. It also has to come before the flag is cleared below, as a plan that changes here
    // marks the document as modified.
    completeEdits();
    FileFailure failure = FileFailure::NONE;
    // A failed save leaves the name and the modified flag alone, so the title still shows the
    // unsaved changes under the old name.
    if (!m_manager.save(pathP, &failure)) {
        showFailure(saveFailedText(), pathP, failure);
        return;
    }
    m_fileName = pathP;
    setModified(false);
}

void FileSaveFacade::open(const std::string& pathP)
{
    OpenReport report;
    {
        // The inner block ends the loading state before the changed values are reported. The early
        // return on failure ends it too, through the destructor.
        const Loading loading(m_loading);
        if (!m_manager.open(pathP, &report)) {
            showFailure(openFailedText(), pathP, report.failure);
            return;
        }
        m_fileName = pathP;
        setModified(false);
    }
    // Once the document is open: what happens while the message is read is an edit of it.
    showChangedValues(report);
}

void FileSaveFacade::newDocument()
{
    // Held to the end of the method, so the events raised by clearing do not mark the new document
    // as modified.
    const Loading loading(m_loading);
    m_manager.clear();
    m_fileName.clear();
    setModified(false);
}

void FileSaveFacade::saveSettings()
{
    // One popup covers all files that failed: the general text, then for each file a blank line,
    // its path and the reason. Nothing is shown when the list is empty.
    const std::vector<FileSaveManager::Unsaved> unsaved = m_manager.saveSettings();
    if (unsaved.empty()) {
        return;
    }
    std::string text = SwToolkit::loadString(TextId::SETTINGS_NOT_SAVED);
    for (const FileSaveManager::Unsaved& file : unsaved) {
        text += "\n\n" + failureText(saveFailedText(), file.path, file.failure);
    }
    const PopupEvent raised{Popup(Popup::ERROR, text, Popup::OK, nullptr)};
}

std::string FileSaveFacade::reasonText(FileFailure failureP)
{
    static const std::map<FileFailure, int> texts{
        {FileFailure::MISSING, TextId::FILE_MISSING},
        {FileFailure::UNREADABLE, TextId::FILE_UNREADABLE},
        {FileFailure::TOO_LARGE, TextId::FILE_TOO_LARGE},
        {FileFailure::NO_MEMORY, TextId::FILE_NO_MEMORY},
        {FileFailure::MALFORMED, TextId::FILE_NOT_A_PLAN},
        {FileFailure::NO_PERMISSION, TextId::FILE_NO_PERMISSION},
        {FileFailure::DISK_FULL, TextId::FILE_DISK_FULL},
        {FileFailure::BROKEN_LINK, TextId::FILE_BROKEN_LINK},
        {FileFailure::LINK_LOOP, TextId::FILE_LINK_LOOP},
        {FileFailure::NOT_WRITTEN, TextId::FILE_NOT_WRITTEN},
    };
    const auto found = texts.find(failureP);
    // A failure without an entry, such as NONE, gives an empty reason, and failureText then leaves
    // out the second line.
    if (found == texts.end()) {
        return std::string();
    }
    const std::string text = SwToolkit::loadString(found->second);
    if (failureP != FileFailure::TOO_LARGE) {
        return text;
    }
    // Only this text has a placeholder, for the size limit in whole MiB. The integer division
    // drops a remainder: a limit of 1.5 MiB would read as 1.
    return SwToolkit::formatString(text, {std::to_string(XmlFileLoader::MAX_DOCUMENT_BYTES / (1024 * 1024))});
}

void FileSaveFacade::setModified(bool modifiedP)
{
    m_modified.setValue(modifiedP);
    // Runs even if the flag keeps its value: saving an unmodified document under another path
    // still has to change the title.
    updateTitle();
}

void FileSaveFacade::updateTitle()
{
    // A named document shows its path just as it was passed in; the extension is added only to the
    // untitled text.
    std::string title = m_fileName.empty() ? untitledText() + "." + getExtension() : m_fileName;
    if (m_modified.getValue()) {
        title += "*";
    }
    m_title.setValue(title);
}

std::string FileSaveFacade::failureText(const std::string& messageP, const std::string& pathP,
                                        FileFailure failureP)
{
    const std::string reason = reasonText(failureP);
    return messageP + " " + pathP + (reason.empty() ? "" : "\n" + reason);
}

void FileSaveFacade::showFailure(const std::string& messageP, const std::string& pathP, FileFailure failureP)
{
    // Shown before the constructor returns.
    const PopupEvent raised{Popup(Popup::ERROR, failureText(messageP, pathP, failureP), Popup::OK, nullptr)};
}

// Opening a document never changes a value silently: the depths and gases brought into range are named
// as read and as taken, depths in the units the user plans in.
void FileSaveFacade::showChangedValues(const OpenReport& reportP)
{
    if (reportP.changedDepths.empty() && reportP.changedGases.empty()) {
        return;
    }
    const ModelToolkit::IUnit& length = m_units.getLengthUnit();
    const std::string unit = ModelToolkit::ITextModel::getString(m_units.getLengthUnitText());
    const auto depthText = [&](double metresP) {
        // Converted first and then rounded to one decimal, so 30.48 m comes out as 100 when the
        // unit is feet.
        return ModelToolkit::toString(SwToolkit::RoundTo(length.fromBase(metresP), -1)) + " " + unit;
    };
    // As the planner names a gas: "32", "18/45".
    const auto gasText = [](int oxygenP, int heliumP) {
        return std::to_string(oxygenP) + (heliumP != 0 ? "/" + std::to_string(heliumP) : std::string());
    };
    // The heading speaks of depths alone when no gas was changed, and of values in general
    // otherwise.
    std::string text =
        SwToolkit::loadString(reportP.changedGases.empty() ? TextId::DEPTHS_CHANGED : TextId::VALUES_CHANGED);
    for (const OpenReport::ChangedDepth& change : reportP.changedDepths) {
        text +=
            "\n" + SwToolkit::formatString(SwToolkit::loadString(TextId::DEPTH_CHANGED),
                                           {change.dive, depthText(change.read), depthText(change.taken)});
    }
    // The report lists only part of the changes when this is set; the ellipsis tells the user
    // there were more. The gases below do the same.
    if (reportP.moreChangedDepths) {
        text += "\n\u2026";
    }
    const std::string mix = SwToolkit::loadString(TextId::MIX);
    for (const OpenReport::ChangedGas& change : reportP.changedGases) {
        // The mixture index counts from 0 and the text from 1: index 0 is named as mix 1.
        text += "\n" + SwToolkit::formatString(SwToolkit::loadString(TextId::GAS_CHANGED_ON_OPENING),
                                               {change.dive, mix + " " + std::to_string(change.mixture + 1),
                                                gasText(change.readOxygen, change.readHelium),
                                                gasText(change.takenOxygen, change.takenHelium)});
    }
    if (reportP.moreChangedGases) {
        text += "\n\u2026";
    }
    const PopupEvent raised{Popup(Popup::WARNING, text, Popup::OK, nullptr)};
}

// Selecting another dive is no change of the document; inserting, removing or replacing dives is.
void FileSaveFacade::serieChanged(DivePlanSerie::Changed eventP)
{
    // The event holds combined bits, so this compares the whole value and does not test one bit. A
    // change of the current dive that comes with an insertion or removal differs from
    // CURRENT_CHANGED alone and still counts as an edit.
    if (!m_loading && eventP.what != DivePlanSerie::CURRENT_CHANGED) {
        setModified(true);
    }
}

void FileSaveFacade::planChanged(DivePlan::Changed)
{
    // Neither the plan nor the kind of change is looked at: a change to a dive that is not the
    // current one modifies the document as well.
    if (!m_loading) {
        setModified(true);
    }
}

void FileSaveFacade::mixtureChanged(const PlannerMixture&)
{
    // Mixtures report through a publisher of their own, so this needs the same loading test as the
    // plan events.
    if (!m_loading) {
        setModified(true);
    }
}

} // namespace Halvex::Diving
