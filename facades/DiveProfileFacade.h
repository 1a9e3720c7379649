#pragma once

#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "facades/IDiveProfileFacade.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TTextModel.h"
#include "toolkit/TValueModel.h"

#include <string>

namespace Halvex::Diving {

class DepthSampleContainer;
class IDiveUnitManager;
class IFathomixSettings;

// Translates the container's event list into profile-table rows. It keeps no history: every published
// result, switch of the shown variant and change of the unit system rebuilds all rows, and the rows
// model tells the views only when they differ. The lost-gases text and flag describe the dive that is
// current now, also right after the user switched dives or opened a document. Writes nothing into the
// core; the lost-deco switch and the selected second it hands out are the container's own.
//
// Main thread only. Everything passed in outlives the facade.
class DiveProfileFacade : public IDiveProfileFacade
{
public:
    DiveProfileFacade(DepthSampleContainer& samplesP, IDiveUnitManager& unitsP, IFathomixSettings& settingsP,
                      DivePlanSerie& serieP);
    ~DiveProfileFacade() override;

    DiveProfileFacade(const DiveProfileFacade&) = delete;
    DiveProfileFacade& operator=(const DiveProfileFacade&) = delete;

    ModelToolkit::IValueModel<Rows>& getProfile() override { return m_profile; }
    ModelToolkit::IValueModel<bool>& getLostDecoShown() override;
    ModelToolkit::ITextModel& getLostGasesText() override { return m_lostGasesText; }
    ModelToolkit::IValueModel<bool>& getHasLostGases() override { return m_hasLostGases; }
    ModelToolkit::IValueModel<unsigned int>& getSelectedSecond() override;

    // The dive's lost deco gases, in the stored order, joined with ", "; an index that names none of
    // the eight gases (a damaged document) is left out.
    static std::string lostGasesText(const DivePlan& planP);
    // Rounded to two decimals first, then shown with one: 1.349 bar reads 1.4.
    static std::string po2Text(double barP);

private:
    void buildProfile();
    void updateLostGases();

    void samplesChanged(const DepthSampleContainer& samplesP);
    void planChanged(DivePlan::Changed eventP);
    void serieChanged(DivePlanSerie::Changed eventP);
    void selectionChanged(const ModelToolkit::ISelectionModel::Event& eventP);

    DepthSampleContainer& m_samples;
    IDiveUnitManager& m_units;
    IFathomixSettings& m_settings;
    DivePlanSerie& m_serie;

    ModelToolkit::TValueModel<Rows> m_profile;
    ModelToolkit::TValueModel<bool> m_hasLostGases{false};
    ModelToolkit::TextModel m_lostGasesText;

    template <class E>
    using Subscription = SwToolkit::TSubscription<DiveProfileFacade, E>;
    Subscription<const DepthSampleContainer&> m_samplesSubscription;
    Subscription<DivePlan::Changed> m_planSubscription;
    Subscription<DivePlanSerie::Changed> m_serieSubscription;
    Subscription<const ModelToolkit::ISelectionModel::Event&> m_unitSystemSubscription;
};

// The runtime shown for a second of the dive: whole minutes, half a minute and more rounded up.
// The hours are not limited.
void secondsToHoursMinutes(unsigned int secondsP, unsigned int& hoursP, unsigned int& minutesP);

} // namespace Halvex::Diving
