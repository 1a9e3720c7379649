#include "core/documents/FileSaveManagerImpl.h"

#include "core/documents/MixturesElement.h"
#include "core/io/AtomicFileWriter.h"
#include "core/io/XmlAttribute.h"
#include "core/io/XmlFileLoader.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/plan/UpdateDivePlan.h"
#include "core/settings/IFathomixSettings.h"
#include "core/settings/TissueModelSettings.h"
#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/Rounding.h"
#include "trimix/TrimixRGBM.h"
#include "trimix/TrimixTissueSet.h"

#include <tinyxml.h>

#include <new>

namespace Halvex::Diving {

namespace {

const char* const GASES_ROOT = "HalvexDivePlanMixtures";
const int GASES_VERSION = 1;

const char* const DOCUMENT_ROOT = "HalvexDivePlan";
const int DOCUMENT_VERSION = 2;

// What a document may hand to the plans. The simulation ends every dive at ten hours (36000 s) with
// "Out of bounds", so any later time gives the same result; a day keeps that and bounds the per-second
// series built from the samples. Times never run backwards: the per-second series grow with every rise
// in time. Depths go down to 300 m, deeper than any plan the editors make (120 m) or logged dive. The
// oxygen doses and tensions keep far beyond what a dive reaches; they only stay finite numbers that
// the views can turn into ints.
const int MIN_SURFACE_INTERVAL = 0;
const int MAX_SAMPLE_TIME = 86400;
const double MIN_DEPTH = 0.0;
const double MAX_DEPTH = 300.0;
const double MIN_DOSE = 0.0;
const double MAX_DOSE = 100000.0; // percent of the limit
const double MIN_TENSION = 0.0;
const double MAX_TENSION = 100000.0; // mbar

// Run times of a plan's or a profile's samples, in order: each at least the one before and at most a day.
// A sample without a time takes the one before, not 0, so that it cannot turn the clock back either.
class SampleClock
{
public:
    std::uint32_t next(const TiXmlElement* elementP)
    {
        const int time = readAttribute(elementP, "time", m_previous, &m_previous, &MAX_SAMPLE_TIME);
        m_previous = time;
        return static_cast<std::uint32_t>(time);
    }

private:
    int m_previous = 0;
};

// The first element named firstP under the parent, then every element after it whatever its name.
template <class F>
void forEachFrom(const TiXmlElement* parentP, const char* firstP, F&& readP)
{
    if (parentP == nullptr) {
        return;
    }
    for (const TiXmlElement* element = parentP->FirstChildElement(firstP); element != nullptr;
         element = element->NextSiblingElement()) {
        readP(element);
    }
}

TiXmlElement* addChild(TiXmlElement& parentP, const char* nameP)
{
    return parentP.LinkEndChild(new TiXmlElement(nameP))->ToElement();
}

// The declaration and the root element with its format version; returns the root.
TiXmlElement* startDocument(TiXmlDocument& documentP, const char* rootP, int versionP)
{
    documentP.InsertEndChild(TiXmlDeclaration("1.0", "", ""));
    TiXmlElement* root = documentP.LinkEndChild(new TiXmlElement(rootP))->ToElement();
    writeAttribute(*root, "version", versionP);
    return root;
}

// The root element of the file, or null, with the reason in failureP, when the file cannot be read, is
// not XML, has another root or a version below 1.
const TiXmlElement* loadDocument(const std::string& pathP, TiXmlDocument& documentP, const char* rootP,
                                 XmlFileLoader::Failure& failureP)
{
    if (!XmlFileLoader::load(pathP, documentP, XmlFileLoader::MAX_DOCUMENT_BYTES, &failureP)) {
        return nullptr;
    }
    const TiXmlElement* root = documentP.FirstChildElement(rootP);
    if (root == nullptr || readAttribute(root, "version", 0) < 1) {
        failureP = XmlFileLoader::Failure{FileFailure::MALFORMED, std::string("it has no ") + rootP +
                                                                      " element with a version of 1 or more"};
        return nullptr;
    }
    return root;
}

void writeDivePlan(TiXmlElement& serieP, const DivePlan& planP)
{
    TiXmlElement* element = addChild(serieP, "DivePlan");
    writeAttribute(*element, "name", planP.getName());
    writeAttribute(*element, "surface_time", static_cast<unsigned int>(planP.getSurfaceInterval()));
    writeAttribute(*element, "import_name", planP.getImportName());

    element->InsertEndChild(writeMixtures(planP));

    TiXmlElement* samples = addChild(*element, "PlanSamples");
    for (const PlanSample& sample : planP.getSamples()) {
        TiXmlElement* child = addChild(*samples, "PlanSample");
        writeAttribute(*child, "time", static_cast<unsigned int>(sample.time));
        writeAttribute(*child, "depth", sample.depth);
        writeAttribute(*child, "mixture", static_cast<unsigned int>(planP.getMixtureIndex(sample.mixture)));
    }

    TiXmlElement* actual = addChild(*element, "ActualSamples");
    for (const ProfileSample& sample : planP.getProfileSamples()) {
        TiXmlElement* child = addChild(*actual, "ActualSample");
        writeAttribute(*child, "time", static_cast<unsigned int>(sample.time));
        writeAttribute(*child, "depth", sample.depth);
    }

    TiXmlElement* lost = addChild(*element, "LostDecoMixtures");
    for (std::uint32_t index : planP.getLostDecoMixtures()) {
        writeAttribute(*addChild(*lost, "LostDecoMixture"), "mixture", static_cast<unsigned int>(index));
    }

    // Only an imported dive carries its own end state; a planned one gets it from the simulation.
    if (!planP.getProfileSamples().empty()) {
        const TrimixTissueSet& tissues = planP.getTissueSet();
        TiXmlElement* rgbm = addChild(*element, "RGBM");
        writeAttribute(*rgbm, "otu", tissues.oxygenM.otuM);
        writeAttribute(*rgbm, "cns", tissues.oxygenM.cnsM);
        for (const TrimixTissue& tissue : tissues.tissuesM) {
            TiXmlElement* child = addChild(*rgbm, "TissuePressure");
            writeAttribute(*child, "n", tissue.nitrogenM.pressureM);
            writeAttribute(*child, "he", tissue.heliumM.pressureM);
        }
    }
}

} // namespace

// The depths of a document's samples, brought into the planner's range as they are read, and each
// change once per dive for the report, with the gases that were brought into range. The dives are named
// only once the series has given the unnamed ones their default names.
class FileSaveManagerImpl::ValueChanges
{
public:
    explicit ValueChanges(OpenReport& reportP) : m_report(reportP) {}

    void startDive(std::size_t indexP) { m_dive = indexP; }

    double readDepth(const TiXmlElement* elementP)
    {
        const double read = readAttribute(elementP, "depth", 0.0);
        const double taken = SwToolkit::clamp(read, MIN_DEPTH, MAX_DEPTH);
        if (taken != read) {
            noteDepth(read, taken);
        }
        return taken;
    }

    void noteGases(const std::vector<MixtureChange>& changesP)
    {
        for (const MixtureChange& change : changesP) {
            if (m_gasDives.size() == OpenReport::MAX_CHANGED_GASES) {
                m_report.moreChangedGases = true;
                return;
            }
            m_gasDives.push_back(m_dive);
            m_report.changedGases.push_back({std::string(), change.index, change.readOxygen,
                                             change.readHelium, change.takenOxygen, change.takenHelium});
        }
    }

    void nameDives(const std::vector<std::shared_ptr<DivePlan>>& plansP)
    {
        for (std::size_t i = 0; i < m_depthDives.size(); ++i) {
            m_report.changedDepths[i].dive = plansP[m_depthDives[i]]->getName();
        }
        for (std::size_t i = 0; i < m_gasDives.size(); ++i) {
            m_report.changedGases[i].dive = plansP[m_gasDives[i]]->getName();
        }
    }

private:
    void noteDepth(double readP, double takenP)
    {
        for (std::size_t i = 0; i < m_depthDives.size(); ++i) {
            const OpenReport::ChangedDepth& change = m_report.changedDepths[i];
            if (m_depthDives[i] == m_dive && change.read == readP && change.taken == takenP) {
                return;
            }
        }
        if (m_depthDives.size() == OpenReport::MAX_CHANGED_DEPTHS) {
            m_report.moreChangedDepths = true;
            return;
        }
        m_depthDives.push_back(m_dive);
        m_report.changedDepths.push_back({std::string(), readP, takenP});
    }

    OpenReport& m_report;
    std::size_t m_dive = 0;
    // The dive of each listed change.
    std::vector<std::size_t> m_depthDives;
    std::vector<std::size_t> m_gasDives;
};

FileSaveManagerImpl::FileSaveManagerImpl(DivePlanSerie& serieP, IFathomixSettings& settingsP)
    : m_serie(serieP), m_settings(settingsP)
{}

bool FileSaveManagerImpl::save(const std::string& pathP, FileFailure* failureP)
{
    try {
        TiXmlDocument document;
        TiXmlElement* serie =
            addChild(*startDocument(document, DOCUMENT_ROOT, DOCUMENT_VERSION), "DivePlanSerie");
        for (const std::shared_ptr<DivePlan>& plan : m_serie.getPlans()) {
            writeDivePlan(*serie, *plan);
        }
        return AtomicFileWriter::writeDocument(pathP, document, failureP);
    } catch (const std::bad_alloc&) {
        DebugTrace() << "Can not save " << pathP << ": out of memory\n";
        if (failureP != nullptr) {
            *failureP = FileFailure::NOT_WRITTEN;
        }
        return false;
    }
}

bool FileSaveManagerImpl::open(const std::string& pathP, OpenReport* reportP)
{
    OpenReport ignored;
    OpenReport& report = reportP != nullptr ? *reportP : ignored;
    report = OpenReport();
    const auto refuse = [&](FileFailure failureP, const std::string& whyP) {
        DebugTrace() << "Can not open " << pathP << ": " << whyP << "\n";
        report = OpenReport();
        report.failure = failureP;
        return false;
    };
    std::vector<std::shared_ptr<DivePlan>> plans;
    ValueChanges changes(report);
    try {
        TiXmlDocument document;
        XmlFileLoader::Failure failure;
        const TiXmlElement* root = loadDocument(pathP, document, DOCUMENT_ROOT, failure);
        if (root == nullptr) {
            return refuse(failure.kind,
                          failure.kind == FileFailure::MISSING ? "it does not exist" : failure.why);
        }
        const TiXmlElement* serie = root->FirstChildElement("DivePlanSerie");
        if (serie == nullptr || serie->FirstChildElement("DivePlan") == nullptr) {
            return refuse(FileFailure::MALFORMED, "it holds no DivePlanSerie with a DivePlan");
        }
        forEachFrom(serie, "DivePlan", [&](const TiXmlElement* elementP) {
            changes.startDive(plans.size());
            plans.push_back(readDivePlan(*elementP, changes));
        });
    } catch (const std::bad_alloc&) {
        return refuse(FileFailure::NO_MEMORY, "out of memory");
    }
    m_serie.setPlans(plans);
    changes.nameDives(plans);
    return true;
}

void FileSaveManagerImpl::clear()
{
    m_serie.setPlans({});
}

std::vector<FileSaveManager::Unsaved> FileSaveManagerImpl::saveSettings()
{
    std::vector<FileSaveManager::Unsaved> unsaved;
    FileFailure failure = FileFailure::NONE;
    if (!m_settings.save(&failure)) {
        unsaved.push_back({m_settings.getPath(), failure});
    }
    if (!m_serie.saveDefaultMixtures(&failure)) {
        unsaved.push_back({m_serie.getDefaultGasesPath(), failure});
    }
    return unsaved;
}

bool FileSaveManagerImpl::saveGases(const std::string& pathP, const std::shared_ptr<DivePlan>& planP,
                                    FileFailure* failureP)
{
    if (!VERIFY(planP != nullptr)) {
        if (failureP != nullptr) {
            *failureP = FileFailure::NOT_WRITTEN;
        }
        return false;
    }
    TiXmlDocument document;
    startDocument(document, GASES_ROOT, GASES_VERSION)->InsertEndChild(writeMixtures(*planP));
    return AtomicFileWriter::writeDocument(pathP, document, failureP);
}

bool FileSaveManagerImpl::loadGases(const std::string& pathP, std::vector<PlannerMixture>& mixturesP)
{
    TiXmlDocument document;
    XmlFileLoader::Failure failure;
    const TiXmlElement* root = loadDocument(pathP, document, GASES_ROOT, failure);
    if (root == nullptr) {
        // Without the file the planner starts with its own gases, as on the first start.
        if (failure.kind != FileFailure::MISSING) {
            DebugTrace() << "Default gases not read from " << pathP << ": " << failure.why << "\n";
        }
        return false;
    }
    readMixtures(root, mixturesP);
    return true;
}

std::shared_ptr<DivePlan> FileSaveManagerImpl::readDivePlan(const TiXmlElement& elementP,
                                                            ValueChanges& changesP) const
{
    const std::string name = readAttribute(&elementP, "name", std::string());
    std::vector<PlannerMixture> mixtures;
    std::vector<MixtureChange> changedGases;
    readMixtures(&elementP, mixtures, &changedGases);
    // Only the gases a plan keeps: it drops any beyond the eighth.
    std::erase_if(changedGases,
                  [](const MixtureChange& changeP) { return changeP.index >= DivePlan::NUMBER_OF_MIXTURES; });
    changesP.noteGases(changedGases);
    // Eight gases, as the default-gas file is read: every index into them counts on it.
    mixtures.resize(DivePlan::NUMBER_OF_MIXTURES, DivePlan::getDefaultMixture());
    // Any interval beyond 72 hours already resets the tissues; the simulation compares it as signed.
    const int surfaceInterval = readAttribute(&elementP, "surface_time", 0, &MIN_SURFACE_INTERVAL);
    const std::string importName = readAttribute(&elementP, "import_name", std::string());

    auto plan = std::make_shared<DivePlan>(name, mixtures, static_cast<std::uint32_t>(surfaceInterval));
    UpdateDivePlan guard(*plan);
    plan->setImportName(importName);

    if (const TiXmlElement* section = elementP.FirstChildElement("PlanSamples")) {
        const std::vector<PlannerMixture>& planMixtures = plan->getMixtures();
        std::vector<PlanSample> samples;
        SampleClock clock;
        forEachFrom(section, "PlanSample", [&](const TiXmlElement* sampleP) {
            const std::uint32_t time = clock.next(sampleP);
            const double depth = changesP.readDepth(sampleP);
            unsigned int index = readAttribute(sampleP, "mixture", 0u);
            if (index >= planMixtures.size()) {
                index = 0;
            }
            samples.emplace_back(time, depth, &planMixtures[index]);
        });
        plan->setSamples(samples);
    }

    if (const TiXmlElement* section = elementP.FirstChildElement("ActualSamples")) {
        std::vector<ProfileSample> samples;
        SampleClock clock;
        forEachFrom(section, "ActualSample", [&](const TiXmlElement* sampleP) {
            const std::uint32_t time = clock.next(sampleP);
            samples.emplace_back(time, changesP.readDepth(sampleP));
        });
        plan->setProfileSamples(samples);
    }

    if (const TiXmlElement* section = elementP.FirstChildElement("LostDecoMixtures")) {
        std::vector<std::uint32_t> indexes;
        forEachFrom(section, "LostDecoMixture", [&](const TiXmlElement* entryP) {
            indexes.push_back(static_cast<std::uint32_t>(readAttribute(entryP, "mixture", 0)));
        });
        plan->setLostDecoMixtures(indexes);
    }

    if (const TiXmlElement* rgbm = elementP.FirstChildElement("RGBM")) {
        readTissues(*rgbm, *plan);
    }
    return plan;
}

void FileSaveManagerImpl::readTissues(const TiXmlElement& rgbmP, DivePlan& planP) const
{
    TrimixTissueSet tissues;
    TrimixRGBM rgbm;
    // The document does not keep them: a restored state takes the settings of the moment.
    tissues.init(true, conservatismLevel(m_settings), altitudeMeters(m_settings), &rgbm);

    const double otu = readAttribute(&rgbmP, "otu", 0.0, &MIN_DOSE, &MAX_DOSE);
    const double cns = readAttribute(&rgbmP, "cns", 0.0, &MIN_DOSE, &MAX_DOSE);
    tissues.setOxygenToxicity(cns, otu);

    // Elements beyond the ninth compartment are ignored.
    int compartment = 0;
    forEachFrom(&rgbmP, "TissuePressure", [&](const TiXmlElement* elementP) {
        if (compartment < TrimixTissueSet::NUMBER_OF_TISSUES) {
            const double helium = readAttribute(elementP, "he", 0.0, &MIN_TENSION, &MAX_TENSION);
            const double nitrogen = readAttribute(elementP, "n", 0.0, &MIN_TENSION, &MAX_TENSION);
            tissues.setTissuePressures(compartment, nitrogen, helium);
        }
        ++compartment;
    });
    planP.getTissueSet() = tissues;
}

} // namespace Halvex::Diving
