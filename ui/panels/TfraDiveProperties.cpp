/*
 * Fills a side panel with rows of a caption and a value, built from one table that ties each row's
 * text to the label members it sets. The constructor fetches the properties facade from the global
 * application manager, then builds the controls, then hands panel and facade to the adapter. The
 * order matters: a missing manager ends construction before any control is made, and the label
 * members are set only once the table has been walked.
 */
#include "ui/panels/TfraDiveProperties.h"

#include "facades/IPropertiesFacade.h"
#include "root/AppManager.h"
#include "ui/FrameHost.h"
#include "ui/PanelColor.h"
#include "ui/TdmAppManager.h"
#include "ui/UiText.h"
#include "ui/panels/TfraDivePropertiesAdapter.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// A minimum, so a wrapped row can grow; thirteen unwrapped rows take at least 13 * 16 = 208
// pixels.
const int ROW_HEIGHT = 16;
const int UPPER_HEIGHT = 8;
const int SEPARATOR_WIDTH = 8;
const int VALUES_WIDTH = 81;
const int CAPTION_INDENT = 8;
const int SMALL_POINTS = 8;

// No widget goes into SEPARATOR; its minimum width alone keeps captions and values apart.
enum Column
{
    CAPTIONS = 0,
    SEPARATOR = 1,
    VALUES = 2
};

// Pointers to members let one constant table serve any panel: the build loop stores each new label
// through them into its own instance.
struct Row
{
    QLabel* TfraDiveProperties::*caption;
    const char* captionName;
    // An id, not the text: uiText resolves it when a panel is built, not when the table is
    // initialised.
    int text;
    QLabel* TfraDiveProperties::*value;
    const char* valueName;
    const char* designText;
};

// The order here is the order on screen. Fewer entries than ROWS would still compile, but leave
// null member pointers for the build loop to write through.
const Row PROPERTY_ROWS[TfraDiveProperties::ROWS] = {
    {&TfraDiveProperties::labelDiveTime, "labelDiveTime", TextId::DIVE_TIME_LABEL,
     &TfraDiveProperties::labelDiveTimeVal, "labelDiveTimeVal", "-- "},
    {&TfraDiveProperties::labelMaxDepth, "labelMaxDepth", TextId::MAX_DEPTH_LABEL,
     &TfraDiveProperties::labelMaxDepthVal, "labelMaxDepthVal", "--"},
    {&TfraDiveProperties::labelPersonalMode, "labelPersonalMode", TextId::PERSONAL_MODE_LABEL,
     &TfraDiveProperties::labelPersonalModeVal, "labelPersonalModeVal", "P0"},
    {&TfraDiveProperties::labelAltitudeMode, "labelAltitudeMode", TextId::ALTITUDE_MODE_LABEL,
     &TfraDiveProperties::labelAltitudeModeVal, "labelAltitudeModeVal", "A0"},
    {&TfraDiveProperties::labelSACBottom, "labelSACBottom", TextId::SAC_BOTTOM_LABEL,
     &TfraDiveProperties::labelSACBottomVal, "labelSACBottomVal", "--"},
    {&TfraDiveProperties::labelSACDeco, "labelSACDeco", TextId::SAC_DECO_LABEL,
     &TfraDiveProperties::labelSACDecoVal, "labelSACDecoVal", "--"},
    {&TfraDiveProperties::labelPPO2Bottom, "labelPPO2Bottom", TextId::PPO2_BOTTOM_LABEL,
     &TfraDiveProperties::labelPPO2BottomVal, "labelPPO2BottomVal", "-,--"},
    {&TfraDiveProperties::labelPPO2Deco, "labelPPO2Deco", TextId::PPO2_DECO_LABEL,
     &TfraDiveProperties::labelPPO2DecoVal, "labelPPO2DecoVal", "-,--"},
    {&TfraDiveProperties::labelReserveBottom, "labelReserveBottom", TextId::RESERVE_BOTTOM_LABEL,
     &TfraDiveProperties::labelReserveBottomVal, "labelReserveBottomVal", "--"},
    {&TfraDiveProperties::labelReserveDeco, "labelReserveDeco", TextId::RESERVE_DECO_LABEL,
     &TfraDiveProperties::labelReserveDecoVal, "labelReserveDecoVal", "--"},
    {&TfraDiveProperties::labelMaxEND, "labelMaxEND", TextId::MAX_END_LABEL,
     &TfraDiveProperties::labelMaxENDVal, "labelMaxENDVal", "--"},
    {&TfraDiveProperties::labelGasSwitchStop, "labelGasSwitchStop", TextId::GAS_SWITCH_STOP_LABEL,
     &TfraDiveProperties::labelGasSwitchStopVal, "labelGasSwitchStopVal", "-"},
    {&TfraDiveProperties::labelDescentRate, "labelDescentRate", TextId::DESCENT_RATE_LABEL,
     &TfraDiveProperties::labelDescentRateVal, "labelDescentRateVal", "--"},
};

Halvex::Diving::IPropertiesFacade& propertiesFacade()
{
    if (!dmAppManager) {
        throw std::logic_error("The properties panel needs the application manager");
    }
    return dmAppManager->getAppManager().getPropertiesFacade();
}

} // namespace

TfraDiveProperties::TfraDiveProperties(QWidget* ownerP) : QWidget(ownerP)
{
    Halvex::Diving::IPropertiesFacade& facade = propertiesFacade();
    buildControls();
    m_adapter = std::make_unique<TfraDivePropertiesAdapter>(*this, facade);
}

// As a member, m_adapter is destroyed before QWidget deletes the child labels, so it does not
// outlive them.
TfraDiveProperties::~TfraDiveProperties() = default;

void TfraDiveProperties::buildControls()
{
    setObjectName(QStringLiteral("fraDiveProperties"));
    setPanelColor(*this);
    // Sixteen-pixel rows, as small as the window's other side panels write; in a host too low the rows
    // scroll.
    QFont small = font();
    small.setPointSize(SMALL_POINTS);
    setFont(small);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    panelUpper = hostFrame(this, newPanel(this, "panelUpper"));
    panelUpper->setFixedHeight(UPPER_HEIGHT);
    panelContens = hostFrame(this, newPanel(this, "panelContens"));
    // Focus only on a click: a mouse passing over must not end an edit elsewhere.
    panelContens->setFocusPolicy(Qt::ClickFocus);
    // The contents take all height left below the fixed upper strip. The cast is unchecked and
    // relies on the panel having a box layout by now.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(panelContens, 1);

    // A caption too long for its column goes on in a second line of its row, rather than being cut:
    // the rows must read apart in every language.
    panelRows = newPanel(nullptr, "panelRows");
    newScrollingPanel(*panelContens, panelRows);
    auto* rows = new QGridLayout(panelRows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(0);
    rows->setVerticalSpacing(0);
    // Only the captions stretch: in a grid 240 pixels wide, a value column at its limit of 81
    // leaves them 240 - 8 - 81 = 151, indent included.
    rows->setColumnStretch(CAPTIONS, 1);
    rows->setColumnMinimumWidth(SEPARATOR, SEPARATOR_WIDTH);
    int row = 0;
    for (const Row& line : PROPERTY_ROWS) {
        auto* caption = new QLabel(uiText(line.text), panelRows);
        caption->setObjectName(QString::fromLatin1(line.captionName));
        caption->setToolTip(caption->text());
        caption->setContentsMargins(CAPTION_INDENT, 0, 0, 0);
        caption->setWordWrap(true);
        caption->setMinimumHeight(ROW_HEIGHT);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        this->*line.caption = caption;
        auto* value = new QLabel(QString::fromLatin1(line.designText), panelRows);
        value->setObjectName(QString::fromLatin1(line.valueName));
        // So is a value, where the longest caption leaves less room than the value needs ("0.88 cu ft/min"
        // beside a long caption word): never past the panel's edge.
        value->setWordWrap(true);
        value->setMinimumHeight(ROW_HEIGHT);
        value->setMaximumWidth(VALUES_WIDTH);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        this->*line.value = value;
        rows->addWidget(caption, row, CAPTIONS);
        // Aligned to the top, a value stays level with the first line of a wrapped caption. With
        // no horizontal flag the label still fills its column's width.
        rows->addWidget(value, row, VALUES, Qt::AlignTop);
        // After the last pass this is 13, the index of an empty row; the stretch set on it below
        // takes the spare height, which would otherwise spread the rows apart.
        ++row;
    }
    // The rows stand at the top.
    rows->setRowStretch(row, 1);
}
