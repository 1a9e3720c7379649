#pragma once

#include "core/documents/FileSaveManager.h"

#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

namespace Halvex::Diving {

class DivePlan;
class DivePlanSerie;
class IFathomixSettings;
class PlannerMixture;

// Writes the whole plan series to a plan document and reads one back, and keeps the default-gas file.
//
// A document is outside input: whatever it holds is brought into the ranges the planner works in
// before it reaches a plan (see the reader), and a document that cannot be read leaves the series as it
// was. Main thread only; the series and the settings outlive this object.
class FileSaveManagerImpl
{
public:
    FileSaveManagerImpl(DivePlanSerie& serieP, IFathomixSettings& settingsP);
    FileSaveManagerImpl(const FileSaveManagerImpl&) = delete;
    FileSaveManagerImpl& operator=(const FileSaveManagerImpl&) = delete;

    // Replaces the file only when the whole document was written; false (and logged) otherwise, the
    // old file then being untouched.
    bool save(const std::string& pathP, FileFailure* failureP);
    // On success the read plans replace the series' plans and the first becomes current. False, with
    // the series unchanged, for a file that cannot be read, is not XML, lacks the root, a version of
    // at least 1, the series element or a plan.
    bool open(const std::string& pathP, OpenReport* reportP);
    // One fresh plan: a new document.
    void clear();
    std::vector<FileSaveManager::Unsaved> saveSettings();

    static bool saveGases(const std::string& pathP, const std::shared_ptr<DivePlan>& planP,
                          FileFailure* failureP);
    static bool loadGases(const std::string& pathP, std::vector<PlannerMixture>& mixturesP);

private:
    class ValueChanges;

    std::shared_ptr<DivePlan> readDivePlan(const TiXmlElement& elementP, ValueChanges& changesP) const;
    void readTissues(const TiXmlElement& rgbmP, DivePlan& planP) const;

    DivePlanSerie& m_serie;
    IFathomixSettings& m_settings;
};

} // namespace Halvex::Diving
