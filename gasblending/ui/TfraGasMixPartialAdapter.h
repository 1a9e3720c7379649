/*
 * Declares the bindings between the partial-pressure frame and the facade as members, one for each
 * bound property of a control. The aliases name the combinations of widget type and property, so
 * the members stay short. The members are constructed in the order they are declared and destroyed
 * in reverse, together with the adapter.
 */
#pragma once

#include "gasblending/IGasMixFacade.h"
#include "toolkit/TBooleanModelAdapter.h"
#include "toolkit/TButtonAdapter.h"
#include "toolkit/TModelValueAdapter.h"
#include "toolkit/TSelectionModelAdapter.h"
#include "toolkit/TSpinnerAdapter.h"
#include "toolkit/TTextModelAdapter.h"
#include "toolkit/ViewAdapterBase.h"
#include "ui/QtPropertyAccess.h"

#include <QPushButton>

class TfraGasMixPartial;

// Binds the partial-pressure frame to the gas-mix facade: the inputs both ways, the results, captions,
// the drop row's look and the buttons' enabling one way, the two buttons to their commands.
class TfraGasMixPartialAdapter : public Halvex::Adapters::ViewAdapterBase
{
public:
    TfraGasMixPartialAdapter(TfraGasMixPartial& frameP, Halvex::Diving::IGasMixFacade& facadeP);

private:
    // Leaves the label's property open; Text below fixes it to the caption.
    template <class Tag>
    using Label = Halvex::Adapters::TTextModelAdapter<QLabel, Tag>;
    using Text = Label<Halvex::Adapters::CaptionProperty>;
    using Spinner = Halvex::Adapters::TSpinnerAdapter<QDoubleSpinBox, Halvex::Adapters::SpinProperty>;
    using Selection =
        Halvex::Adapters::TSelectionModelAdapter<QComboBox, Halvex::Adapters::SelectionProperty>;
    // Takes the widget type as well as the property, as flags here drive labels, buttons and spin
    // boxes.
    template <class C, class Tag>
    using Flag = Halvex::Adapters::TBooleanModelAdapter<C, Tag>;
    using FontColor = Halvex::Adapters::TModelValueAdapter<QLabel, Halvex::Adapters::FontColorProperty, int>;
    using Button = Halvex::Adapters::TButtonAdapter<QPushButton>;

    Text m_leftoverPressureLabel;
    Text m_newMixPressureLabel;
    Spinner m_leftoverPressure;
    Spinner m_leftoverO2;
    Spinner m_leftoverHe;
    Spinner m_newPressure;
    Spinner m_newO2;
    Spinner m_newHe;
    Spinner m_topupO2;
    Spinner m_topupHe;
    Selection m_addFirst;
    Selection m_mixingMode;
    // The drop row is hidden through two bindings, caption and value, because they are separate
    // labels.
    Flag<QLabel, Halvex::Adapters::VisibleProperty> m_dropLabelVisible;
    Flag<QLabel, Halvex::Adapters::VisibleProperty> m_dropValueVisible;
    Text m_dropValue;
    Text m_firstLabel;
    Text m_firstValue;
    Text m_secondLabel;
    Text m_secondValue;
    Text m_topupValue;
    // Four bindings work on this one label: text, visibility, bold and colour.
    Text m_dropLabel;
    Flag<QLabel, Halvex::Adapters::BoldProperty> m_dropLabelBold;
    FontColor m_dropLabelColor;
    Button m_useGas;
    Button m_print;
    Flag<QPushButton, Halvex::Adapters::EnabledProperty> m_useGasEnabled;
    Flag<QPushButton, Halvex::Adapters::EnabledProperty> m_printEnabled;
    // Both top-up inputs need a binding of their own, though they follow the same facade flag.
    Flag<QDoubleSpinBox, Halvex::Adapters::EnabledProperty> m_topupO2Enabled;
    Flag<QDoubleSpinBox, Halvex::Adapters::EnabledProperty> m_topupHeEnabled;
    Text m_topupLabel;
};
