#include "fuzz/FuzzTargets.h"

#include "fuzz/BrokenRule.h"
#include "import/DiveImporter.h"
#include "import/LogbookFrames.h"
#include "import/MdbDatabase.h"
#include "testsupport/TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace Halvex::Fuzz {

namespace {

using namespace Halvex::Diving;

// Each read as the planner makes it of its reader program, without the process between them: the file
// read through libmdb into frames, the frames checked and read back. What the reader writes, the
// planner takes; only where the reader says it failed does the read fail.
class FramedSource : public ITableSource
{
public:
    explicit FramedSource(std::string pathP) : m_path(std::move(pathP)) {}

    std::vector<Column> getColumns(const std::string& tableP) override
    {
        return MdbTableSource(m_path, "").getColumns(tableP);
    }

    void readRows(const std::string& tableP, const std::vector<std::string>& columnsP,
                  const RowVisitor& visitorP) override
    {
        std::string stream;
        const bool read =
            LogbookFrames::writeRows([this] { return std::make_unique<MdbTableSource>(m_path, ""); }, tableP,
                                     columnsP, [&stream](const std::string& frameP) { stream += frameP; });
        LogbookFrames::Parser parser(columnsP.size());
        try {
            parser.feed(stream.data(), stream.size(), visitorP);
            parser.finish();
        } catch (const DatabaseError&) {
            require(!read, "the planner takes what the reader writes");
            throw;
        }
        require(read, "a read the reader failed fails");
    }

private:
    std::string m_path;
};

} // namespace

int jetLogbook(const std::uint8_t* dataP, std::size_t sizeP)
{
    static const TestSupport::TempDir folder;
    const std::string path =
        folder.write("kestra.mdb", std::string(reinterpret_cast<const char*>(dataP), sizeP));
    DiveImporter importer([&path] { return std::make_unique<FramedSource>(path); }, 0);
    std::vector<IDiveImporter::User> users;
    if (importer.getUsers(users) != IDiveImporter::READ) {
        return 0;
    }
    for (const IDiveImporter::User& user : users) {
        for (const IDiveImporter::LogHeader& header : user.m_logs) {
            IDiveImporter::Log log;
            importer.getLog(log, header.m_id);
        }
    }
    return 0;
}

} // namespace Halvex::Fuzz
