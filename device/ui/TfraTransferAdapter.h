/*
 * Declares the adapter between the transfer page's controls and the facade's models, one member
 * for each binding. It owns neither side: the page's controls and the facade must both outlive it,
 * which the page ensures for its controls by destroying the adapter first.
 */
#pragma once

#include "device/ITransferFacade.h"
#include "toolkit/TBooleanEditAdapter.h"
#include "toolkit/TBooleanModelAdapter.h"
#include "toolkit/TButtonAdapter.h"
#include "toolkit/TSpinnerAdapter.h"
#include "toolkit/TTextModelAdapter.h"
#include "toolkit/ViewAdapterBase.h"
#include "ui/QtPropertyAccess.h"

#include <QPushButton>

class TfraTransfer;

// Binds the transfer page to the transfer facade: the alarm switches (held until the page commits),
// the alarm values, the texts, the button's caption and command, and which face the page shows.
class TfraTransferAdapter : public Halvex::Adapters::ViewAdapterBase
{
public:
    TfraTransferAdapter(TfraTransfer& frameP, Halvex::Diving::ITransferFacade& facadeP);

    Halvex::Diving::ITransferFacade::Rows getTransferData() const;
    Halvex::ModelToolkit::IValueModel<Halvex::Diving::ITransferFacade::Rows>& getTransferDataModel();

private:
    using Check = Halvex::Adapters::TBooleanEditAdapter<QCheckBox, Halvex::Adapters::CheckedProperty>;
    using Spinner = Halvex::Adapters::TSpinnerAdapter<QDoubleSpinBox, Halvex::Adapters::SpinProperty>;
    using Label = Halvex::Adapters::TTextModelAdapter<QLabel, Halvex::Adapters::CaptionProperty>;
    using Caption = Halvex::Adapters::TTextModelAdapter<QPushButton, Halvex::Adapters::CaptionProperty>;
    using Button = Halvex::Adapters::TButtonAdapter<QPushButton>;
    using Visible = Halvex::Adapters::TBooleanModelAdapter<QWidget, Halvex::Adapters::VisibleProperty>;

    // Refers to the model inside the facade; the rows are not cached here, so each read gives the
    // current ones.
    Halvex::ModelToolkit::IValueModel<Halvex::Diving::ITransferFacade::Rows>& m_rows;
    // Both switches are constructed with scope 0 and take part in the commit made by the transfer
    // button.
    Check m_depthAlarmEnabled;
    Check m_timeAlarmEnabled;
    Spinner m_depthAlarm;
    Spinner m_timeAlarm;
    Label m_personalMode;
    Label m_altitudeMode;
    Label m_depthUnit;
    // The button has two bindings, this one for its caption and m_button for its command.
    Caption m_buttonCaption;
    Button m_button;
    // Drives the visibility of panelConnected; hiding it uncovers the waiting face beneath.
    Visible m_connected;
    // This and m_notice show the same status line, one on each face, so the message can be read
    // whether or not a computer is connected.
    Label m_statusLine;
    Label m_notice;
};
