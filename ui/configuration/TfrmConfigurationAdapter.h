#pragma once

#include "facades/IConfigurationFacade.h"
#include "toolkit/TBooleanEditAdapter.h"
#include "toolkit/TButtonAdapter.h"
#include "toolkit/TModelValueAdapter.h"
#include "toolkit/TSelectionModelAdapter.h"
#include "toolkit/TSpinnerAdapter.h"
#include "toolkit/TTextModelAdapter.h"
#include "toolkit/ViewAdapterBase.h"
#include "ui/QtPropertyAccess.h"

#include <QPushButton>

class TfrmConfiguration;

// Binds the configuration dialog to the configuration facade: the unit system, the ten number fields
// (their ranges and steps from the facade's pickers), the two modes, the two check boxes (held until
// the dialog commits), the reserve fields' colours, the three commands and the unit names. The
// cylinder table the dialog fills and reads itself, from the two models this adapter hands it.
class TfrmConfigurationAdapter : public Halvex::Adapters::ViewAdapterBase
{
public:
    TfrmConfigurationAdapter(TfrmConfiguration& formP, Halvex::Diving::IConfigurationFacade& facadeP);

    Halvex::ModelToolkit::IValueModel<Halvex::Diving::IConfigurationFacade::CylinderList>& getCylinders()
    {
        return m_cylinders;
    }
    Halvex::ModelToolkit::IValueModel<Halvex::Diving::IConfigurationFacade::CylinderMinMaxData>&
    getCylinderMinMax()
    {
        return m_cylinderMinMax;
    }

private:
    template <class C>
    using Selection = Halvex::Adapters::TSelectionModelAdapter<C, Halvex::Adapters::SelectionProperty>;
    using Spinner = Halvex::Adapters::TSpinnerAdapter<QDoubleSpinBox, Halvex::Adapters::SpinProperty>;
    using Check = Halvex::Adapters::TBooleanEditAdapter<QCheckBox, Halvex::Adapters::CheckedProperty>;
    using FieldColor =
        Halvex::Adapters::TModelValueAdapter<QDoubleSpinBox, Halvex::Adapters::ColorProperty, int>;
    using Command = Halvex::Adapters::TButtonAdapter<QPushButton>;
    using Caption = Halvex::Adapters::TTextModelAdapter<QLabel, Halvex::Adapters::CaptionProperty>;

    Selection<Halvex::Adapters::RadioGroup> m_unitSystem;
    Spinner m_bottomSac;
    Spinner m_decoSac;
    Spinner m_maxEnd;
    Spinner m_gasSwitchStop;
    Spinner m_lastDecoStop;
    Spinner m_descentRate;
    Spinner m_maxPpo2Bottom;
    Spinner m_maxPpo2Deco;
    Spinner m_gasReserveBottom;
    Spinner m_gasReserveDeco;
    Selection<QComboBox> m_personalMode;
    Selection<QComboBox> m_altitudeMode;
    Check m_includesDescent;
    Check m_showAutomatically;
    FieldColor m_gasReserveBottomColor;
    FieldColor m_gasReserveDecoColor;
    Command m_ok;
    Command m_addCylinder;
    Command m_cancel;
    Caption m_maxEndUnit;
    Caption m_lastDecoStopUnit;
    Caption m_descentRateUnit;
    Caption m_bottomSacUnit;
    Caption m_decoSacUnit;
    Halvex::ModelToolkit::IValueModel<Halvex::Diving::IConfigurationFacade::CylinderList>& m_cylinders;
    Halvex::ModelToolkit::IValueModel<Halvex::Diving::IConfigurationFacade::CylinderMinMaxData>&
        m_cylinderMinMax;
};
