#pragma once

#include "core/documents/OpenReport.h"
#include "core/io/FileFailure.h"

#include <memory>
#include <string>
#include <vector>

namespace Halvex::Diving {

class DivePlan;
class DivePlanSerie;
class FileSaveManagerImpl;
class IFathomixSettings;
class PlannerMixture;

// The planner's files: plan documents (".hfx", the whole plan series) and the default-gas file, the
// gases of the plan worked on last, written at shutdown and offered again at the next start.
class FileSaveManager
{
public:
    FileSaveManager(DivePlanSerie& serieP, IFathomixSettings& settingsP);
    ~FileSaveManager();
    FileSaveManager(const FileSaveManager&) = delete;
    FileSaveManager& operator=(const FileSaveManager&) = delete;

    // Whole or not at all: false leaves the old file as it was, and failureP says why.
    bool save(const std::string& pathP, FileFailure* failureP = nullptr);
    // False leaves the series, its plans and its current plan as they were. The report says why, or
    // which depths of the document were brought into range.
    bool open(const std::string& pathP, OpenReport* reportP = nullptr);
    // A new document: one fresh plan.
    void clear();

    // A file that could not be written, and why.
    struct Unsaved
    {
        std::string path;
        FileFailure failure;
    };
    // Writes the settings and the default-gas file now, while the user can still be told, rather than
    // only at shutdown; returns those that could not be written.
    std::vector<Unsaved> saveSettings();

    // Writes the plan's gases, replacing the file only when the whole file was written; false (and
    // logged) otherwise, the old file then being untouched. A null plan writes nothing.
    static bool saveGases(const std::string& pathP, const std::shared_ptr<DivePlan>& planP,
                          FileFailure* failureP = nullptr);

    // Appends the file's gases to the list, as many as it holds; false, with the list untouched, for a
    // file that is missing, not XML, without the root element or with a version below 1.
    static bool loadGases(const std::string& pathP, std::vector<PlannerMixture>& mixturesP);

private:
    std::unique_ptr<FileSaveManagerImpl> m_impl;
};

} // namespace Halvex::Diving
