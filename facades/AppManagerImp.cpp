/*
 * Builds the settings, the dive series and the dive importer around one folder. The default
 * constructor passes the running program's folder to the other constructor, which derives the file
 * paths from it.
 */
#include "facades/AppManagerImp.h"

#include "core/documents/DefaultGasFile.h"
#include "toolkit/ErrorLog.h"

#include <filesystem>
#include <system_error>

namespace Halvex::Diving {

namespace {

std::string inFolder(const std::string& folderP, const char* nameP)
{
    return (std::filesystem::path(folderP) / nameP).string();
}

} // namespace

const char* const AppManagerImp::SETTINGS_FILE = "FathomixSettings.xml";
const char* const AppManagerImp::DEFAULT_GASES_FILE = "DefaultPlannerGases.xml";

AppManagerImp::AppManagerImp() : AppManagerImp(getExecutableFolder()) {}

// The password is read from m_settings here, so the class must declare m_settings before
// m_importer. An empty logbookReaderP selects the reader beside the executable, even when folderP
// is elsewhere.
AppManagerImp::AppManagerImp(const std::string& folderP, int logbookUserP, const std::string& logbookReaderP)
    : m_settings(inFolder(folderP, SETTINGS_FILE)),
      m_serie(inFolder(folderP, DEFAULT_GASES_FILE), &DefaultGasFile::instance()),
      m_importer(folderP, m_settings.getLogbookPassword(), logbookUserP,
                 !logbookReaderP.empty() ? logbookReaderP
                                         : inFolder(getExecutableFolder(), DiveImporter::READER_PROGRAM))
{}

AppManagerImp::~AppManagerImp() = default;

// Linux stand-in for the module file name: the kernel's link to the running program.
std::string AppManagerImp::getExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!VERIFY(!error && executable.has_parent_path())) {
        // Without a usable link the working directory serves instead, or an empty string if that
        // fails too.
        return std::filesystem::current_path(error).string();
    }
    return executable.parent_path().string();
}

} // namespace Halvex::Diving
