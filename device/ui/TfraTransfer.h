#pragma once

#include "device/ITransferFacade.h"
#include "toolkit/TSubscription.h"

#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class TfraTransferAdapter;

// The page for transferring the current plan to the dive computer. Until a computer has been read it
// says "Connect Dive Computer" and, under it, what last failed and what the device is doing; then it
// shows the eight gases a transfer would send, under them what a transfer would do that they cannot
// show (a gas of the computer it switches off), the depth and dive-time alarms with their switches,
// the planner's conservatism and altitude, and the button whose caption follows the transfer. The
// alarm switches reach the facade only when the button is pressed.
class TfraTransfer : public QWidget
{
    Q_OBJECT
public:
    // Takes its facade from the application-manager module, which must exist.
    explicit TfraTransfer(QWidget* ownerP = nullptr);
    TfraTransfer(Halvex::Diving::ITransferFacade& facadeP, QWidget* ownerP);
    ~TfraTransfer() override;

    // The list's columns.
    enum Column
    {
        columnGas,
        columnPO2,
        columnState
    };

    QWidget* panelNotConnected;
    QLabel* labelConnect;
    QLabel* labelStatus;
    QWidget* panelConnected;
    QLabel* labelDataToTrasfer;
    QTreeWidget* dxTransfer;
    QLabel* labelNotice;
    QCheckBox* checkDepthAlarm;
    QDoubleSpinBox* spinDepthAlarm;
    QLabel* labelDepthUnit;
    QCheckBox* checkTimeAlarm;
    QDoubleSpinBox* spinTimeAlarm;
    QLabel* labelMin;
    QLabel* labelPersonalMode;
    QLabel* labelPersonalModeVal;
    QLabel* labelAltitudeMode;
    QLabel* labelAltitudeModeVal;
    QPushButton* buttonTransfer;

public slots:
    // Commits the alarm switches, then runs the transfer.
    void buttonTransferClick(const QObject* senderP);
    // A switch clicked or an alarm value entered.
    void selectionChanged(const QObject* senderP);

private:
    using RowsEvent = const Halvex::ModelToolkit::IValueModel<Halvex::Diving::ITransferFacade::Rows>::Event&;
    using TextEvent = const Halvex::ModelToolkit::ITextModel::Event&;

    void build();
    void updateList();
    void rowsChanged(RowsEvent eventP);
    // The notice takes room only while it has something to say.
    void statusLineChanged(TextEvent eventP);

    Halvex::Diving::ITransferFacade& m_facade;
    std::unique_ptr<TfraTransferAdapter> m_adapter;
    std::optional<Halvex::SwToolkit::TSubscription<TfraTransfer, RowsEvent>> m_rowsObserver;
    std::optional<Halvex::SwToolkit::TSubscription<TfraTransfer, TextEvent>> m_statusLineObserver;
};
