/*
 * Builds and runs the configuration dialog: units, dive properties and an editable table of
 * cylinders. An edit in a field goes through selectionChanged to the adapter, while the table is
 * written back as a whole by writeTableBack; changed cylinders and limits come back through two
 * observers, which refill the table and reset its ranges. The flag m_updatingTable keeps the
 * program's own table changes from being taken for the user's. The flag m_settled tells that OK or
 * Cancel has run, after which edits are ignored and closing does not cancel again. The controls
 * must exist before the adapter, and the adapter before the observers.
 */
#include "ui/configuration/TfrmConfiguration.h"

#include "toolkit/CommitEvent.h"
#include "toolkit/EventHandlerMap.h"
#include "toolkit/Rounding.h"
#include "ui/ColorConversion.h"
#include "ui/HelpKey.h"
#include "ui/PanelColor.h"
#include "ui/UiText.h"
#include "ui/configuration/TfrmConfigurationAdapter.h"
#include "ui/widgets/CellEditorDelegate.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/DecimalSpinBox.h"
#include "ui/widgets/KeyboardButton.h"
#include "ui/widgets/RadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

using Halvex::Adapters::EventHandlerMap;
using Halvex::Adapters::ViewAdapterBase;
using Halvex::Diving::Cylinder;
using Halvex::Diving::IConfigurationFacade;

namespace {

const int SCOPE = 0;
// Stored as a property on the dialog and its input controls; the Help button and F1 ask for
// HELP_BUTTON_CONTEXT instead.
const int HELP_CONTEXT = 23;
const int HELP_BUTTON_CONTEXT = 1300;
const int CLIENT_WIDTH = 473;
const int CLIENT_HEIGHT = 530;
const int FIELD_WIDTH = 56;
const int BUTTON_WIDTH = 80;
const int BUTTON_HEIGHT = 25;
const int CYLINDER_BUTTON_WIDTH = 100;
const int TABLE_HEIGHT = 100;
// Applied twice: by the editor of the name column, and by writeTableBack when it reads the cell.
const int NAME_LENGTH = 20;
const int WARNING_COLOR = 0x8080FF;
// "P-2" and "P-1", the modes below the neutral one.
const int FIRST_SAFE_PERSONAL_MODE = 2;

// Read once for the run, in its language.
const QStringList& roleNames()
{
    // The position in this list is the cylinder's type number: fillTable looks the text up by
    // defaultType, and writeTableBack turns the text back into its index. The order must therefore
    // match the type constants of Cylinder.
    static const QStringList roles{uiText(TextId::TRAVEL), uiText(TextId::BOTTOM), uiText(TextId::DECO)};
    return roles;
}

// The rounded, gradient-filled buttons of the dialog.
const char* const BUTTON_STYLE =
    "QPushButton { border: 1px solid #9aa6b4; border-radius: 6px; padding: 2px 8px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dde4ec); }"
    "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f8fd, stop:1 "
    "#c9d9ec); }"
    "QPushButton:pressed { background: #c2d2e6; }"
    "QPushButton:default { border: 2px solid #2b5797; padding: 1px 7px; }"
    "QPushButton:disabled { color: #a0a0a0; border-color: #c8ced6; }";

// Gives a button its text, name and style, with widthP as the least width: a longer translated
// text makes it wider.
QPushButton* shapeButton(QWidget* parentP, int textP, const char* nameP, int widthP)
{
    auto* button = new QPushButton(uiText(textP), parentP);
    button->setObjectName(QString::fromLatin1(nameP));
    keyboardButton(*button);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString::fromLatin1(BUTTON_STYLE));
    // The size hint is asked for after the style sheet is set, because the sheet's padding and
    // border count in it.
    button->setMinimumSize(std::max(widthP, button->sizeHint().width()), BUTTON_HEIGHT);
    return button;
}

QLabel* fieldLabel(QWidget* parentP, int textP)
{
    return new QLabel(uiText(textP), parentP);
}

// Rounds to no decimals before converting, so 11.7 becomes 12 and not 11.
int wholeNumber(double valueP)
{
    return Halvex::SwToolkit::toWholeNumber(Halvex::SwToolkit::RoundTo(valueP, 0));
}

} // namespace

// The order matters: the controls are made first, then the adapter that receives this dialog, then
// the table's contents and limits, and the control signals last.
TfrmConfiguration::TfrmConfiguration(QWidget* ownerP, IConfigurationFacade* facadeP)
    : QDialog(ownerP, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_facade(facadeP)
{
    buildLayout();
    m_adapter = std::make_unique<TfrmConfigurationAdapter>(*this, *m_facade);
    m_roles = roleNames();
    // Set here and not in buildLayout, since the pick list needs the role texts that have just
    // been stored.
    dxCylinders->setItemDelegateForColumn(columnGasType, CellEditorDelegate::pickList(m_roles, dxCylinders));
    fillTable();
    // The observers serve later changes; the first contents and limits are put in by the direct
    // calls to fillTable and applyCylinderLimits.
    m_cylindersObserver.emplace(m_adapter->getCylinders(), *this, &TfrmConfiguration::onCylindersChanged);
    m_minMaxObserver.emplace(m_adapter->getCylinderMinMax(), *this,
                             &TfrmConfiguration::onCylinderMinMaxChanged);
    // The number delegates start with a range of 0 to 0. Without this call writeTableBack would
    // clamp each size and pressure to 0.
    applyCylinderLimits();
    setPersonalModeColor();
    // Connected only now, so that filling the controls above does not come back as edits by the
    // user.
    relayControlEvents();
    fitSize();
}

// One size that the user cannot change: the design's, or more where the language's texts or the units'
// names need it. Switching to the longer unit names may widen it; nothing makes it smaller.
void TfrmConfiguration::fitSize()
{
    // Each dimension takes the largest of the three: a hint of 500 x 400 on a dialog of 473 x 530
    // gives 500 x 530.
    setFixedSize(minimumSizeHint().expandedTo(size()).expandedTo(QSize(CLIENT_WIDTH, CLIENT_HEIGHT)));
}

// A text that changed (a unit's name) may need more room than the dialog's size gives.
bool TfrmConfiguration::event(QEvent* eventP)
{
    const bool handled = QDialog::event(eventP);
    if (eventP->type() == QEvent::LayoutRequest) {
        fitSize();
    }
    return handled;
}

// A dialog that goes without having been closed leaves no edits behind in the working copy either.
TfrmConfiguration::~TfrmConfiguration()
{
    // The focus can still be in the cylinder table when the dialog goes (it is destroyed right after
    // closing, before another window takes the focus): its children go one by one from here on, and
    // the table's last focus change must not reach buttons already gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Must come before the adapter is released, as cancel sends its command through it.
    if (!m_settled) {
        cancel();
    }
    // The observers were attached to values obtained from the adapter, so they go before it does.
    // From then on selectionChanged finds a null adapter and returns.
    m_minMaxObserver.reset();
    m_cylindersObserver.reset();
    m_adapter.reset();
    // The base class hides the dialog, takes the focus from a control and deletes the controls after
    // this dialog's own part is gone; what is signalled then (the focus moving, a spin box's editing
    // finished) must not reach it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    for (QWidget* control : findChildren<QWidget*>()) {
        control->blockSignals(true);
    }
}

// Creates the controls and lays them out from top to bottom. The values, the number ranges of the
// cylinder columns and the pick list of gas types are left to the constructor's later steps.
void TfrmConfiguration::buildLayout()
{
    setObjectName(QStringLiteral("frmConfiguration"));
    setWindowTitle(uiText(TextId::CONFIGURATION));
    setPanelColor(*this);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(10, 8, 8, 8);
    form->setSpacing(7);

    radioUnits = new Halvex::Adapters::RadioGroup(this);
    radioUnits->setObjectName(QStringLiteral("radioUnits"));
    radioUnits->setTitle(uiText(TextId::UNITS));
    radioUnits->setColumns(2);
    form->addWidget(radioUnits);

    groupProperties = new QGroupBox(uiText(TextId::DIVE_PROPERTIES), this);
    groupProperties->setObjectName(QStringLiteral("groupProperties"));
    auto* grid = new QGridLayout(groupProperties);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    // Column 3 stays empty: it is the gap between the left fields in columns 0 to 2 and the right
    // ones in 4 and 5, and it takes the spare width.
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(3, 12);
    auto spinBox = [this](const char* nameP) {
        auto* spin = new DecimalSpinBox(groupProperties);
        spin->setObjectName(QString::fromLatin1(nameP));
        spin->setFixedWidth(FIELD_WIDTH);
        spin->setAlignment(Qt::AlignRight);
        // The value is reported when the entry is finished and not at each key: typing 18 does not
        // report 1 first.
        spin->setKeyboardTracking(false);
        return spin;
    };
    auto unitLabel = [this](const char* nameP) {
        auto* label = new QLabel(groupProperties);
        label->setObjectName(QString::fromLatin1(nameP));
        return label;
    };
    // The tab order runs down the left column, then down the right one.
    const struct
    {
        int caption;
        // The address of the dialog's member, through which the loop below stores the control it
        // makes.
        QDoubleSpinBox** spin;
        const char* spinName;
        QLabel** unit;
        const char* unitName;
    } left[] = {
        {TextId::SAC_BOTTOM, &spinBottomSAC, "spinBottomSAC", &labelBottomSacUnit, "labelBottomSacUnit"},
        {TextId::SAC_DECO, &spinDecoSAC, "spinDecoSAC", &labelDecoSACUnit, "labelDecoSACUnit"},
        {TextId::MAX_END, &spinMaxEnd, "spinMaxEnd", &labelMaxENDUnit, "labelMaxENDUnit"},
        {TextId::GAS_SWITCH_STOP, &spinGasSwitch, "spinGasSwitch", &labelGasSwitchUnit, "labelGasSwitchUnit"},
        {TextId::LAST_DECO_STOP, &spinLastDeco, "spinLastDeco", &labelLastDecoUnit, "labelLastDecoUnit"},
        {TextId::DESCENT_RATE, &spinDescent, "spinDescent", &labelDescentRateUnit, "labelDescentRateUnit"}};
    int row = 0;
    for (const auto& field : left) {
        grid->addWidget(fieldLabel(groupProperties, field.caption), row, 0);
        *field.spin = spinBox(field.spinName);
        grid->addWidget(*field.spin, row, 1);
        *field.unit = unitLabel(field.unitName);
        grid->addWidget(*field.unit, row, 2);
        ++row;
    }
    // This unit is minutes, so its text is fixed here.
    labelGasSwitchUnit->setText(QStringLiteral("min"));
    const struct
    {
        int caption;
        QDoubleSpinBox** spin;
        const char* name;
    } right[] = {{TextId::PPO2_BOTTOM, &spinPPO2Bottom, "spinPPO2Bottom"},
                 {TextId::PPO2_DECO, &spinPPO2Deco, "spinPPO2Deco"},
                 {TextId::RESERVE_BOTTOM, &spinGasReserveBottom, "spinGasReserveBottom"},
                 {TextId::RESERVE_DECO, &spinGasReserveDeco, "spinGasReserveDeco"}};
    // Starts again at the top, so that the right fields stand beside the left ones. The four
    // numbers take rows 0 to 3 and the two mode boxes rows 4 and 5.
    row = 0;
    for (const auto& field : right) {
        grid->addWidget(fieldLabel(groupProperties, field.caption), row, 4);
        *field.spin = spinBox(field.name);
        grid->addWidget(*field.spin, row, 5);
        ++row;
    }
    for (const auto& [caption, combo, name] :
         {std::tuple{TextId::PERSONAL_MODE, &comboPersonalMode, "comboPersonalMode"},
          std::tuple{TextId::ALTITUDE_MODE, &comboAltitudeMode, "comboAltitudeMode"}}) {
        grid->addWidget(fieldLabel(groupProperties, caption), row, 4);
        *combo = new QComboBox(groupProperties);
        (*combo)->setObjectName(QString::fromLatin1(name));
        (*combo)->setFixedWidth(FIELD_WIDTH);
        grid->addWidget(*combo, row, 5);
        ++row;
    }
    checkIncludes = new QCheckBox(uiText(TextId::INCLUDES_DESCENT), groupProperties);
    checkIncludes->setObjectName(QStringLiteral("checkIncludes"));
    // Both sides have filled six rows, so row is 6 here and the box spans the full width below
    // them. The row is counted on the right side only: a longer left side would need its own
    // count.
    grid->addWidget(checkIncludes, row, 0, 1, 6);
    form->addWidget(groupProperties);

    groupCylinders = new QGroupBox(uiText(TextId::MY_CYLINDERS), this);
    groupCylinders->setObjectName(QStringLiteral("groupCylinders"));
    auto* cylinders = new QVBoxLayout(groupCylinders);
    auto* cylinderButtons = new QHBoxLayout;
    buttonAddNew = shapeButton(groupCylinders, TextId::ADD_NEW, "buttonAddNew", CYLINDER_BUTTON_WIDTH);
    buttonDelete =
        shapeButton(groupCylinders, TextId::DELETE_CYLINDER, "buttonDelete", CYLINDER_BUTTON_WIDTH);
    // Tab reaches them, a click leaves the focus in the table: Delete acts on its focused row.
    buttonAddNew->setFocusPolicy(Qt::TabFocus);
    buttonDelete->setFocusPolicy(Qt::TabFocus);
    // Stays off until the table has a current row and the focus; dxCylindersEnter,
    // dxCylindersChangeNode and buttonAddNewClick turn it on.
    buttonDelete->setEnabled(false);
    cylinderButtons->addWidget(buttonAddNew);
    cylinderButtons->addSpacing(10);
    cylinderButtons->addWidget(buttonDelete);
    cylinderButtons->addStretch(1);
    cylinders->addLayout(cylinderButtons);
    dxCylinders = new CellGrid(groupCylinders);
    dxCylinders->setObjectName(QStringLiteral("dxCylinders"));
    dxCylinders->setMinimumHeight(TABLE_HEIGHT);
    dxCylinders->setFrameShape(QFrame::StyledPanel);
    dxCylinders->setColumnCount(4);
    dxCylinders->setHorizontalHeaderLabels({uiText(TextId::CYLINDER_NAME), uiText(TextId::SIZE),
                                            uiText(TextId::PRESSURE), uiText(TextId::GAS_TYPE)});
    // The design's widths, or each caption's where it needs more; the last column takes what is left.
    const int widths[] = {124, 83, 64, 83};
    QHeaderView* header = dxCylinders->horizontalHeader();
    for (int column = columnName; column <= columnGasType; ++column) {
        // The column constants serve as indexes into widths, so the two must keep the same order.
        // The captions have to be set already, since the size hint measures them.
        dxCylinders->setColumnWidth(column, std::max(widths[column], header->sectionSizeHint(column)));
    }
    header->setStretchLastSection(true);
    dxCylinders->setItemDelegateForColumn(columnName, CellEditorDelegate::text(NAME_LENGTH, dxCylinders));
    // The range of 0 to 0 lasts only until applyCylinderLimits sets the real one. Both delegates
    // are kept as members because writeTableBack also reads their limits.
    m_sizeDelegate = CellEditorDelegate::number(0, 0, dxCylinders);
    m_pressureDelegate = CellEditorDelegate::number(0, 0, dxCylinders);
    dxCylinders->setItemDelegateForColumn(columnSize, m_sizeDelegate);
    dxCylinders->setItemDelegateForColumn(columnPressure, m_pressureDelegate);
    cylinders->addWidget(dxCylinders, 1);
    form->addWidget(groupCylinders, 1);

    auto* bottom = new QHBoxLayout;
    checkShowAutomatically = new QCheckBox(uiText(TextId::DONT_SHOW_AGAIN), this);
    checkShowAutomatically->setObjectName(QStringLiteral("checkShowAutomatically"));
    bottom->addWidget(checkShowAutomatically);
    bottom->addStretch(1);
    buttonOK = shapeButton(this, TextId::OK, "buttonOK", BUTTON_WIDTH);
    buttonCancel = shapeButton(this, TextId::CANCEL, "buttonCancel", BUTTON_WIDTH);
    buttonHelp = shapeButton(this, TextId::HELP, "buttonHelp", BUTTON_WIDTH);
    for (QPushButton* button : {buttonOK, buttonCancel, buttonHelp}) {
        bottom->addSpacing(10);
        bottom->addWidget(button);
    }
    // Enter confirms the dialog, unless another button has the focus.
    buttonOK->setDefault(true);
    form->addLayout(bottom);

    for (QWidget* control : std::initializer_list<QWidget*>{
             radioUnits, spinBottomSAC, spinDecoSAC, spinMaxEnd, spinGasSwitch, spinLastDeco, spinDescent,
             spinPPO2Bottom, spinPPO2Deco, spinGasReserveBottom, spinGasReserveDeco, comboPersonalMode,
             comboAltitudeMode, checkIncludes, dxCylinders, checkShowAutomatically}) {
        control->setProperty("helpContext", HELP_CONTEXT);
    }
    setProperty("helpContext", HELP_CONTEXT);
    // The table is never narrower than its columns.
    int columns = 2 * dxCylinders->frameWidth() + dxCylinders->verticalScrollBar()->sizeHint().width();
    for (int column = columnName; column <= columnGasType; ++column) {
        columns += dxCylinders->columnWidth(column);
    }
    // The design's column widths alone make 354; the frame and the vertical scroll bar come on
    // top, so that a scroll bar takes no room from the columns.
    dxCylinders->setMinimumWidth(columns);
}

// Sends the edits of all input controls outside the table to selectionChanged, which tells them
// apart by the sender's address. Buttons, the table and the focus have handlers of their own.
void TfrmConfiguration::relayControlEvents()
{
    const Halvex::Adapters::EventDispatch dispatch = [this](const void* senderP, int) {
        selectionChanged(senderP);
    };
    Halvex::Adapters::relayEvents(*radioUnits, EventHandlerMap::EDIT, dispatch);
    for (QDoubleSpinBox* spin :
         {spinBottomSAC, spinDecoSAC, spinMaxEnd, spinGasSwitch, spinLastDeco, spinDescent, spinPPO2Bottom,
          spinPPO2Deco, spinGasReserveBottom, spinGasReserveDeco}) {
        Halvex::Adapters::relayEvents(*spin, EventHandlerMap::EDIT, dispatch);
        // Lets eventFilter see the mouse-up on the field's arrows.
        spin->installEventFilter(this);
    }
    for (QComboBox* combo : {comboPersonalMode, comboAltitudeMode}) {
        Halvex::Adapters::relayEvents(*combo, EventHandlerMap::EDIT, dispatch);
    }
    for (QCheckBox* check : {checkIncludes, checkShowAutomatically}) {
        Halvex::Adapters::relayEvents(*check, EventHandlerMap::EDIT, dispatch);
    }
    connect(buttonOK, &QPushButton::clicked, this, &TfrmConfiguration::buttonOKClick);
    connect(buttonCancel, &QPushButton::clicked, this, &TfrmConfiguration::buttonCancelClick);
    connect(buttonAddNew, &QPushButton::clicked, this, &TfrmConfiguration::buttonAddNewClick);
    connect(buttonDelete, &QPushButton::clicked, this, &TfrmConfiguration::buttonDeleteClick);
    connect(buttonHelp, &QPushButton::clicked, this, &TfrmConfiguration::buttonHelpClick);
    // This signal also comes when the program sets a cell, which is why dxCylindersEdited looks at
    // m_updatingTable.
    connect(dxCylinders, &QTableWidget::itemChanged, this, &TfrmConfiguration::dxCylindersEdited);
    // Only the row that was left is passed on; it is -1 when there was no current row before.
    connect(
        dxCylinders->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex&, const QModelIndex& previousP) { dxCylindersChangeNode(previousP.row()); });
    // Reports focus moves in the whole application, so the handler also gets widgets of other
    // windows, and null when the application loses or gains the focus.
    connect(qApp, &QApplication::focusChanged, this, &TfrmConfiguration::focusChanged);
    // F1 shows the dialog's own topic, whatever control has the focus.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &TfrmConfiguration::buttonHelpClick);
}

// Starts from the application's palette each time, so the warning colour disappears again once a
// safe mode is picked. Indexes 0 and 1 get the warning; -1, nothing selected, does not.
void TfrmConfiguration::setPersonalModeColor()
{
    QPalette palette = QApplication::palette(comboPersonalMode);
    if (comboPersonalMode->currentIndex() >= 0 &&
        comboPersonalMode->currentIndex() < FIRST_SAFE_PERSONAL_MODE) {
        const QColor warning = Halvex::Adapters::toQColor(WARNING_COLOR);
        palette.setColor(QPalette::Button, warning);
        palette.setColor(QPalette::Base, warning);
    }
    comboPersonalMode->setPalette(palette);
}

// Once OK or Cancel has settled the working copy, what a control still reports changes nothing: the
// field being edited reports its value as the closing dialog takes the focus from it, after Cancel has
// reloaded the copy.
void TfrmConfiguration::selectionChanged(const void* senderP)
{
    // The adapter is null until the constructor has made it and again after the destructor has
    // released it, while controls can still signal.
    if (!m_adapter || m_settled) {
        return;
    }
    ViewAdapterBase::handleEvent(m_adapter.get(), senderP, EventHandlerMap::EDIT);
    if (senderP == comboPersonalMode) {
        setPersonalModeColor();
    }
}

// Passes a button's command to the adapter, with the button's address as the key. It needs a live
// adapter.
void TfrmConfiguration::runCommand(const void* buttonP)
{
    ViewAdapterBase::handleEvent(m_adapter.get(), buttonP, EventHandlerMap::COMMAND);
}

// The arrows of a field change its value at once: the mouse-up commits it as leaving the field would.
bool TfrmConfiguration::eventFilter(QObject* watchedP, QEvent* eventP)
{
    // The release is then passed on, as the spin box needs it to stop stepping while an arrow is
    // held.
    if (eventP->type() == QEvent::MouseButtonRelease && qobject_cast<QDoubleSpinBox*>(watchedP)) {
        selectionChanged(watchedP);
    }
    return QDialog::eventFilter(watchedP, eventP);
}

// Gathers what is still being typed, first in a field and then in the table, before the OK command
// runs. All of it must happen before m_settled is set, since selectionChanged and writeTableBack
// do nothing afterwards.
void TfrmConfiguration::buttonOKClick()
{
    // The field being edited commits as it loses the focus; a field the window system has not let go
    // of yet is committed here all the same.
    QWidget* focused = focusWidget();
    groupCylinders->setFocus();
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(focused)) {
        // Turns the typed text into the field's value, which is then reported even if the focus
        // change has already done so.
        spin->interpretText();
        selectionChanged(spin);
    }
    // Closes an open cell editor so that its text is in the cell when the table is read.
    dxCylinders->finishEditing();
    writeTableBack();
    const void* failedControl = nullptr;
    Halvex::Adapters::CommitEvent(Halvex::Adapters::CommitData{true, SCOPE, &failedControl});
    runCommand(buttonOK);
    // Set before accept, because closing moves the focus and makes controls report once more. It
    // also keeps done and the destructor from cancelling what was just confirmed.
    m_settled = true;
    accept();
}

// Does no more than reject, so that the button, Escape and the window's close box all take the
// same way through done.
void TfrmConfiguration::buttonCancelClick()
{
    reject();
}

// Runs the Cancel button's command without a click. Called by done and by the destructor, both
// only while m_settled is false.
void TfrmConfiguration::cancel()
{
    runCommand(buttonCancel);
    m_settled = true;
}

// Both accept and reject end here, so this is the one place where a closing dialog gives up its
// edits.
void TfrmConfiguration::done(int resultP)
{
    if (resultP != QDialog::Accepted && !m_settled) {
        cancel();
    }
    QDialog::done(resultP);
}

// The command goes first, since the row count is read after it: the new cylinder is then the last
// row.
void TfrmConfiguration::buttonAddNewClick()
{
    runCommand(buttonAddNew);
    // The current column is kept; with no current cell it is -1, which becomes the first column.
    // Moving the current row also makes dxCylindersChangeNode name the row left behind if its name
    // is empty.
    dxCylinders->setCurrentCell(dxCylinders->rowCount() - 1, std::max(dxCylinders->currentColumn(), 0));
    // The new row has the focus, also when the button was pressed from the keyboard: what is typed next
    // goes to the new cylinder, and the next Tab does not land on Delete.
    dxCylinders->setFocus(Qt::OtherFocusReason);
    buttonDelete->setEnabled(true);
}

// Removes the current row from the table, writes the shorter list back and selects a neighbour.
// With no current row nothing is removed.
void TfrmConfiguration::buttonDeleteClick()
{
    const int position = dxCylinders->currentRow();
    if (position >= 0) {
        // Removing a row moves the current one; the flag keeps dxCylindersChangeNode from handling
        // that move while the table is changing.
        m_updatingTable = true;
        dxCylinders->removeRow(position);
        m_updatingTable = false;
    }
    if (dxCylinders->rowCount() == 0) {
        buttonDelete->setEnabled(false);
    }
    writeTableBack();
    if (dxCylinders->rowCount() > 0) {
        // The row that moved up is selected, or the last one: after deleting row 2 of three,
        // min(2, 1) gives row 1.
        dxCylinders->setCurrentCell(std::min(position, dxCylinders->rowCount() - 1),
                                    std::max(dxCylinders->currentColumn(), 0));
    }
}

void TfrmConfiguration::buttonHelpClick()
{
    askHelpContext(HELP_BUTTON_CONTEXT);
}

// True for the table and for the widgets inside it, such as an open cell editor. A null widget, as
// when the focus goes to another application, counts as outside.
bool TfrmConfiguration::inTable(const QWidget* widgetP) const
{
    return widgetP && (widgetP == dxCylinders || dxCylinders->isAncestorOf(widgetP));
}

// The table's cell editors are its own: moving into one is no leaving. Nor is moving to Delete with the
// keys, which acts on the table's focused row.
void TfrmConfiguration::focusChanged(QWidget* oldP, QWidget* nowP)
{
    const auto withTable = [this](const QWidget* widgetP) {
        return inTable(widgetP) || widgetP == buttonDelete;
    };
    // Only a crossing of the border counts; a move within the table and Delete, or wholly outside
    // them, does nothing.
    if (withTable(nowP) && !withTable(oldP)) {
        dxCylindersEnter();
    } else if (withTable(oldP) && !withTable(nowP)) {
        dxCylindersExit();
    }
}

void TfrmConfiguration::dxCylindersEnter()
{
    buttonDelete->setEnabled(dxCylinders->currentRow() >= 0);
}

// Finishes an open cell editor, so its text is taken over when the focus leaves, and turns Delete
// off as no row is being worked on.
void TfrmConfiguration::dxCylindersExit()
{
    dxCylinders->finishEditing();
    buttonDelete->setEnabled(false);
}

// Gives the row that was left a default name if its name is empty, numbered from one: row 2 gets
// the number 3. Delete then follows whether there is a current row.
void TfrmConfiguration::dxCylindersChangeNode(int previousRowP)
{
    if (m_updatingTable) {
        return;
    }
    // The row left can be -1, or lie past the end when the table has become shorter.
    if (previousRowP >= 0 && previousRowP < dxCylinders->rowCount()) {
        QTableWidgetItem* name = dxCylinders->item(previousRowP, columnName);
        if (name && name->text().isEmpty()) {
            // The flag stops the new text from starting a write-back in the middle of the row
            // change; the next writeTableBack reads it with the rest of the table.
            m_updatingTable = true;
            name->setText(uiText(TextId::NEW_CYLINDER_NAME) + QString::number(previousRowP + 1));
            m_updatingTable = false;
        }
    }
    buttonDelete->setEnabled(dxCylinders->currentRow() >= 0);
}

// A user's edit is written back at once. The changed value makes the observer refill the table,
// and the flag set during that refill ends the circle here.
void TfrmConfiguration::dxCylindersEdited()
{
    if (!m_updatingTable) {
        writeTableBack();
    }
}

void TfrmConfiguration::onCylindersChanged(CylindersEvent)
{
    fillTable();
}

void TfrmConfiguration::onCylinderMinMaxChanged(MinMaxEvent)
{
    applyCylinderLimits();
}

// Rewritten in place: the item whose edit is being reported stays alive.
void TfrmConfiguration::fillTable()
{
    const IConfigurationFacade::CylinderList cylinders = m_adapter->getCylinders().getValue();
    // Noted before the row count changes, as dropping rows can move the current one.
    const int focused = dxCylinders->currentRow();
    m_updatingTable = true;
    const int count = static_cast<int>(cylinders->size());
    // Drops surplus rows at the end; added rows have no items yet, so the loop creates those that
    // are missing.
    dxCylinders->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const Cylinder& cylinder = (*cylinders)[static_cast<std::size_t>(row)];
        // Listed in the order of the column constants, which index this array. A type number
        // outside the role list gives an empty text.
        const QVariant values[] = {QString::fromStdString(cylinder.name), wholeNumber(cylinder.size),
                                   cylinder.pressure, m_roles.value(cylinder.defaultType)};
        for (int column = columnName; column <= columnGasType; ++column) {
            QTableWidgetItem* item = dxCylinders->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                dxCylinders->setItem(row, column, item);
            }
            item->setData(Qt::EditRole, values[column]);
            if (column == columnSize || column == columnPressure) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
        }
    }
    // Goes back to the row that was current, or to the last one if the list is now shorter. Done
    // while the flag is still set, so that no name is filled in and no edit is reported.
    if (focused >= 0 && count > 0) {
        dxCylinders->setCurrentCell(std::min(focused, count - 1), std::max(dxCylinders->currentColumn(), 0));
    }
    m_updatingTable = false;
}

// Sets what the editors accept and what writeTableBack clamps to. Cells already shown keep their
// numbers until the table is next written back.
void TfrmConfiguration::applyCylinderLimits()
{
    const IConfigurationFacade::CylinderMinMaxData limits = m_adapter->getCylinderMinMax().getValue();
    m_sizeDelegate->setRange(wholeNumber(limits.minSize), wholeNumber(limits.maxSize));
    m_pressureDelegate->setRange(wholeNumber(limits.minPressure), wholeNumber(limits.maxPressure));
}

// Builds a new list of cylinders from all rows and replaces the old one with it. The old list
// supplies the values for cells that cannot be read.
void TfrmConfiguration::writeTableBack()
{
    if (m_settled) {
        return;
    }
    const IConfigurationFacade::CylinderList previous = m_adapter->getCylinders().getValue();
    std::vector<Cylinder> cylinders;
    for (int row = 0; row < dxCylinders->rowCount(); ++row) {
        // Rows are matched to the old cylinders by position. A row past the old list falls back to
        // the bottom gas and to zeros, which the clamping raises to a lower limit above zero.
        const Cylinder before = row < static_cast<int>(previous->size())
                                    ? (*previous)[static_cast<std::size_t>(row)]
                                    : Cylinder("", Cylinder::BOTTOM, 0, 0);
        auto text = [&](int columnP) {
            const QTableWidgetItem* item = dxCylinders->item(row, columnP);
            return item ? item->data(Qt::EditRole).toString() : QString();
        };
        // A cell without a number keeps the cylinder's value.
        auto number = [&](int columnP, int keptP, CellEditorDelegate& limitsP) {
            // With limits of 1 to 30, an entry of 50 gives 30, and a text without a number keeps
            // an old value of 12. The kept value is clamped as well, since the limits may have
            // changed.
            bool ok = false;
            const int value = text(columnP).toInt(&ok);
            return std::clamp(ok ? value : keptP, limitsP.minimum(), limitsP.maximum());
        };
        // The index of the role text is the type number; a text that is not in the list gives -1,
        // and the old type stays.
        const int type = static_cast<int>(m_roles.indexOf(text(columnGasType)));
        cylinders.emplace_back(text(columnName).left(NAME_LENGTH).toStdString(),
                               type >= 0 ? type : before.defaultType,
                               number(columnSize, wholeNumber(before.size), *m_sizeDelegate),
                               number(columnPressure, before.pressure, *m_pressureDelegate));
    }
    // Replacing the value notifies the observer, whose refill puts clamped numbers and shortened
    // names back into the cells.
    m_adapter->getCylinders().setValue(Halvex::SwToolkit::makeSharedVector(std::move(cylinders)));
}
