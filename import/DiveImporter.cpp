/*
 * Finds the logbook database, lists a user's dives and turns one dive into a log with its gas,
 * tissue pressures and profile. Both public reads hand a callback to a shared routine that opens a
 * new source, runs the callback on it and turns exceptions into a result code. Output parameters
 * are filled only once everything has been read. The reads of the users also share a small state,
 * the file's stamp at a failed start-up read, which lets a later call answer without opening the
 * file again.
 */
#include "import/DiveImporter.h"

#include "import/LogbookQueries.h"
#include "import/LogbookReaderSource.h"
#include "import/TissueConverter.h"
#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/IniFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <utility>

namespace Halvex::Diving {

namespace {

const char* const INI_FILE = "Brenlog.ini";
const char* const INI_SECTION = "Settings";
const char* const INI_KEY = "Database";
const char* const DEFAULT_DATABASE = "kestra.mdb";

// The limits a plan document keeps a profile within, so that an imported dive saves and reopens as it
// was imported.
constexpr std::int64_t MAX_SAMPLE_TIME = 86400;
constexpr double MAX_DEPTH = 300.0;

// Air, for a dive whose bottom gas the logbook does not know.
constexpr std::uint32_t DEFAULT_O2 = 21;
constexpr std::uint32_t DEFAULT_HE = 0;

// The sum is checked last because it is unsigned: a helium value of 4294967295 plus 21 would wrap
// to 20 and pass. With both parts in range, 40 % oxygen and 70 % helium give 110, and helium is
// cut to 60.
void correctBottomGas(IDiveImporter::Log& log)
{
    // The tissue model takes 8 to 100 % oxygen and at most 92 % helium; the checks keep that whatever
    // the logbook holds (a negative number reads as a very large one).
    if (!VERIFY(log.m_bottomO2 >= 8 && log.m_bottomO2 <= 99)) {
        log.m_bottomO2 = 21;
    }
    if (!VERIFY(log.m_bottomHe <= 92)) {
        log.m_bottomHe = 0;
    }
    if (!VERIFY(log.m_bottomHe + log.m_bottomO2 <= 100)) {
        log.m_bottomHe = 100 - log.m_bottomO2;
    }
}

// Appends the samples a plan can hold; returns how many were left out.
std::size_t appendSamples(const std::vector<LogbookQueries::Sample>& samplesP,
                          std::vector<ProfileSample>& toP)
{
    std::size_t leftOut = 0;
    for (const LogbookQueries::Sample& sample : samplesP) {
        // Converting before the type is checked does no harm, since a null or a text converts
        // without failing. The test below then drops what is not stored as a number, even the text
        // "12".
        const std::int64_t time = sample.time.asInteger();
        const double depth = sample.depth.asDouble();
        // A missing time or depth would read as 0: a surfacing in the middle of the dive.
        if (!sample.time.isNumber() || !sample.depth.isNumber() || time < 0 || time > MAX_SAMPLE_TIME ||
            !std::isfinite(depth)) {
            ++leftOut;
            continue;
        }
        // The time is within 0 to 86400 here, so the cast loses nothing. A depth out of range is
        // kept and clamped, 350 to 300 and -0.3 to 0, and does not count as left out.
        toP.emplace_back(static_cast<std::uint32_t>(time), std::clamp(depth, 0.0, MAX_DEPTH));
    }
    return leftOut;
}

} // namespace

DiveImporter::DiveImporter(const std::string& folderP, [[maybe_unused]] const std::string& passwordP,
                           int userIdP, std::string readerP, std::chrono::milliseconds limitP)
    : DiveImporter(
          [path = databasePath(folderP), reader = std::move(readerP), limitP] {
              // The deadline is computed when the factory runs, not when the importer is built, so
              // each read gets the full limit.
              return std::make_unique<LogbookReaderSource>(reader, path,
                                                           ReaderProcess::Clock::now() + limitP);
          },
          userIdP)
{
    m_database = databasePath(folderP);
}

// The database path stays empty here, so reads skip the check for a missing file and a start-up
// answer is not reused. A negative user id wraps: -1 becomes 4294967295.
DiveImporter::DiveImporter(SourceFactory factoryP, int userIdP)
    : m_factory(std::move(factoryP)), m_userId(static_cast<std::uint32_t>(userIdP))
{}

template <class F>
IDiveImporter::Result DiveImporter::read(const char* whatP, F&& readP)
{
    std::error_code error;
    // Only a file known to be missing counts as no logbook. When the check itself fails, the read
    // goes on and opening the source decides the result.
    if (!m_database.empty() && !std::filesystem::exists(m_database, error) && !error) {
        DebugTrace() << "Can not read " << whatP << " from the logbook: there is no logbook file "
                     << m_database << "\n";
        return NO_LOGBOOK;
    }
    try {
        // The source lives until the callback has returned, so the callback must copy out what it
        // wants to keep.
        const std::unique_ptr<ITableSource> source = m_factory();
        return readP(*source);
    } catch (const std::exception& e) {
        DebugTrace() << "Can not read " << whatP << " from the logbook: " << e.what() << "\n";
    }
    return UNREADABLE;
}

void DiveImporter::endStartUp()
{
    // The kept answer is not dropped here but by the next read of the users, which may still use
    // it.
    m_startingUp = false;
}

IDiveImporter::Result DiveImporter::getUsers(std::vector<User>& usersP)
{
    // The stamp is taken before the read, so a file that changes during a failed read no longer
    // matches at the next call and is read again.
    const std::string stamp = fileStamp(m_database);
    // An empty stamp means no file and an empty stored one means no failure; without the test for
    // empty the two would match. This must be worked out before the flag is cleared below, or the
    // first read after start-up could not take the answer.
    const bool startUpAnswer = m_startUpAnswerKept && !stamp.empty() && stamp == m_unreadableAtStartUp;
    if (!m_startingUp) {
        m_startUpAnswerKept = false;
    }
    if (startUpAnswer) {
        DebugTrace() << "The logbook " << m_database << " has not changed since it could not be read\n";
        return UNREADABLE;
    }
    const Result result = read("the users", [&](ITableSource& sourceP) {
        const std::vector<std::string> names = LogbookQueries::users(sourceP, m_userId);
        if (names.empty()) {
            DebugTrace() << "The logbook has no user " << m_userId << "\n";
            return NOT_FOUND;
        }
        if (names.size() > 1) {
            DebugTrace() << "The logbook has " << names.size() << " users of id " << m_userId
                         << "; they are offered as one, " << names.front() << "\n";
        }
        User user{names.front(), {}};
        for (const LogbookQueries::Dive& dive : LogbookQueries::dives(sourceP, m_userId)) {
            user.m_logs.push_back(LogHeader{dive.name, dive.itemId});
        }
        // Appended only after the dives are read, so an exception leaves the caller's list as it
        // was. Entries already in the list stay.
        usersP.push_back(std::move(user));
        return READ;
    });
    // Any other result during start-up clears the stored stamp, so only the latest failure is
    // remembered.
    if (m_startingUp) {
        m_unreadableAtStartUp = result == UNREADABLE ? stamp : std::string();
    }
    return result;
}

IDiveImporter::Result DiveImporter::getLog(Log& logP, std::uint32_t idP)
{
    return read("a dive", [&](ITableSource& sourceP) {
        // The search covers this user's dives only, so the id of another user's dive is not found.
        const std::vector<LogbookQueries::Dive> dives = LogbookQueries::dives(sourceP, m_userId);
        const auto dive = std::find_if(dives.begin(), dives.end(), [idP](const LogbookQueries::Dive& diveP) {
            return diveP.itemId == idP;
        });
        if (dive == dives.end()) {
            DebugTrace() << "The logbook has no dive " << idP << " of user " << m_userId << "\n";
            return NOT_FOUND;
        }
        Log log;
        log.m_id = dive->itemId;
        log.m_name = dive->name;
        log.m_cns = static_cast<std::uint32_t>(dive->cns.asInteger());
        log.m_otu = static_cast<std::uint32_t>(dive->otu.asInteger());
        // A missing dose reads as 0 above; this flag tells it from a logged 0.
        log.m_dosesLogged = dive->cns.isNumber() && dive->otu.isNumber();

        const TissueConverter tissues(dive->notes);
        log.m_nitrogenPressures = tissues.getNitrogen();
        log.m_heliumPressures = tissues.getHelium();
        const std::size_t pressures = 2 * TissueConverter::GROUP_SIZE;
        // Counts the values beyond the first group, at most two groups of them. The inner minimum
        // keeps the unsigned subtraction from wrapping: with fewer values than one group the
        // result is 0, with one group and three more it is 3.
        log.m_tissueValues = std::min(
            pressures, tissues.getCount() - std::min(tissues.getCount(), TissueConverter::GROUP_SIZE));

        if (const std::optional<LogbookQueries::Gas> gas = LogbookQueries::bottomGas(sourceP, idP)) {
            log.m_bottomO2 = static_cast<std::uint32_t>(gas->oxygen.asInteger());
            log.m_bottomHe = static_cast<std::uint32_t>(gas->helium.asInteger());
        } else {
            DebugTrace() << "The logbook has no gas change of dive " << idP << "; air is taken as its gas\n";
            log.m_bottomO2 = DEFAULT_O2;
            log.m_bottomHe = DEFAULT_HE;
        }
        correctBottomGas(log);

        // The profile starts at the surface at time 0, so it is never empty even when every logged
        // sample is left out. A logged sample at time 0 follows as a second entry.
        log.m_samples.emplace_back(0, 0.0);
        if (const std::size_t leftOut = appendSamples(LogbookQueries::samples(sourceP, idP), log.m_samples)) {
            DebugTrace() << "Dive " << idP << ": " << leftOut
                         << " logged samples without a time or depth within the plan's limits left out\n";
        }
        logP = std::move(log);
        return READ;
    });
}

std::string DiveImporter::databasePath(const std::string& folderP)
{
    const std::filesystem::path folder(folderP);
    std::string path = (folder / DEFAULT_DATABASE).string();
    SwToolkit::IniFile ini((folder / INI_FILE).string());
    // The path already holds the default when the ini file is asked. A name from there is not
    // joined to the folder.
    ini.getValue(path, INI_SECTION, INI_KEY);
    return path;
}

std::string DiveImporter::fileStamp(const std::string& pathP)
{
    struct stat status;
    if (pathP.empty() || stat(pathP.c_str(), &status) != 0) {
        return "";
    }
    std::ostringstream stamp;
    // Device and inode reveal a file replaced by another, and the change time reveals a write
    // after which the modification time was set back. The separators keep neighbouring numbers
    // from running together.
    stamp << status.st_dev << ':' << status.st_ino << ':' << status.st_size << ':' << status.st_mtim.tv_sec
          << '.' << status.st_mtim.tv_nsec << ':' << status.st_ctim.tv_sec << '.' << status.st_ctim.tv_nsec;
    return stamp.str();
}

int DiveImporter::userIdFromArguments(const std::vector<std::string>& argumentsP)
{
    if (argumentsP.empty()) {
        return 0;
    }
    const std::string& text = argumentsP.front();
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be used up: "12" gives 12, while "12a", "+5", an empty text and a number
    // too large for an int give 0. A minus sign is accepted.
    if (error != std::errc() || end != text.data() + text.size()) {
        return 0;
    }
    return id;
}

} // namespace Halvex::Diving
