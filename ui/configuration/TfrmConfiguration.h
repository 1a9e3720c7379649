#pragma once

#include "facades/IConfigurationFacade.h"
#include "toolkit/IValueModel.h"
#include "toolkit/TSubscription.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>

class CellEditorDelegate;
class CellGrid;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TfrmConfigurationAdapter;

namespace Halvex::Adapters {
class RadioGroup;
}

// The configuration dialog: the diver's settings and cylinder templates, edited on the configuration
// facade's working copy. OK stores the copy into the settings; every other way of closing the dialog
// (Cancel, Escape, the title bar's close button, the dialog going away unclosed) reverts the copy and
// changes nothing.
class TfrmConfiguration : public QDialog
{
    Q_OBJECT
public:
    using CylindersEvent =
        const Halvex::ModelToolkit::IValueModel<Halvex::Diving::IConfigurationFacade::CylinderList>::Event&;
    using MinMaxEvent = const Halvex::ModelToolkit::IValueModel<
        Halvex::Diving::IConfigurationFacade::CylinderMinMaxData>::Event&;

    enum CylinderColumn
    {
        columnName = 0,
        columnSize = 1,
        columnPressure = 2,
        columnGasType = 3
    };

    TfrmConfiguration(QWidget* ownerP, Halvex::Diving::IConfigurationFacade* facadeP);
    ~TfrmConfiguration() override;

    TfrmConfiguration(const TfrmConfiguration&) = delete;
    TfrmConfiguration& operator=(const TfrmConfiguration&) = delete;

    // The colour of the personal mode's box: light red for the two modes below "P0".
    void fitSize();
    void setPersonalModeColor();

    void selectionChanged(const void* senderP);
    void buttonOKClick();
    void buttonCancelClick();
    void buttonAddNewClick();
    void buttonDeleteClick();
    void buttonHelpClick();
    void dxCylindersEnter();
    void dxCylindersExit();
    void dxCylindersChangeNode(int previousRowP);
    void dxCylindersEdited();

    Halvex::Adapters::RadioGroup* radioUnits;
    QGroupBox* groupProperties;
    QDoubleSpinBox* spinBottomSAC;
    QDoubleSpinBox* spinDecoSAC;
    QDoubleSpinBox* spinMaxEnd;
    QDoubleSpinBox* spinGasSwitch;
    QDoubleSpinBox* spinLastDeco;
    QDoubleSpinBox* spinDescent;
    QDoubleSpinBox* spinPPO2Bottom;
    QDoubleSpinBox* spinPPO2Deco;
    QDoubleSpinBox* spinGasReserveBottom;
    QDoubleSpinBox* spinGasReserveDeco;
    QComboBox* comboPersonalMode;
    QComboBox* comboAltitudeMode;
    QLabel* labelBottomSacUnit;
    QLabel* labelDecoSACUnit;
    QLabel* labelMaxENDUnit;
    QLabel* labelGasSwitchUnit;
    QLabel* labelLastDecoUnit;
    QLabel* labelDescentRateUnit;
    QCheckBox* checkIncludes;
    QGroupBox* groupCylinders;
    QPushButton* buttonAddNew;
    QPushButton* buttonDelete;
    CellGrid* dxCylinders;
    QCheckBox* checkShowAutomatically;
    QPushButton* buttonOK;
    QPushButton* buttonCancel;
    QPushButton* buttonHelp;

public slots:
    // Every close but OK runs the facade's Cancel first.
    void done(int resultP) override;

protected:
    bool event(QEvent* eventP) override;
    bool eventFilter(QObject* watchedP, QEvent* eventP) override;

private:
    void buildLayout();
    void relayControlEvents();
    void onCylindersChanged(CylindersEvent eventP);
    void onCylinderMinMaxChanged(MinMaxEvent eventP);
    void fillTable();
    void applyCylinderLimits();
    // Sets the facade's list to what the table shows.
    void writeTableBack();
    void runCommand(const void* buttonP);
    void cancel();
    void focusChanged(QWidget* oldP, QWidget* nowP);
    bool inTable(const QWidget* widgetP) const;

    Halvex::Diving::IConfigurationFacade* m_facade;
    std::unique_ptr<TfrmConfigurationAdapter> m_adapter;
    // "Travel", "Bottom", "Deco" in the language of the run.
    QStringList m_roles;
    CellEditorDelegate* m_sizeDelegate = nullptr;
    CellEditorDelegate* m_pressureDelegate = nullptr;
    bool m_updatingTable = false;
    // OK or Cancel has run: the working copy is settled.
    bool m_settled = false;
    std::optional<Halvex::SwToolkit::TSubscription<TfrmConfiguration, CylindersEvent>> m_cylindersObserver;
    std::optional<Halvex::SwToolkit::TSubscription<TfrmConfiguration, MinMaxEvent>> m_minMaxObserver;
};
