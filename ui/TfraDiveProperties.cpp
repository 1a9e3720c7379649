/*
 * Builds the dive properties panel as a column of captions beside a column of values, then hands
 * it to an adapter together with the properties facade. One table ties each caption and value
 * field to its object name, text id and first text, and buildControls walks it once to create the
 * labels. The facade is fetched first, so without an application manager the constructor throws
 * before it builds a control.
 */
#include "ui/TfraDiveProperties.h"

#include "facades/AppManager.h"
#include "facades/IPropertiesFacade.h"
#include "ui/FrameHost.h"
#include "ui/PanelColor.h"
#include "ui/TElidedLabel.h"
#include "ui/TdmAppManager.h"
#include "ui/TfraDivePropertiesAdapter.h"
#include "ui/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

const int ROW_HEIGHT = 16;
const int UPPER_HEIGHT = 8;
const int SEPARATOR_WIDTH = 8;
const int VALUES_WIDTH = 81;
const int CAPTION_INDENT = 8;
const int SMALL_POINTS = 8;

// One line of the panel. The pointers to members name the panel's fields that buildControls fills,
// and text is the id given to uiText.
struct Row
{
    TElidedLabel* TfraDiveProperties::*caption;
    const char* captionName;
    int text;
    QLabel* TfraDiveProperties::*value;
    const char* valueName;
    // Stands in the value label until another text is set.
    const char* designText;
};

// The order is that of the rows on screen, from the top. ROWS must equal the number of entries:
// one too many does not compile, and one too few leaves null member pointers, which the loop would
// write through.
const Row PROPERTY_ROWS[TfraDiveProperties::ROWS] = {
    {&TfraDiveProperties::labelDiveTime, "labelDiveTime", 1601, &TfraDiveProperties::labelDiveTimeVal,
     "labelDiveTimeVal", "-- "},
    {&TfraDiveProperties::labelMaxDepth, "labelMaxDepth", 1602, &TfraDiveProperties::labelMaxDepthVal,
     "labelMaxDepthVal", "--"},
    {&TfraDiveProperties::labelPersonalMode, "labelPersonalMode", 1603,
     &TfraDiveProperties::labelPersonalModeVal, "labelPersonalModeVal", "P0"},
    {&TfraDiveProperties::labelAltitudeMode, "labelAltitudeMode", 1604,
     &TfraDiveProperties::labelAltitudeModeVal, "labelAltitudeModeVal", "A0"},
    {&TfraDiveProperties::labelSACBottom, "labelSACBottom", 1605, &TfraDiveProperties::labelSACBottomVal,
     "labelSACBottomVal", "--"},
    {&TfraDiveProperties::labelSACDeco, "labelSACDeco", 1606, &TfraDiveProperties::labelSACDecoVal,
     "labelSACDecoVal", "--"},
    {&TfraDiveProperties::labelPPO2Bottom, "labelPPO2Bottom", 1607, &TfraDiveProperties::labelPPO2BottomVal,
     "labelPPO2BottomVal", "-,--"},
    {&TfraDiveProperties::labelPPO2Deco, "labelPPO2Deco", 1608, &TfraDiveProperties::labelPPO2DecoVal,
     "labelPPO2DecoVal", "-,--"},
    {&TfraDiveProperties::labelReserveBottom, "labelReserveBottom", 1609,
     &TfraDiveProperties::labelReserveBottomVal, "labelReserveBottomVal", "--"},
    {&TfraDiveProperties::labelReserveDeco, "labelReserveDeco", 1610,
     &TfraDiveProperties::labelReserveDecoVal, "labelReserveDecoVal", "--"},
    {&TfraDiveProperties::labelMaxEND, "labelMaxEND", 1611, &TfraDiveProperties::labelMaxENDVal,
     "labelMaxENDVal", "--"},
    {&TfraDiveProperties::labelGasSwitchStop, "labelGasSwitchStop", 1612,
     &TfraDiveProperties::labelGasSwitchStopVal, "labelGasSwitchStopVal", "-"},
    {&TfraDiveProperties::labelDescentRate, "labelDescentRate", 1613,
     &TfraDiveProperties::labelDescentRateVal, "labelDescentRateVal", "--"},
};

Halvex::Diving::IPropertiesFacade& propertiesFacade()
{
    // A panel created before the application manager fails here with a message and not on a null
    // pointer.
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
    // The adapter receives the panel by reference, so the labels are created before it.
    m_adapter = std::make_unique<TfraDivePropertiesAdapter>(*this, facade);
}

// Defined here, where the adapter's type is complete, as deleting it requires.
TfraDiveProperties::~TfraDiveProperties() = default;

void TfraDiveProperties::buildControls()
{
    setObjectName(QStringLiteral("fraDiveProperties"));
    setPanelColor(*this);
    // Sixteen-pixel rows, as small as the window's other side panels write; a host too low cuts the
    // last rows.
    QFont small = font();
    small.setPointSize(SMALL_POINTS);
    // The labels created below inherit this font from the panel.
    setFont(small);
    // The upper strip and 13 rows need 8 + 13 x 16 = 216 pixels; Ignored keeps the host's layout
    // from having to provide them.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    panelUpper = hostFrame(this, newPanel(this, "panelUpper"));
    panelUpper->setFixedHeight(UPPER_HEIGHT);
    panelContens = hostFrame(this, newPanel(this, "panelContens"));
    // Focus only on a click: a mouse passing over must not end an edit elsewhere.
    panelContens->setFocusPolicy(Qt::ClickFocus);
    // The cast relies on the panel's layout being a QBoxLayout. The stretch gives panelContens the
    // height that the fixed upper strip leaves.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(panelContens, 1);

    auto* columns = new QHBoxLayout(panelContens);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    panelLabels = newPanel(panelContens, "panelLabels");
    panelSeparator = newPanel(panelContens, "panelSeparator");
    panelSeparator->setFixedWidth(SEPARATOR_WIDTH);
    panelValues = newPanel(panelContens, "panelValues");
    panelValues->setFixedWidth(VALUES_WIDTH);
    // Only the captions stretch: in a panel 200 wide they get 200 - 8 - 81 = 111.
    columns->addWidget(panelLabels, 1);
    columns->addWidget(panelSeparator);
    columns->addWidget(panelValues);

    for (const Row& row : PROPERTY_ROWS) {
        auto* caption = new TElidedLabel(uiText(row.text), panelLabels);
        caption->setObjectName(QString::fromLatin1(row.captionName));
        // The indent is a contents margin, which TElidedLabel leaves out when it cuts the text: a
        // caption 111 wide has 103 for its words.
        caption->setContentsMargins(CAPTION_INDENT, 0, 0, 0);
        caption->setFixedHeight(ROW_HEIGHT);
        this->*row.caption = hostFrame(panelLabels, caption);
        auto* value = new QLabel(QString::fromLatin1(row.designText), panelValues);
        value->setObjectName(QString::fromLatin1(row.valueName));
        // The value has the same height as its caption, and each pass adds one label to each
        // column, so the two stay level.
        value->setFixedSize(VALUES_WIDTH, ROW_HEIGHT);
        this->*row.value = hostFrame(panelValues, value);
    }
    // The rows stand at the top.
    for (QWidget* column : {panelLabels, panelValues}) {
        // Must follow the loop, since a stretch keeps its place among the rows; it takes the spare
        // height that would otherwise spread them apart.
        static_cast<QBoxLayout*>(column->layout())->addStretch(1);
    }
}
