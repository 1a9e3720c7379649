#pragma once

#include "gasblending/IGasMixFacade.h"
#include "toolkit/TBooleanModelAdapter.h"
#include "toolkit/TButtonAdapter.h"
#include "toolkit/TSpinnerAdapter.h"
#include "toolkit/TTextModelAdapter.h"
#include "toolkit/ViewAdapterBase.h"
#include "ui/QtPropertyAccess.h"

#include <QPushButton>

class TfraGasMixContinious;

// Binds the continuous-flow frame to the gas-mix facade: the inputs both ways, the result and the
// pressure captions one way, the two buttons to their commands and enablings.
class TfraGasMixContiniousAdapter : public Halvex::Adapters::ViewAdapterBase
{
public:
    TfraGasMixContiniousAdapter(TfraGasMixContinious& frameP, Halvex::Diving::IGasMixFacade& facadeP);

private:
    using Text = Halvex::Adapters::TTextModelAdapter<QLabel, Halvex::Adapters::CaptionProperty>;
    using Spinner = Halvex::Adapters::TSpinnerAdapter<QDoubleSpinBox, Halvex::Adapters::SpinProperty>;
    using Button = Halvex::Adapters::TButtonAdapter<QPushButton>;
    using ButtonEnabled =
        Halvex::Adapters::TBooleanModelAdapter<QPushButton, Halvex::Adapters::EnabledProperty>;

    Text m_leftoverPressureLabel;
    Text m_pressureLabel;
    Spinner m_leftoverPressure;
    Spinner m_leftoverO2;
    Spinner m_leftoverHe;
    Spinner m_wantedPressure;
    Spinner m_fillO2;
    Spinner m_fillHe;
    Text m_resultO2;
    Text m_resultHe;
    Button m_useGas;
    Button m_print;
    ButtonEnabled m_useGasEnabled;
    ButtonEnabled m_printEnabled;
};
