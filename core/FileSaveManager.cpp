/*
 * Stores a plan's gases as a small XML document and reads them back. Saving builds the complete
 * tree in memory before AtomicFileWriter gets it; loading checks the root element and its version
 * before readMixtures touches the caller's list.
 */
#include "core/FileSaveManager.h"

#include "core/AtomicFileWriter.h"
#include "core/DivePlan.h"
#include "core/MixturesElement.h"
#include "core/XmlAttribute.h"
#include "core/XmlFileLoader.h"
#include "toolkit/ErrorLog.h"

#include <tinyxml.h>

namespace Halvex::Diving {

namespace {

const char* const GASES_ROOT = "HalvexDivePlanMixtures";
const int GASES_VERSION = 1;

} // namespace

bool FileSaveManager::saveGases(const std::string& pathP, const std::shared_ptr<DivePlan>& planP)
{
    if (!VERIFY(planP != nullptr)) {
        return false;
    }
    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "", ""));
    TiXmlElement root(GASES_ROOT);
    writeAttribute(root, "version", GASES_VERSION);
    root.InsertEndChild(writeMixtures(*planP));
    // InsertEndChild stores a copy, so the root must have its attribute and mixtures by now.
    document.InsertEndChild(root);
    return AtomicFileWriter::writeDocument(pathP, document);
}

bool FileSaveManager::loadGases(const std::string& pathP, std::vector<PlannerMixture>& mixturesP)
{
    TiXmlDocument document;
    if (!XmlFileLoader::load(pathP, document)) {
        return false;
    }
    const TiXmlElement* root = document.FirstChildElement(GASES_ROOT);
    // The fallback of 0 makes a root without a version fail, while later versions such as 2 are
    // accepted.
    if (root == nullptr || readAttribute(root, "version", 0) < 1) {
        return false;
    }
    readMixtures(root, mixturesP);
    return true;
}

} // namespace Halvex::Diving
