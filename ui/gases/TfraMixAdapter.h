/*
 * Declares the set of bindings that make up one gas editor's link to its models. Each member ties
 * one property of one control to one model, and the property tag in its type selects the
 * PropertyAccess that reads and writes the control. The members live as long as the adapter, which
 * the editor owns, so the controls and models they refer to must outlast it.
 */
#pragma once

#include "toolkit/PropertyAccess.h"
#include "toolkit/TBooleanModelAdapter.h"
#include "toolkit/TModelValueAdapter.h"
#include "toolkit/TSelectionModelAdapter.h"
#include "toolkit/TSpinnerAdapter.h"
#include "toolkit/TTextModelAdapter.h"
#include "toolkit/ViewAdapterBase.h"
#include "ui/QtPropertyAccess.h"
#include "ui/gases/GasPlanPropertyAccess.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>

class TfraMix;

namespace Halvex::Diving {
class IAdjusterFacade;
}

// Binds one gas editor to the adjuster facade's models of its gas. The lists, spin edits and sliders
// go both ways and are registered for their value events; everything else only shows its model.
class TfraMixAdapter : public Halvex::Adapters::ViewAdapterBase
{
public:
    // Keeps references to the frame's controls through its members; it does not create or own a
    // control.
    TfraMixAdapter(TfraMix& frameP, Halvex::Diving::IAdjusterFacade& facadeP, int mixIndexP);

    int mixIndex() const { return m_mixIndex; }

private:
    // Fixes the property and leaves the control type open, for the three lists.
    template <class C>
    using Selection = Halvex::Adapters::TSelectionModelAdapter<C, Halvex::Adapters::SelectionProperty>;
    // The tag stays open as well, because spin edits, sliders and the gauge are reached through
    // different properties.
    template <class C, class Tag>
    using Spinner = Halvex::Adapters::TSpinnerAdapter<C, Tag>;
    using Caption = Halvex::Adapters::TTextModelAdapter<QLabel, Halvex::Adapters::CaptionProperty>;

    int m_mixIndex;
    // Members are initialized in the order declared here, whatever the order in the constructor's
    // list, so keep the two alike.
    Selection<QComboBox> m_cylinder;
    Selection<QComboBox> m_gasType;
    Selection<QComboBox> m_state;
    Spinner<TSpinEdit, Halvex::Adapters::SpinProperty> m_size;
    Caption m_sizeUnit;
    Spinner<TSpinEdit, Halvex::Adapters::SpinProperty> m_pressure;
    Caption m_pressureUnit;
    Caption m_volume;
    Caption m_mod;
    Caption m_end;
    Caption m_consumption;
    Spinner<TSpinEdit, Halvex::Adapters::SpinProperty> m_oxygen;
    Spinner<TSpinEdit, Halvex::Adapters::SpinProperty> m_helium;
    // Uses the same adapter as the spin edits but has no handler registered, so the level goes
    // from the model to the gauge only.
    Spinner<QProgressBar, Halvex::Adapters::GaugeProperty> m_tankLevel;
    // Second bindings to the models behind m_oxygen and m_helium, each registered under its
    // slider's own address.
    Spinner<QSlider, Halvex::Adapters::TrackProperty> m_oxygenTrack;
    Spinner<QSlider, Halvex::Adapters::TrackProperty> m_heliumTrack;
    // The value is a gas index, not a colour: it ends in setColorIndex(), and the gauge looks the
    // colour up.
    Halvex::Adapters::TModelValueAdapter<TTankGauge, Halvex::Adapters::GaugeForeColorProperty, int>
        m_gaugeColor;
    Halvex::Adapters::TBooleanModelAdapter<TTankGauge, Halvex::Adapters::GaugeEnabledProperty> m_gaugeEnabled;
    Halvex::Adapters::TModelValueAdapter<QLabel, Halvex::Adapters::FontColorProperty, int> m_consumptionColor;
};
