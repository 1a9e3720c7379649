#pragma once

#include "core/plan/PlanSample.h"
#include "core/plan/PlannerMixture.h"
#include "core/plan/ProfileSample.h"
#include "core/plan/UndoStack.h"
#include "toolkit/TPublisher.h"
#include "trimix/TrimixTissueSet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Halvex::Diving {

class UndoOperation;

// One dive of the open series: planned and actual profile, name, surface interval before it, the eight
// planner gases, the deco gases assumed lost, the tissue state at its end and its undo history.
//
// Every setter compares first and, when the value really changes, announces the plan on the class-wide
// publisher with its own bit, unless an UpdateDivePlan guard is alive. Plan samples point into the
// mixture list, which is never resized after construction. Main thread only; never copied.
class DivePlan
{
public:
    static constexpr std::size_t NUMBER_OF_MIXTURES = 8;

    enum What : std::uint32_t
    {
        SAMPLES = 1,
        PROFILE_SAMPLES = 2,
        LOST_DECO_MIXTURES = 4,
        NAME = 8,
        SURFACE_INTERVAL = 16,
        IMPORT_NAME = 32
    };

    struct Changed
    {
        const DivePlan* plan;
        std::uint32_t what; // What
    };

    // Copies the mixtures (a list of other than eight is padded with default mixtures or cut, and
    // logged) and makes the first one primary.
    DivePlan(const std::string& nameP, const std::vector<PlannerMixture>& mixturesP,
             std::uint32_t surfaceIntervalP);
    DivePlan(const DivePlan&) = delete;
    DivePlan& operator=(const DivePlan&) = delete;
    ~DivePlan();

    // Off, 21 % oxygen in a default cylinder: what fills up a short list of gases.
    static PlannerMixture getDefaultMixture();

    const std::vector<PlanSample>& getSamples() const { return m_samples; }
    const std::vector<ProfileSample>& getProfileSamples() const { return m_profileSamples; }
    std::string getName() const { return m_name; }
    std::uint32_t getSurfaceInterval() const { return m_surfaceInterval; }
    const std::vector<PlannerMixture>& getMixtures() const { return m_mixtures; }
    const std::vector<std::uint32_t>& getLostDecoMixtures() const { return m_lostDecoMixtures; }
    TrimixTissueSet& getTissueSet() { return m_tissueSet; }
    const TrimixTissueSet& getTissueSet() const { return m_tissueSet; }
    std::string getImportName() const { return m_importName; }
    UndoStack& getUndoStack() { return m_undoStack; }

    void setSamples(const std::vector<PlanSample>& samplesP);
    void setProfileSamples(const std::vector<ProfileSample>& samplesP);
    void setLostDecoMixtures(const std::vector<std::uint32_t>& indexesP);
    void setName(const std::string& nameP);
    void setSurfaceInterval(std::uint32_t secondsP);
    void setImportName(const std::string& nameP);

    // Announced on the mixture publisher, also while a guard is alive. An index beyond the eight is
    // logged and ignored.
    void setMixture(std::uint32_t indexP, const PlannerMixture& mixtureP);

    // The primary gases in deco cylinders, in index order; the second list leaves out the lost ones.
    // Either list may be null.
    void getDecoMixtures(std::vector<const PlannerMixture*>* decoP,
                         std::vector<const PlannerMixture*>* decoWithoutLostP) const;
    // 0 also for a gas that is not one of this plan's.
    std::uint32_t getMixtureIndex(const PlannerMixture* mixtureP) const;
    // Of the actual profile when there is one, else of the plan samples; 0 without samples.
    double getMaxDepth() const;

    // Takes ownership; a step offered while an undo or redo runs is deleted.
    void addUndo(UndoOperation* stepP);

    static SwToolkit::TPublisher<Changed>& getPublisher();
    static SwToolkit::TPublisher<const PlannerMixture&>& getMixturePublisher();

private:
    friend class UpdateDivePlan;

    void publish(std::uint32_t whatP) const;

    std::vector<PlanSample> m_samples;
    std::vector<ProfileSample> m_profileSamples;
    std::string m_name;
    std::uint32_t m_surfaceInterval;
    std::vector<PlannerMixture> m_mixtures;
    std::vector<std::uint32_t> m_lostDecoMixtures;
    TrimixTissueSet m_tissueSet;
    std::string m_importName;
    std::uint32_t m_updateCounter = 0;
    UndoStack m_undoStack;
};

} // namespace Halvex::Diving
