#pragma once

#include "import/IDiveImporter.h"
#include "import/ITableSource.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Halvex::Diving {

// Reads the logbook's database. Every read opens the database afresh, so dives logged while the planner
// runs appear at the next read and a dive deleted meanwhile is reported as not found, never imported
// from a stale row. The logbook is only ever read.
//
// The logbook user is the one whose id the program was started with (0 without one); every read offers
// that user's dives. A logbook holds one user row per id; should it hold several of the same id, they
// are one user, offered once, by the first name in name order: the users and the dives read take room
// and time in proportion to the file's rows, never users times dives.
class DiveImporter : public IDiveImporter
{
public:
    using SourceFactory = std::function<std::unique_ptr<ITableSource>()>;

    // The helper program that reads a logbook file, beside the planner's executable.
    static constexpr const char* READER_PROGRAM = "fathomix-logbook";
    // How long one read (the users, or a dive) may take. A logbook of years reads well within it; a
    // reader that takes longer is stopped and the logbook counts as unreadable, so that nothing, at
    // start-up least of all, waits on a damaged file.
    static constexpr std::chrono::milliseconds READ_LIMIT{5000};

    // The logbook named by the logbook program's ini file in the folder, else its default file there,
    // for the user of that id, read by the reader program (LogbookReaderSource) within the time limit.
    // The password of the settings is taken and never used: libmdb needs none. A logbook that cannot be
    // read is logged and read as unreadable, a file that is not there as no logbook; the importer is
    // built all the same.
    //
    // Every read reads the file again, but one. Start-up reads the users while the root is built (for
    // the import facade) and once more right after (for the import page, as the window is built). When
    // a read during start-up could not read the file, the reads of the users that follow, up to the
    // first one after start-up, take that answer as long as the file has not changed, so that a reader
    // that runs out of time on a damaged file makes start-up wait once, not twice. Start-up lasts until
    // endStartUp().
    DiveImporter(const std::string& folderP, const std::string& passwordP, int userIdP, std::string readerP,
                 std::chrono::milliseconds limitP = READ_LIMIT);
    // Reads what the factory opens, for the user of that id; the factory throws DatabaseError when
    // the database cannot be opened.
    DiveImporter(SourceFactory factoryP, int userIdP);

    // Start-up is over: the root calls this once it is built.
    void endStartUp();

    Result getUsers(std::vector<User>& usersP) override;
    Result getLog(Log& logP, std::uint32_t idP) override;

    // The database the logbook program's ini file in the folder names, exactly as written there, else
    // its default file in the folder.
    static std::string databasePath(const std::string& folderP);
    // The first of the program's arguments (after its name, without its options) when it is a whole
    // integer, else 0.
    static int userIdFromArguments(const std::vector<std::string>& argumentsP);

private:
    template <class F>
    Result read(const char* whatP, F&& readP);

    // The database file's identity and last change; empty when there is no file to look at.
    static std::string fileStamp(const std::string& pathP);

    SourceFactory m_factory;
    // As the logbook's filters take it: an unsigned 32-bit number.
    std::uint32_t m_userId;
    // The file read, when the importer reads one.
    std::string m_database;
    bool m_startingUp = true;
    // Whether a read of the users may still take the answer of start-up: until the first read after it.
    bool m_startUpAnswerKept = true;
    // The file's stamp when the last read of the users during start-up could not read it, else empty.
    std::string m_unreadableAtStartUp;
};

} // namespace Halvex::Diving
