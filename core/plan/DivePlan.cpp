/*
 * Holds one dive's data and tells observers when it changes. A setter returns early on an equal
 * value; otherwise it stores first and notifies second, so an observer that reads the plan back
 * sees the new state. The change bits pass through publish(), which the update counter can
 * silence, while gas edits go out on a publisher of their own. Samples and the deco lists refer to
 * gases by their address in the mixture list.
 */
#include "core/plan/DivePlan.h"

#include "toolkit/ErrorLog.h"

#include <algorithm>

namespace Halvex::Diving {

DivePlan::DivePlan(const std::string& nameP, const std::vector<PlannerMixture>& mixturesP,
                   std::uint32_t surfaceIntervalP)
    : m_name(nameP), m_surfaceInterval(surfaceIntervalP), m_mixtures(mixturesP)
{
    // Samples, gas indexes in files and the dive computer all count on eight gases.
    if (!VERIFY(m_mixtures.size() == NUMBER_OF_MIXTURES)) {
        // Three gases gain five that are off; ten lose the last two. This comes before any sample
        // can point into the list.
        m_mixtures.resize(NUMBER_OF_MIXTURES, getDefaultMixture());
    }
    // Needs the resize above, which guarantees a first element even for an empty list. The state
    // passed in for that gas is overwritten.
    m_mixtures[0].setState(PlannerMixture::PRIMARY);
}

DivePlan::~DivePlan() = default;

PlannerMixture DivePlan::getDefaultMixture()
{
    return PlannerMixture(PlannerMixture::OFF, 21, 0, Cylinder());
}

void DivePlan::setSamples(const std::vector<PlanSample>& samplesP)
{
    // Equality here includes the gas pointer and the depth tolerance of ProfileSample: a depth
    // moved by 0.0005 m is neither stored nor announced.
    if (samplesP == m_samples) {
        return;
    }
    m_samples = samplesP;
    publish(SAMPLES);
}

void DivePlan::setProfileSamples(const std::vector<ProfileSample>& samplesP)
{
    if (samplesP == m_profileSamples) {
        return;
    }
    m_profileSamples = samplesP;
    publish(PROFILE_SAMPLES);
}

void DivePlan::setLostDecoMixtures(const std::vector<std::uint32_t>& indexesP)
{
    if (indexesP == m_lostDecoMixtures) {
        return;
    }
    m_lostDecoMixtures = indexesP;
    publish(LOST_DECO_MIXTURES);
}

void DivePlan::setName(const std::string& nameP)
{
    if (nameP == m_name) {
        return;
    }
    m_name = nameP;
    publish(NAME);
}

void DivePlan::setSurfaceInterval(std::uint32_t secondsP)
{
    if (secondsP == m_surfaceInterval) {
        return;
    }
    m_surfaceInterval = secondsP;
    publish(SURFACE_INTERVAL);
}

void DivePlan::setImportName(const std::string& nameP)
{
    if (nameP == m_importName) {
        return;
    }
    m_importName = nameP;
    publish(IMPORT_NAME);
}

void DivePlan::setMixture(std::uint32_t indexP, const PlannerMixture& mixtureP)
{
    if (!VERIFY(indexP < m_mixtures.size())) {
        return;
    }
    PlannerMixture& stored = m_mixtures[indexP];
    if (stored.getState() == mixtureP.getState() && stored.getOxygen() == mixtureP.getOxygen() &&
        stored.getHelium() == mixtureP.getHelium() && stored.getCylinder() == mixtureP.getCylinder()) {
        return;
    }
    // Assigned in place, so samples pointing at this element stay valid and see the new gas.
    stored = mixtureP;
    getMixturePublisher().notify(stored);
}

void DivePlan::getDecoMixtures(std::vector<const PlannerMixture*>* decoP,
                               std::vector<const PlannerMixture*>* decoWithoutLostP) const
{
    if (decoP != nullptr) {
        decoP->clear();
    }
    if (decoWithoutLostP != nullptr) {
        decoWithoutLostP->clear();
    }
    for (std::uint32_t i = 0; i < m_mixtures.size(); ++i) {
        const PlannerMixture& mixture = m_mixtures[i];
        if (mixture.getCylinder().defaultType != Cylinder::DECO ||
            mixture.getState() != PlannerMixture::PRIMARY) {
            continue;
        }
        if (decoP != nullptr) {
            decoP->push_back(&mixture);
        }
        // Lost gases are kept as positions in the mixture list. With primary deco gases at 2 and 5
        // and 5 lost, the first list gets both and the second only 2.
        const bool lost =
            std::find(m_lostDecoMixtures.begin(), m_lostDecoMixtures.end(), i) != m_lostDecoMixtures.end();
        if (decoWithoutLostP != nullptr && !lost) {
            decoWithoutLostP->push_back(&mixture);
        }
    }
}

std::uint32_t DivePlan::getMixtureIndex(const PlannerMixture* mixtureP) const
{
    for (std::uint32_t i = 0; i < m_mixtures.size(); ++i) {
        // Compares addresses, not contents: an identical copy of a gas is not found.
        if (&m_mixtures[i] == mixtureP) {
            return i;
        }
    }
    return 0;
}

double DivePlan::getMaxDepth() const
{
    // Takes either sample type by reference to its ProfileSample base. front() needs a non-empty
    // list, which both calls below check first.
    const auto deepest = [](const auto& samplesP) {
        double result = samplesP.front().depth;
        for (const ProfileSample& sample : samplesP) {
            result = std::max(result, sample.depth);
        }
        return result;
    };
    if (!m_profileSamples.empty()) {
        return deepest(m_profileSamples);
    }
    return m_samples.empty() ? 0.0 : deepest(m_samples);
}

void DivePlan::addUndo(UndoOperation* stepP)
{
    // The stack itself deletes a step offered while it runs an undo or redo.
    m_undoStack.push(stepP);
}

SwToolkit::TPublisher<DivePlan::Changed>& DivePlan::getPublisher()
{
    static SwToolkit::TPublisher<Changed> publisher;
    return publisher;
}

SwToolkit::TPublisher<const PlannerMixture&>& DivePlan::getMixturePublisher()
{
    static SwToolkit::TPublisher<const PlannerMixture&> publisher;
    return publisher;
}

void DivePlan::publish(std::uint32_t whatP) const
{
    // A change made under a guard is not queued: the end of the guard only lowers the counter and
    // sends nothing.
    if (m_updateCounter == 0) {
        getPublisher().notify(Changed{this, whatP});
    }
}

} // namespace Halvex::Diving
