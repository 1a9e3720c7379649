#include "facades/FileSaveFacade.h"

#include "core/documents/FileSaveManager.h"
#include "device/PopupEvent.h"
#include "toolkit/ResourceStrings.h"

namespace Halvex::Diving {

namespace {

const std::string& openFailedText()
{
    static const std::string text = SwToolkit::loadString(45);
    return text;
}

const std::string& saveFailedText()
{
    static const std::string text = SwToolkit::loadString(46);
    return text;
}

const std::string& filterText()
{
    static const std::string text = SwToolkit::loadString(47);
    return text;
}

const std::string& untitledText()
{
    static const std::string text = SwToolkit::loadString(49);
    return text;
}

// Clears the flag however the loading call ends.
class Loading
{
public:
    explicit Loading(bool& flagP) : m_flag(flagP) { m_flag = true; }
    ~Loading() { m_flag = false; }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

private:
    bool& m_flag;
};

} // namespace

FileSaveFacade::FileSaveFacade(FileSaveManager& managerP)
    : m_manager(managerP),
      m_serieObserver(DivePlanSerie::getPublisher(), *this, &FileSaveFacade::serieChanged),
      m_planObserver(DivePlan::getPublisher(), *this, &FileSaveFacade::planChanged),
      m_mixtureObserver(DivePlan::getMixturePublisher(), *this, &FileSaveFacade::mixtureChanged)
{
    setModified(false);
}

const std::string& FileSaveFacade::getExtension()
{
    static const std::string extension = "hfx";
    return extension;
}

const std::string& FileSaveFacade::getSaveChangesQuestion()
{
    static const std::string text = SwToolkit::loadString(48);
    return text;
}

std::string FileSaveFacade::getFilter()
{
    return filterText() + " (*." + getExtension() + ")|*." + getExtension();
}

void FileSaveFacade::save(const std::string& pathP)
{
    if (!m_manager.save(pathP)) {
        showFailure(saveFailedText(), pathP);
        return;
    }
    m_fileName = pathP;
    setModified(false);
}

void FileSaveFacade::open(const std::string& pathP)
{
    const Loading loading(m_loading);
    if (!m_manager.open(pathP)) {
        showFailure(openFailedText(), pathP);
        return;
    }
    m_fileName = pathP;
    setModified(false);
}

void FileSaveFacade::newDocument()
{
    const Loading loading(m_loading);
    m_manager.clear();
    m_fileName.clear();
    setModified(false);
}

void FileSaveFacade::setModified(bool modifiedP)
{
    m_modified.setValue(modifiedP);
    updateTitle();
}

void FileSaveFacade::updateTitle()
{
    std::string title = m_fileName.empty() ? untitledText() + "." + getExtension() : m_fileName;
    if (m_modified.getValue()) {
        title += "*";
    }
    m_title.setValue(title);
}

std::string FileSaveFacade::failureText(const std::string& messageP, const std::string& pathP)
{
    return messageP + " " + pathP;
}

void FileSaveFacade::showFailure(const std::string& messageP, const std::string& pathP)
{
    // Shown before the constructor returns.
    const PopupEvent raised{Popup(Popup::ERROR, failureText(messageP, pathP), Popup::OK, nullptr)};
}

// Selecting another dive is no change of the document; inserting, removing or replacing dives is.
void FileSaveFacade::serieChanged(DivePlanSerie::Changed eventP)
{
    if (!m_loading && eventP.what != DivePlanSerie::CURRENT_CHANGED) {
        setModified(true);
    }
}

void FileSaveFacade::planChanged(DivePlan::Changed)
{
    if (!m_loading) {
        setModified(true);
    }
}

void FileSaveFacade::mixtureChanged(const PlannerMixture&)
{
    if (!m_loading) {
        setModified(true);
    }
}

} // namespace Halvex::Diving
