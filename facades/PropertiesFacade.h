#pragma once

#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/settings/IDiveUnitManager.h"
#include "facades/IPropertiesFacade.h"
#include "toolkit/IValueModel.h"
#include "toolkit/TMemberFunction1.h"
#include "toolkit/TQuantityTextModel.h"
#include "toolkit/TSelectionTextModel.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TTextModel.h"
#include "toolkit/TValueModel.h"

#include <string>

namespace Halvex::Diving {

class DepthSampleContainer;
class IFathomixSettings;

// Feeds the plan-properties panel. The setting texts sit directly on the settings' models and the unit
// models, so a changed setting or unit system shows without the facade doing anything; the facade
// itself only follows the dive (time after every simulation, maximum depth when the current plan's
// samples or the current plan change) and the applied reserve colours of the configuration.
//
// Main thread only. Everything passed in outlives the facade.
class PropertiesFacade : public IPropertiesFacade
{
public:
    // The colour models are the configuration's applied reserve colours (bottom, deco).
    PropertiesFacade(IFathomixSettings& settingsP, IDiveUnitManager& unitsP, DivePlanSerie& serieP,
                     DepthSampleContainer& samplesP, ModelToolkit::IValueModel<int>& bottomColorP,
                     ModelToolkit::IValueModel<int>& decoColorP);
    ~PropertiesFacade() override;

    PropertiesFacade(const PropertiesFacade&) = delete;
    PropertiesFacade& operator=(const PropertiesFacade&) = delete;

    ModelToolkit::ITextModel& getDiveTime() override { return m_diveTime; }
    ModelToolkit::ITextModel& getMaxDepth() override { return m_maxDepth; }
    ModelToolkit::IValueModel<int>& getGasReserveBottomColor() override { return m_gasReserveBottomColor; }
    ModelToolkit::IValueModel<int>& getGasReserveDecoColor() override { return m_gasReserveDecoColor; }
    ModelToolkit::ITextModel& getPersonalMode() override { return m_personalMode; }
    ModelToolkit::ITextModel& getAltitudeMode() override { return m_altitudeMode; }
    ModelToolkit::ITextModel& getBottomSac() override { return m_bottomSac; }
    ModelToolkit::ITextModel& getDecoSac() override { return m_decoSac; }
    ModelToolkit::ITextModel& getMaxPpo2Bottom() override { return m_maxPpo2Bottom; }
    ModelToolkit::ITextModel& getMaxPpo2Deco() override { return m_maxPpo2Deco; }
    ModelToolkit::ITextModel& getGasReserveBottom() override { return m_gasReserveBottom; }
    ModelToolkit::ITextModel& getGasReserveDeco() override { return m_gasReserveDeco; }
    ModelToolkit::ITextModel& getMaxEnd() override { return m_maxEnd; }
    ModelToolkit::ITextModel& getGasSwitchStop() override { return m_gasSwitchStop; }
    ModelToolkit::ITextModel& getDescentRate() override { return m_descentRate; }

    // "hh:mm:ss", at least two digits each; the hours are not limited.
    static std::string formatDiveTime(unsigned int secondsP);

private:
    using ColorEvent = const ModelToolkit::IValueModel<int>::Event&;
    using DoubleFormatter = SwToolkit::TMemberFunction1<PropertiesFacade, std::string, double>;
    using IntFormatter = SwToolkit::TMemberFunction1<PropertiesFacade, std::string, int>;
    template <class E>
    using Subscription = SwToolkit::TSubscription<PropertiesFacade, E>;
    using DoubleQuantity = ModelToolkit::TQuantityTextModel<double>;
    using IntQuantity = ModelToolkit::TQuantityTextModel<int>;

    // The configuration flags a low reserve with light red; every other colour is plain black text.
    static int fontColor(int configurationColorP);

    unsigned int currentDiveTime() const;
    double currentMaxDepth() const;

    std::string formatVolumePerTime(double valueP);
    std::string formatLength(double valueP);
    std::string formatSpeed(double valueP);
    std::string formatPercent(int valueP);
    std::string formatTime(int valueP);
    std::string formatDepth(double valueP);

    void bottomColorChanged(ColorEvent eventP);
    void decoColorChanged(ColorEvent eventP);
    void planChanged(DivePlan::Changed eventP);
    void samplesChanged(const DepthSampleContainer& samplesP);
    void serieChanged(DivePlanSerie::Changed eventP);

    IFathomixSettings& m_settings;
    IDiveUnitManager& m_units;
    DivePlanSerie& m_serie;
    DepthSampleContainer& m_samples;
    ModelToolkit::IValueModel<int>& m_bottomColor;
    ModelToolkit::IValueModel<int>& m_decoColor;

    DoubleFormatter m_volumePerTimeFormatter;
    DoubleFormatter m_lengthFormatter;
    DoubleFormatter m_speedFormatter;
    IntFormatter m_percentFormatter;
    IntFormatter m_timeFormatter;
    DoubleFormatter m_depthFormatter;

    ModelToolkit::TextModel m_diveTime;
    ModelToolkit::TValueModel<double> m_maxDepthValue; // m
    DoubleQuantity m_maxDepth;
    ModelToolkit::TValueModel<int> m_gasReserveBottomColor;
    ModelToolkit::TValueModel<int> m_gasReserveDecoColor;
    ModelToolkit::SelectionTextModel m_personalMode;
    ModelToolkit::SelectionTextModel m_altitudeMode;
    DoubleQuantity m_bottomSac;
    DoubleQuantity m_decoSac;
    DoubleQuantity m_maxPpo2Bottom;
    DoubleQuantity m_maxPpo2Deco;
    IntQuantity m_gasReserveBottom;
    IntQuantity m_gasReserveDeco;
    DoubleQuantity m_maxEnd;
    IntQuantity m_gasSwitchStop;
    DoubleQuantity m_descentRate;

    // Last: they attach once everything they update is built, and detach first.
    Subscription<ColorEvent> m_bottomColorObserver{m_bottomColor, *this,
                                                   &PropertiesFacade::bottomColorChanged};
    Subscription<ColorEvent> m_decoColorObserver{m_decoColor, *this, &PropertiesFacade::decoColorChanged};
    Subscription<DivePlan::Changed> m_planObserver{DivePlan::getPublisher(), *this,
                                                   &PropertiesFacade::planChanged};
    Subscription<DivePlanSerie::Changed> m_serieObserver{DivePlanSerie::getPublisher(), *this,
                                                         &PropertiesFacade::serieChanged};
    Subscription<const DepthSampleContainer&> m_samplesObserver{m_samples, *this,
                                                                &PropertiesFacade::samplesChanged};
};

} // namespace Halvex::Diving
