/*
 * Creates the controls for one gas, arranges them in a grid beside the drawn tank and reports
 * committed values. The constructor builds the controls first and then the adapter that binds them
 * to the facade's models. When the user commits a value, the control's address goes to
 * selectionChanged(), and the adapter's handler for that address takes it from there. The frame
 * itself keeps no copy of a value.
 */
#include "ui/gases/TfraMix.h"

#include "toolkit/EventHandlerMap.h"
#include "toolkit/ViewAdapterBase.h"
#include "ui/PanelColor.h"
#include "ui/UiText.h"
#include "ui/gases/CylinderPictures.h"
#include "ui/gases/TTankGauge.h"
#include "ui/gases/TfraMixAdapter.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/TSpinEdit.h"
#include "ui/widgets/TWrapComboBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {

const int HELP_CONTEXT = 500;
// The captions beside the tank start here.
const int CAPTION_LEFT = 38;
// The width of the cylinder pictures as well as of the gauge between them; they must agree for the
// tank to look like one piece.
const int TANK_WIDTH = 32;
const int GAUGE_HEIGHT = 57;
const int SPIN_WIDTH = 56;
const int SMALL_POINTS = 8;

// The grid's columns. EXTRA holds the unit behind a spin edit, or is joined to CONTROL where a row
// has none.
enum Column
{
    TANK = 0,
    CAPTION = 1,
    CONTROL = 2,
    EXTRA = 3
};

QLabel* label(QWidget* parentP, const char* nameP, const QString& textP = QString())
{
    auto* result = new QLabel(textP, parentP);
    result->setObjectName(QString::fromLatin1(nameP));
    return result;
}

// A template so that the caller gets back the control's own type and can go on setting it up. The
// object name and help context are set here for lists, spin edits and sliders alike.
template <class C>
C* editor(C* controlP, const char* nameP)
{
    controlP->setObjectName(QString::fromLatin1(nameP));
    controlP->setProperty("helpContext", HELP_CONTEXT);
    return controlP;
}

// Its entry in as many lines as the column's width needs.
QComboBox* list(QWidget* parentP, const char* nameP)
{
    return editor(new TWrapComboBox(parentP), nameP);
}

TSpinEdit* spin(QWidget* parentP, const char* nameP)
{
    auto* result = editor(new TSpinEdit(parentP), nameP);
    result->setFixedWidth(SPIN_WIDTH);
    return result;
}

QSlider* track(QWidget* parentP, const char* nameP, int minP, int maxP)
{
    auto* slider = editor(new QSlider(Qt::Horizontal, parentP), nameP);
    slider->setRange(minP, maxP);
    slider->setTickPosition(QSlider::TicksAbove);
    // The interval is wider than both ranges used here (8 to 99 and 0 to 92), so no row of tick
    // marks appears along the slider.
    slider->setTickInterval(100);
    // Page Up, Page Down and a click beside the handle move by one unit, not by the default of
    // ten.
    slider->setPageStep(1);
    return slider;
}

QLabel* picture(QWidget* parentP, const char* nameP, const QPixmap& pixmapP)
{
    QLabel* result = label(parentP, nameP);
    result->setFixedSize(TANK_WIDTH, TANK_WIDTH);
    result->setPixmap(pixmapP);
    return result;
}

} // namespace

// The controls must exist before the adapter, which dereferences them to bind them. The facade
// pointer is dereferenced too, so it must not be null.
TfraMix::TfraMix(QWidget* ownerP, Halvex::Diving::IAdjusterFacade* facadeP, int mixIndexP)
    : QWidget(ownerP), m_mixIndex(mixIndexP)
{
    setObjectName(QStringLiteral("fraMix"));
    buildControls();
    m_adapter = std::make_unique<TfraMixAdapter>(*this, *facadeP, mixIndexP);
    // Switched off for index 0 and on for the others, after the binding is in place.
    comboState->setEnabled(mixIndexP != 0);
}

// Defined here, where TfraMixAdapter is a complete type, because unique_ptr needs that to delete
// it. The adapter goes before the QWidget base deletes the child controls, so the bindings end
// while their controls still exist.
TfraMix::~TfraMix() = default;

// Works in four steps: create the controls, place them in the grid, set the Tab order, connect the
// commits. The later steps use the pointers set by the first.
void TfraMix::buildControls()
{
    setPanelColor(*this);
    QFont small = font();
    small.setPointSize(SMALL_POINTS);
    setFont(small);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    panelContens = new QWidget(this);
    panelContens->setObjectName(QStringLiteral("panelContens"));
    setPanelColor(*panelContens);
    outer->addWidget(panelContens);

    labelCylinder = label(panelContens, "labelCylinder", uiText(TextId::CYLINDER_TEMPLATE));
    comboCylinder = list(panelContens, "comboCylinder");
    imageTankTop = picture(panelContens, "imageTankTop", cylinderTop());
    gaugeTank = new TTankGauge(panelContens);
    // No help context here: the gauge is only looked at, not edited.
    gaugeTank->setObjectName(QStringLiteral("gaugeTank"));
    gaugeTank->setFixedSize(TANK_WIDTH, GAUGE_HEIGHT);
    gaugeTank->setToolTip(uiText(TextId::CYLINDER));
    imageTankBottom = picture(panelContens, "imageTankBottom", cylinderBottom());
    labelGas = label(panelContens, "labelGas", uiText(TextId::GAS_TYPE_LABEL));
    comboGas = list(panelContens, "comboGas");
    labelState = label(panelContens, "labelState", uiText(TextId::STATE_LABEL));
    comboState = list(panelContens, "comboState");
    labelSize = label(panelContens, "labelSize", uiText(TextId::SIZE_LABEL));
    spinSize = spin(panelContens, "spinSize");
    labelSizeUnit = label(panelContens, "labelSizeUnit");
    labelPressure = label(panelContens, "labelPressure", uiText(TextId::PRESSURE_LABEL));
    spinPressure = spin(panelContens, "spinPressure");
    labelPressureUnit = label(panelContens, "labelPressureUnit");
    labelVolume = label(panelContens, "labelVolume", uiText(TextId::VOLUME_GAS_LABEL));
    labelVolumeValue = label(panelContens, "labelVolumeValue");
    labelGasConsumption = label(panelContens, "labelGasConsumption", uiText(TextId::GAS_CONSUMPTION_LABEL));
    labelGasConsumptionValue = label(panelContens, "labelGasConsumptionValue");
    labelMOD = label(panelContens, "labelMOD", uiText(TextId::MOD_PO2_LABEL));
    labelMODValue = label(panelContens, "labelMODValue");
    labelEND = label(panelContens, "labelEND", uiText(TextId::END_LABEL));
    labelENDValue = label(panelContens, "labelENDValue");
    labelO2 = label(panelContens, "labelO2", uiText(TextId::O2_LABEL));
    spinO2 = spin(panelContens, "spinO2");
    // The ranges of spin edit and slider match for each gas share. The lowest oxygen, 8, and the
    // highest helium, 92, add up to 100.
    spinO2->setRange(8, 99);
    trackO2 = track(panelContens, "trackO2", 8, 99);
    trackO2->setValue(21);
    labelHe = label(panelContens, "labelHe", uiText(TextId::HE_LABEL));
    spinHe = spin(panelContens, "spinHe");
    spinHe->setRange(0, 92);
    trackHe = track(panelContens, "trackHe", 0, 92);

    // Narrow enough for the navigation column in every language: the template list under its caption,
    // the tank beside the rows from its type to its pressure, each slider under its spin edit; a caption
    // too long for its column goes on in a second line.
    for (QLabel* caption : {labelCylinder, labelGas, labelState, labelSize, labelPressure, labelVolume,
                            labelGasConsumption, labelMOD, labelEND, labelO2, labelHe}) {
        caption->setWordWrap(true);
    }
    auto* grid = new QGridLayout(panelContens);
    grid->setContentsMargins(0, 6, 2, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // With no left margin the captions start at this width plus the spacing: 34 + 4 = 38. The 32
    // pixels of the tank fit into it.
    grid->setColumnMinimumWidth(TANK, CAPTION_LEFT - grid->horizontalSpacing());
    // A row as high as the tank beside it makes it: a list keeps the height its entry needs.
    const auto row = [grid](int rowP, QLabel* captionP, QWidget* controlP, QWidget* extraP = nullptr) {
        grid->addWidget(captionP, rowP, CAPTION);
        if (extraP) {
            grid->addWidget(controlP, rowP, CONTROL, Qt::AlignVCenter);
            grid->addWidget(extraP, rowP, EXTRA);
        } else {
            grid->addWidget(controlP, rowP, CONTROL, 1, 2, Qt::AlignVCenter);
        }
    };
    grid->addWidget(labelCylinder, 0, CAPTION, 1, 3);
    grid->addWidget(comboCylinder, 1, CAPTION, 1, 3);
    row(2, labelGas, comboGas);
    row(3, labelState, comboState);
    row(4, labelSize, spinSize, labelSizeUnit);
    row(5, labelPressure, spinPressure, labelPressureUnit);
    row(6, labelVolume, labelVolumeValue);
    row(7, labelGasConsumption, labelGasConsumptionValue);
    row(8, labelMOD, labelMODValue);
    row(9, labelEND, labelENDValue);
    // The empty widget fills the place of a unit. It keeps the spin edit in the CONTROL column, in
    // line with those for size and pressure, instead of spread over two columns.
    row(10, labelO2, spinO2, new QWidget(panelContens));
    grid->addWidget(trackO2, 11, CAPTION, 1, 3);
    row(12, labelHe, spinHe, new QWidget(panelContens));
    grid->addWidget(trackHe, 13, CAPTION, 1, 3);
    auto* tank = new QVBoxLayout;
    // No spacing, so that shoulder, gauge and base join: 32 + 57 + 32 = 121 pixels. The equal
    // stretches above and below centre the tank in its rows.
    tank->setSpacing(0);
    tank->addStretch(1);
    tank->addWidget(imageTankTop);
    tank->addWidget(gaugeTank);
    tank->addWidget(imageTankBottom);
    tank->addStretch(1);
    // Four rows from row 2, that is type, state, size and pressure.
    grid->addLayout(tank, 2, TANK, 4, 1, Qt::AlignLeft);
    // Spare width goes to the last column, spare height to row 14 below the last slider, so the
    // rows stay together at the top.
    grid->setColumnStretch(EXTRA, 1);
    grid->setRowStretch(14, 1);

    // Each call places its second control directly after its first, so the chain has to be set
    // from front to back. It leads through the spin edits for oxygen and helium before the two
    // sliders, unlike the order in which they were created.
    setTabOrder(comboCylinder, comboGas);
    setTabOrder(comboGas, comboState);
    setTabOrder(comboState, spinSize);
    setTabOrder(spinSize, spinPressure);
    setTabOrder(spinPressure, spinO2);
    setTabOrder(spinO2, spinHe);
    setTabOrder(spinHe, trackO2);
    setTabOrder(trackO2, trackHe);

    // The event number is not needed: whatever arrives here was relayed as EDIT, so the sender's
    // address is enough to find the binding.
    const Halvex::Adapters::EventDispatch commit = [this](const void* senderP, int) {
        selectionChanged(senderP);
    };
    for (QComboBox* combo : {comboCylinder, comboGas, comboState}) {
        Halvex::Adapters::relayEvents(*combo, Halvex::Adapters::EventHandlerMap::EDIT, commit);
    }
    for (QSlider* slider : {trackO2, trackHe}) {
        Halvex::Adapters::relayEvents(*slider, Halvex::Adapters::EventHandlerMap::EDIT, commit);
    }
    for (TSpinEdit* edit : {spinSize, spinPressure, spinO2, spinHe}) {
        // Spin edits report through their own committed signal instead of the relay. The frame is
        // the connection's context, so the connection ends with it.
        connect(edit, &TSpinEdit::committed, this, [this, edit] { selectionChanged(edit); });
    }
}

void TfraMix::selectionChanged(const void* senderP)
{
    // The address must be the one the adapter registered. Moving trackO2, for example, passes
    // trackO2 and reaches the slider's oxygen binding, not the one of spinO2.
    Halvex::Adapters::ViewAdapterBase::handleEvent(m_adapter.get(), senderP,
                                                   Halvex::Adapters::EventHandlerMap::EDIT);
}
