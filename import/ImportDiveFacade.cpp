#include "import/ImportDiveFacade.h"

#include "core/plan/DivePlan.h"
#include "core/popup/PopupEvent.h"
#include "core/settings/IFathomixSettings.h"
#include "core/settings/TissueModelSettings.h"
#include "import/LoggedProfile.h"
#include "toolkit/DebugTrace.h"
#include "toolkit/ErrorLog.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/TextIds.h"
#include "trimix/TrimixParameters.h"
#include "trimix/TrimixRGBM.h"
#include "trimix/TrimixTissueSet.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Halvex::Diving {

namespace {

// The limits within which a plan document keeps a tissue state, so that an imported state saves and
// reopens unchanged. Every diver carries some nitrogen: a zero is a missing value, not a logged one.
constexpr double MAX_TENSION = 100000.0;   // mbar
constexpr std::uint32_t MAX_DOSE = 100000; // percent of the limit

// The deepest depth the trimix computer logs: it keeps depths as 16-bit counts of centimetres (the
// deepest depth of its dive history and its depth samples alike), so no dive it logs goes below 655.35 m.
constexpr double DEEPEST_LOGGED_DEPTH = 0xFFFF * 0.01; // m

// What a diver's compartments can hold after any series of dives the computer can log, with room for a
// computer that reckons otherwise:
// - No more inert gas than breathing at the deepest depth it logs gives: a compartment only approaches
//   the pressure breathed, and no earlier dive can have breathed more. The depth of the logged dive
//   itself bounds nothing: a short shallow dive after a deep one carries the deep dive's load. The bound
//   takes the leanest gas the model breathes (8 % oxygen, the rest helium) at sea level, the highest
//   surface pressure, and a tenth more for the real surface pressure, salt water and the computer's
//   rounding. A value a thousandfold, in the wrong unit, is far above.
// - In the compartments of half-times of four hours and more, no less than half the surface saturation
//   at the altitude: to fall that far they must breathe no inert gas at all for a whole half-time, four
//   hours of pure oxygen, where a dive logs minutes of it. A state stored in bar (0.79 for 790 mbar) is
//   far below.
constexpr double DEPTH_MARGIN = 1.1;
constexpr double SLOW_HALF_TIME = 4 * 3600.0; // s
constexpr double SLOW_SHARE = 0.5;

void tell(int typeP, int textIdP)
{
    PopupEvent(Popup(typeP, SwToolkit::loadString(textIdP), Popup::OK, nullptr));
}

bool withinTension(double pressureP, bool zeroAllowedP)
{
    return std::isfinite(pressureP) && (pressureP > 0.0 || (zeroAllowedP && pressureP == 0.0)) &&
           pressureP <= MAX_TENSION;
}

} // namespace

ImportDiveFacade::ImportDiveFacade(IDiveImporter& importerP, DivePlanSerie& serieP,
                                   IFathomixSettings& settingsP)
    : m_importer(importerP), m_settings(settingsP), m_serie(serieP)
{
    refreshUsers();
    serieChanged(DivePlanSerie::Changed{&m_serie, DivePlanSerie::CURRENT_CHANGED});
}

ImportDiveFacade::~ImportDiveFacade() = default;

bool ImportDiveFacade::isPlausible(const IDiveImporter::Log& logP, double altitudeMetersP)
{
    const std::size_t compartments = TrimixTissueSet::NUMBER_OF_TISSUES;
    if (logP.m_tissueValues < 2 * compartments || !logP.m_dosesLogged ||
        logP.m_nitrogenPressures.size() != compartments || logP.m_heliumPressures.size() != compartments ||
        logP.m_cns > MAX_DOSE || logP.m_otu > MAX_DOSE) {
        return false;
    }
    TrimixMixture leanest(TrimixMixture::MINIMUM_OXYGEN_PRECENT, TrimixMixture::MAXIMUM_HELIUM_PRECENT);
    leanest.setAltitude(0.0);
    const double highest =
        DEPTH_MARGIN * (leanest.getPN2(DEEPEST_LOGGED_DEPTH) + leanest.getPHe(DEEPEST_LOGGED_DEPTH));
    TrimixTissueSet surface;
    TrimixRGBM rgbm;
    surface.init(true, TrimixTissueSet::DEFAULT_CONSERVATISM, altitudeMetersP, &rgbm);
    for (std::size_t i = 0; i < compartments; ++i) {
        const double nitrogen = logP.m_nitrogenPressures[i];
        const double helium = logP.m_heliumPressures[i];
        if (!withinTension(nitrogen, false) || !withinTension(helium, true) || nitrogen + helium > highest) {
            return false;
        }
        const double lowest = SLOW_SHARE * surface.tissuesM[i].nitrogenM.pressureM;
        if (TRIMIX_NITROGEN_PARAMETERS[i].halfTimeOn >= SLOW_HALF_TIME && nitrogen + helium < lowest) {
            return false;
        }
    }
    return true;
}

bool ImportDiveFacade::isImported(const DivePlan& planP)
{
    return !planP.getProfileSamples().empty() || !planP.getImportName().empty();
}

void ImportDiveFacade::updateViewEnabled()
{
    m_viewEnabled.setValue(m_selectedLog.getValue() != -1 && !isImported(*m_serie.getCurrentPlan()));
}

void ImportDiveFacade::importDive()
{
    const int selected = m_selectedLog.getValue();
    if (selected == -1) {
        return;
    }
    IDiveImporter::Log log;
    const IDiveImporter::Result result = m_importer.getLog(log, static_cast<std::uint32_t>(selected));
    switch (result) {
    case IDiveImporter::READ:
        break;
    case IDiveImporter::NOT_FOUND:
        tell(Popup::ERROR, TextId::DIVE_NOT_FOUND);
        return;
    case IDiveImporter::UNREADABLE:
        tell(Popup::ERROR, TextId::LOGBOOK_NOT_READ);
        return;
    case IDiveImporter::NO_LOGBOOK:
        tell(Popup::ERROR, TextId::NO_LOGBOOK_NOTHING_IMPORTED);
        return;
    }
    m_viewEnabled.setValue(false);
    m_clearEnabled.setValue(true);

    const double altitude = altitudeMeters(m_settings);
    const bool plausible = isPlausible(log, altitude);
    if (plausible) {
        TrimixTissueSet tissues;
        TrimixRGBM rgbm;
        tissues.init(true, conservatismLevel(m_settings), altitude, &rgbm);
        tissues.setMixture(static_cast<int>(log.m_bottomO2), static_cast<int>(log.m_bottomHe));
        tissues.setOxygenToxicity(static_cast<double>(log.m_cns), static_cast<double>(log.m_otu));
        for (int i = 0; i < TrimixTissueSet::NUMBER_OF_TISSUES; ++i) {
            const auto compartment = static_cast<std::size_t>(i);
            tissues.setTissuePressures(i, log.m_nitrogenPressures[compartment],
                                       log.m_heliumPressures[compartment]);
        }
        m_serie.getCurrentPlan()->getTissueSet() = tissues;
    } else {
        DebugTrace() << "Dive " << log.m_id
                     << ": the logged tissue state is incomplete or out of range; the logged profile is "
                        "simulated instead\n";
        m_serie.getCurrentPlan()->getTissueSet() = simulateLoggedProfile(log, m_serie, m_settings);
    }
    m_serie.getCurrentPlan()->setProfileSamples(log.m_samples);
    m_importName.setValue(log.m_name);
    m_serie.getCurrentPlan()->setImportName(m_importName.getValue());
    m_viewEnabled.setValue(false);
    m_clearEnabled.setValue(true);

    if (!plausible) {
        // Dive 1 starts from a diver fresh at the surface: whatever the diver carried from dives before
        // it is missing from the simulated state, and the next dive is planned lighter by that much.
        tell(Popup::INFORMATION,
             earlierDive(m_serie) ? TextId::TISSUES_SIMULATED : TextId::TISSUES_SIMULATED_FROM_SURFACE);
    }
}

void ImportDiveFacade::clearDive()
{
    m_clearEnabled.setValue(false);
    m_viewEnabled.setValue(m_selectedLog.getValue() != -1);
    // The end-of-dive state stays as imported until the next simulation, which replaces it now that
    // the plan has no profile; the import name model stays so the page keeps its dive focused.
    m_serie.getCurrentPlan()->setProfileSamples({});
    m_serie.getCurrentPlan()->setImportName("");
}

void ImportDiveFacade::refreshUsers()
{
    Users users;
    const IDiveImporter::Result result = m_importer.getUsers(users);
    m_users.setValue(users);
    switch (result) {
    case IDiveImporter::READ:
        m_logbookState.setValue(LOGBOOK_READ);
        break;
    case IDiveImporter::NOT_FOUND:
        m_logbookState.setValue(USER_NOT_FOUND);
        break;
    case IDiveImporter::UNREADABLE:
        m_logbookState.setValue(LOGBOOK_UNREADABLE);
        break;
    case IDiveImporter::NO_LOGBOOK:
        m_logbookState.setValue(NO_LOGBOOK_FOUND);
        break;
    }
}

void ImportDiveFacade::selectedLogChanged(const ModelToolkit::IValueModel<int>::Event&)
{
    updateViewEnabled();
}

void ImportDiveFacade::serieChanged(DivePlanSerie::Changed eventP)
{
    if ((eventP.what & DivePlanSerie::CURRENT_CHANGED) == 0) {
        return;
    }
    const std::shared_ptr<DivePlan> plan = m_serie.getCurrentPlan();
    updateViewEnabled();
    m_clearEnabled.setValue(isImported(*plan));
    m_importName.setValue(plan->getImportName());
}

} // namespace Halvex::Diving
