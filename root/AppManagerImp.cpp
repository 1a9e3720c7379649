/*
 * Decides where the program's files are and passes the paths to the members that need them; the
 * other members are wired by their initialisers in the class.
 */
#include "root/AppManagerImp.h"

#include "core/documents/DefaultGasFile.h"
#include "core/io/FileLocation.h"
#include "toolkit/ErrorLog.h"

#include <filesystem>
#include <system_error>

namespace Halvex::Diving {

const char* const AppManagerImp::SETTINGS_FILE = "FathomixSettings.xml";
const char* const AppManagerImp::DEFAULT_GASES_FILE = "DefaultPlannerGases.xml";

AppManagerImp::AppManagerImp() : AppManagerImp(getExecutableFolder()) {}

// The password can be read here because the settings are declared, and so built, before the
// importer. The two files are placed by separate calls.
AppManagerImp::AppManagerImp(const std::string& folderP, const std::string& userFolderP, int logbookUserP,
                             const std::string& logbookReaderP)
    : m_settings(FileLocation::choose(folderP, userFolderP, SETTINGS_FILE)),
      m_serie(FileLocation::choose(folderP, userFolderP, DEFAULT_GASES_FILE), &DefaultGasFile::instance()),
      m_importer(folderP, m_settings.getLogbookPassword(), logbookUserP,
                 !logbookReaderP.empty()
                     ? logbookReaderP
                     : (std::filesystem::path(getExecutableFolder()) / DiveImporter::READER_PROGRAM).string())
{
    // Runs once all members exist, including the facades declared after the importer.
    m_importer.endStartUp();
}

AppManagerImp::~AppManagerImp() = default;

// Linux stand-in for the module file name: the kernel's link to the running program.
std::string AppManagerImp::getExecutableFolder()
{
    std::error_code error;
    // With the error code, a failed lookup does not throw but falls back to the current folder, or
    // to an empty string if that fails too.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!VERIFY(!error && executable.has_parent_path())) {
        return std::filesystem::current_path(error).string();
    }
    return executable.parent_path().string();
}

} // namespace Halvex::Diving
