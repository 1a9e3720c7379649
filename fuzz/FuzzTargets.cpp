/*
 * Feeds the bytes of one input to the readers of plan documents, settings, default gases, ini
 * files and XML, and aborts through require() when a rule is broken. All but the XML target first
 * write the input under a fixed name in one shared folder, as their readers take a path. A refused
 * input is a valid outcome and ends the run. For an accepted one the reference is the first file
 * written back, not the input, which may say the same in other words; a second round must
 * reproduce that file byte for byte.
 */
#include "fuzz/FuzzTargets.h"

#include "core/documents/FileSaveManager.h"
#include "core/io/XmlFileLoader.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/settings/FathomixSettings.h"
#include "fuzz/BrokenRule.h"
#include "testsupport/FileText.h"
#include "testsupport/TempDir.h"
#include "testsupport/XmlTreeDepth.h"
#include "toolkit/IniFile.h"

#include <tinyxml.h>

#include <memory>

namespace Halvex::Fuzz {

namespace {

using namespace Halvex::Diving;
using TestSupport::readFile;

// One folder for the files of every input, for the life of the process.
const TestSupport::TempDir& folder()
{
    // Inputs share this folder and its file names, so they have to run one after the other.
    static const TestSupport::TempDir dir;
    return dir;
}

std::string write(const char* nameP, const std::uint8_t* dataP, std::size_t sizeP)
{
    return folder().write(nameP, std::string(reinterpret_cast<const char*>(dataP), sizeP));
}

// The settings that documents are read with; read once, from no file.
FathomixSettings& settings()
{
    // The call to folder() completes first, so at exit the folder is destroyed after the settings,
    // which write their file when they go and still need it.
    static FathomixSettings instance(folder().file("settings-of-documents.xml"));
    return instance;
}

} // namespace

int planDocument(const std::uint8_t* dataP, std::size_t sizeP)
{
    const std::string input = write("input.hfx", dataP, sizeP);
    DivePlanSerie serie("");
    FileSaveManager manager(serie, settings());
    if (!manager.open(input)) {
        return 0;
    }
    const std::string first = folder().file("first.hfx");
    const std::string second = folder().file("second.hfx");
    require(manager.save(first), "a document that opens can be saved");
    // A fresh series, so that nothing left from the first opening can hide a loss in the saved
    // file.
    DivePlanSerie again("");
    FileSaveManager reopened(again, settings());
    require(reopened.open(first), "a saved document opens");
    require(reopened.save(second), "a reopened document can be saved");
    require(readFile(first) == readFile(second), "a saved document opens to the same document");
    return 0;
}

int settingsFile(const std::uint8_t* dataP, std::size_t sizeP)
{
    const std::string path = write("FathomixSettings.xml", dataP, sizeP);
    // Read when built, written when gone.
    std::make_unique<FathomixSettings>(path).reset();
    // Must come after the reset() above, since the file has its written form only once the
    // settings are destroyed.
    const std::string first = readFile(path);
    std::make_unique<FathomixSettings>(path).reset();
    require(readFile(path) == first, "written settings read back to the same settings");
    return 0;
}

int defaultGases(const std::uint8_t* dataP, std::size_t sizeP)
{
    const std::string input = write("DefaultPlannerGases.xml", dataP, sizeP);
    std::vector<PlannerMixture> mixtures;
    if (!FileSaveManager::loadGases(input, mixtures)) {
        return 0;
    }
    // saveGases() takes a plan, so the mixtures are wrapped in one made just for the call.
    const auto save = [](const std::string& pathP, const std::vector<PlannerMixture>& mixturesP) {
        return FileSaveManager::saveGases(pathP, std::make_shared<DivePlan>("", mixturesP, 0));
    };
    const std::string first = folder().file("first-gases.xml");
    const std::string second = folder().file("second-gases.xml");
    require(save(first, mixtures), "gases that load can be saved");
    std::vector<PlannerMixture> again;
    require(FileSaveManager::loadGases(first, again), "saved gases load");
    require(save(second, again), "reloaded gases can be saved");
    require(readFile(first) == readFile(second), "saved gases load to the same gases");
    return 0;
}

int iniFile(const std::uint8_t* dataP, std::size_t sizeP)
{
    const std::string path = write("language.ini", dataP, sizeP);
    SwToolkit::IniFile ini(path);
    std::string value;
    // Neither result nor value is checked: a lookup only has to return, whether or not the file
    // holds the key.
    for (const char* key : {"1", "50", "1000", ""}) {
        ini.getValue(value, "Strings", key);
    }
    return 0;
}

int xmlNesting(const std::uint8_t* dataP, std::size_t sizeP)
{
    const std::string text(reinterpret_cast<const char*>(dataP), sizeP);
    const int limit = XmlFileLoader::MAX_NESTING;
    const int scanned = XmlFileLoader::nestingDepth(text, limit);
    // TinyXML descends by recursion, so text nested beyond the limit must not reach it; the
    // loader's count is there to hold it back.
    if (scanned > limit) {
        return 0;
    }
    // Nested no deeper than the limit: the parser may run on it, given the NULs after the text that
    // the loader gives it too (it steps past the end after a UTF-8 lead byte).
    const std::string padded = text + std::string(8, '\0');
    TiXmlDocument document;
    document.Parse(padded.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    const int parsed = TestSupport::xmlTreeDepth(document);
    // A count below the parser's would let text through that is nested deeper than the limit.
    require(scanned >= parsed, "the scan nests at least as deep as the parser");
    // Past an error the parser stops; only a repeated attribute lets the scan go on counting.
    require(scanned == parsed || document.Error(), "the scan nests as deep as the parser");
    return 0;
}

const std::vector<NamedTarget>& targets()
{
    // The first five are defined above, jetLogbook in JetLogbookTarget.cpp.
    static const std::vector<NamedTarget> all{
        {"plan-document", planDocument}, {"settings", settingsFile},
        {"default-gases", defaultGases}, {"ini", iniFile},
        {"xml-nesting", xmlNesting},     {"jet-logbook", jetLogbook},
    };
    return all;
}

} // namespace Halvex::Fuzz
