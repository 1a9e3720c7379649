#pragma once

#include "core/plan/DivePlan.h"
#include "facades/AdjusterManager.h"
#include "facades/TCylinderVolumeUnit.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/TNumberPickerModel.h"
#include "toolkit/TPluggableSelectionModel.h"
#include "toolkit/TSelectionModel.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TTextModel.h"
#include "toolkit/TValueModel.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Halvex::Diving {

class IDiveUnitManager;

// A picker over a gas's value that writes only a real change. Committing the item it already shows
// leaves the value alone, also a value beyond its range that it shows as its first or last item: a
// control that is merely left must not turn 100 % oxygen into 99, nor a 60-litre cylinder into 50.
template <class T>
class TMixturePicker : public ModelToolkit::TNumberPickerModel<T>
{
public:
    using ModelToolkit::TNumberPickerModel<T>::TNumberPickerModel;

    void setSelection(int indexP) override
    {
        if (indexP != this->getSelection()) {
            ModelToolkit::TNumberPickerModel<T>::setSelection(indexP);
        }
    }
};

// The models and reactions behind AdjusterFacade: it converts between the manager's internal units and
// whole display units, picks the picker ranges of the unit system and formats the texts.
//
// Main thread only. Everything passed in outlives it.
class AdjusterFacadeImp
{
public:
    // The models of one gas as the page shows them. The shown size and pressure come before the picker
    // slots whose pickers watch them, so they go after them.
    struct Models
    {
        ModelToolkit::TextModel caption;
        ModelToolkit::TValueModel<int> mixtureIndex;
        ModelToolkit::SelectionModel gasTypes;
        ModelToolkit::SelectionModel states;
        ModelToolkit::TValueModel<double> shownSize;  // whole litres or cubic feet
        ModelToolkit::TValueModel<int> shownPressure; // whole bar or psi
        ModelToolkit::PluggableSelectionModel sizePicker;
        ModelToolkit::PluggableSelectionModel pressurePicker;
        ModelToolkit::TextModel volume;
        ModelToolkit::TextModel mod;
        ModelToolkit::TextModel end;
        ModelToolkit::TextModel consumption;
        ModelToolkit::TValueModel<int> consumptionColor;
        ModelToolkit::TValueModel<bool> enabled;
        std::unique_ptr<TMixturePicker<int>> oxygen;
        std::unique_ptr<TMixturePicker<int>> helium;
        std::unique_ptr<TMixturePicker<int>> tankLevel;
        std::shared_ptr<CylinderVolumeUnit> volumeUnit;
    };

    AdjusterFacadeImp(AdjusterManager& managerP, IDiveUnitManager& unitsP);
    ~AdjusterFacadeImp();

    AdjusterFacadeImp(const AdjusterFacadeImp&) = delete;
    AdjusterFacadeImp& operator=(const AdjusterFacadeImp&) = delete;

    // The neutral set for an index beyond the gases.
    Models& models(unsigned int mixtureP);
    ModelToolkit::ISelectionModel& getCylinder(unsigned int mixtureP)
    {
        return m_manager.getCylinder(mixtureP);
    }
    ModelToolkit::ITextModel& getVolumeUnitText();
    ModelToolkit::ITextModel& getPressureUnitText();

    static constexpr int LOW_PRESSURE_COLOR = 0x8080FF; // light red, 0x00BBGGRR
    static constexpr int NORMAL_COLOR = 0x000000;

private:
    using IntEvent = const ModelToolkit::IValueModel<int>::Event&;
    using DoubleEvent = const ModelToolkit::IValueModel<double>::Event&;
    using BoolEvent = const ModelToolkit::IValueModel<bool>::Event&;
    using SelectionEvent = const ModelToolkit::ISelectionModel::Event&;
    template <class E>
    using Subscription = SwToolkit::TSubscription<AdjusterFacadeImp, E>;

    static constexpr unsigned int MIXTURES = DivePlan::NUMBER_OF_MIXTURES;

    // The gas whose model (as getModel gives it for an index) sent the event; -1 for none.
    template <class Source, class GetModel>
    int indexOf(const Source* sourceP, GetModel getModelP);
    template <class E, class S>
    void subscribe(S& sourceP, void (AdjusterFacadeImp::*methodP)(E));

    int unitSystem();
    // The size and pressure pickers of the unit system, with the shown values and the texts.
    void rebuildUnitModels();
    void sizeToDisplay(unsigned int mixtureP);
    void sizeToManager(unsigned int mixtureP);
    void pressureToDisplay(unsigned int mixtureP);
    void pressureToManager(unsigned int mixtureP);
    int displayedSize(unsigned int mixtureP);
    int displayedPressure(unsigned int mixtureP);
    void updateCaption(unsigned int mixtureP);
    void updateEnabled(unsigned int mixtureP);
    void updateGasVolumeText(unsigned int mixtureP);
    void updateModText(unsigned int mixtureP);
    void updateEndText(unsigned int mixtureP);
    void updateGasUsedText(unsigned int mixtureP);
    void updateGasUsedColor(unsigned int mixtureP);

    void unitSystemChanged(SelectionEvent eventP);
    void gasTypeChanged(IntEvent eventP);
    void gasTypeSelected(SelectionEvent eventP);
    void stateChanged(IntEvent eventP);
    void stateSelected(SelectionEvent eventP);
    void cylinderSizeChanged(DoubleEvent eventP);
    void cylinderSizeEdited(DoubleEvent eventP);
    void cylinderPressureChanged(IntEvent eventP);
    void cylinderPressureEdited(IntEvent eventP);
    void gasVolumeChanged(DoubleEvent eventP);
    void modChanged(DoubleEvent eventP);
    void endChanged(DoubleEvent eventP);
    void gasUsedChanged(DoubleEvent eventP);
    void pressureLowChanged(BoolEvent eventP);
    void gasChanged(IntEvent eventP);

    AdjusterManager& m_manager;
    IDiveUnitManager& m_units;
    // What the neutral set's pickers show: nothing of any gas.
    ModelToolkit::TValueModel<int> m_neutralValue;
    std::array<Models, MIXTURES + 1> m_models;
    // True while the size and pressure pickers are rebuilt: the shown values then go to no gas.
    bool m_updating = false;

    // After the models: they detach before the models go.
    Subscription<SelectionEvent> m_unitSystemObserver;
    std::vector<std::shared_ptr<void>> m_mixtureObservers;
};

} // namespace Halvex::Diving
