#include "ui/panels/TfraDisplay.h"

#include "facades/IDisplayFacade.h"
#include "ui/PanelColor.h"
#include "ui/UiText.h"
#include "ui/panels/DisplayFace.h"
#include "ui/panels/TfraDisplayAdapter.h"
#include "ui/widgets/KeyboardButton.h"

#include <QEvent>
#include <QLabel>

namespace {

const int HELP_CONTEXT = 1500;
const int MODES = 3;
const QRect CONTAINER(28, 2, 193, 169);
const QRect FACE(16, 16, 171, 149);
// The two lower fields of the face's screen, below its lower divider, either side of its middle and
// inside its rounded corners: what the keyboard reaches and the focus mark frames.
const QRect LEFT_FIELD(26, 108, 64, 35);
const QRect RIGHT_FIELD(90, 108, 68, 35);
const int FIELD_MARK_INSET = 1;

enum Font
{
    VALUE,  // the figures
    CAPTION // the small captions
};

struct Place
{
    QLabel* TfraDisplay::*label;
    const char* name;
    QRect geometry;
    Font font;
    Qt::Alignment alignment;
    bool clickable;
};

const Place PLACES[] = {
    {&TfraDisplay::lblDepthValue, "lblDepthValue", {64, 30, 49, 43}, VALUE, Qt::AlignHCenter, false},
    {&TfraDisplay::lblDepthUnit, "lblDepthUnit", {50, 51, 80, 39}, CAPTION, Qt::AlignHCenter, false},
    {&TfraDisplay::lblCeilingValue, "lblCeilingValue", {40, 70, 49, 47}, VALUE, Qt::AlignLeft, false},
    {&TfraDisplay::lblCeiling, "lblCeiling", {29, 91, 80, 39}, CAPTION, Qt::AlignLeft, false},
    {&TfraDisplay::lblAscTimeValue, "lblAscTimeValue", {93, 70, 49, 47}, VALUE, Qt::AlignRight, false},
    {&TfraDisplay::lblAscTime, "lblAscTime", {77, 91, 80, 39}, CAPTION, Qt::AlignRight, false},
    {&TfraDisplay::lblLeftValue, "lblLeftValue", {40, 111, 49, 48}, VALUE, Qt::AlignLeft, true},
    {&TfraDisplay::lblLeftCaption, "lblLeftCaption", {41, 131, 48, 39}, CAPTION, Qt::AlignLeft, true},
    {&TfraDisplay::lblRightValue, "lblRightValue", {93, 111, 49, 48}, VALUE, Qt::AlignRight, true},
    {&TfraDisplay::lblRightCaption, "lblRightCaption", {88, 131, 57, 42}, CAPTION, Qt::AlignRight, true},
};

QFont displayFont(Font fontP)
{
    QFont font;
    font.setBold(true);
    font.setPixelSize(fontP == VALUE ? 16 : 9);
    return font;
}

} // namespace

TfraDisplay::TfraDisplay(QWidget* ownerP, Halvex::Diving::IDisplayFacade* facadeP)
    : QWidget(ownerP), m_facade(facadeP)
{
    buildControls();
    m_adapter = std::make_unique<TfraDisplayAdapter>(*this, *facadeP);
}

TfraDisplay::~TfraDisplay() = default;

void TfraDisplay::buildControls()
{
    setObjectName(QStringLiteral("fraDisplay"));
    setPanelColor(*this);
    setProperty("helpContext", HELP_CONTEXT);
    // The face keeps its size; a host too low cuts it at the bottom.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);

    panelContainer = new QWidget(this);
    panelContainer->setObjectName(QStringLiteral("panelContainer"));
    setPanelColor(*panelContainer);
    panelContainer->setGeometry(CONTAINER);
    // Focus only on a click: a mouse passing over must not end an edit elsewhere.
    panelContainer->setFocusPolicy(Qt::ClickFocus);

    BG_image = new QLabel(panelContainer);
    BG_image->setObjectName(QStringLiteral("BG_image"));
    BG_image->setGeometry(FACE);
    BG_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BG_image->setPixmap(displayFace());
    BG_image->setToolTip(uiText(TextId::CLICK_TO_CHANGE));

    // Under the labels, which the mouse clicks; the keyboard presses the fields with Enter and Space.
    fieldLeft = keyboardField(QStringLiteral("fieldLeft"), LEFT_FIELD, [this] { switchLeftMode(); });
    fieldRight = keyboardField(QStringLiteral("fieldRight"), RIGHT_FIELD, [this] { switchRightMode(); });

    for (const Place& place : PLACES) {
        auto* label = new QLabel(panelContainer);
        label->setObjectName(QString::fromLatin1(place.name));
        label->setGeometry(place.geometry);
        label->setFont(displayFont(place.font));
        label->setAlignment(place.alignment | Qt::AlignTop);
        label->setAttribute(Qt::WA_TranslucentBackground);
        if (place.clickable) {
            label->setCursor(Qt::PointingHandCursor);
            label->setToolTip(uiText(TextId::CLICK_TO_CHANGE));
            label->installEventFilter(this);
        } else {
            // The face's hint shows through the labels that take no click.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        this->*place.label = label;
    }
}

QWidget* TfraDisplay::keyboardField(const QString& nameP, const QRect& geometryP,
                                    std::function<void()> switchP)
{
    auto* field = new QWidget(panelContainer);
    field->setObjectName(nameP);
    field->setGeometry(geometryP);
    field->setAttribute(Qt::WA_TransparentForMouseEvents);
    keyboardPanel(*field, FIELD_MARK_INSET, std::move(switchP));
    return field;
}

void TfraDisplay::switchLeftMode()
{
    Halvex::ModelToolkit::IValueModel<int>& mode = m_facade->getLeftMode();
    mode.setValue((mode.getValue() + 1) % MODES);
}

void TfraDisplay::switchRightMode()
{
    Halvex::ModelToolkit::IValueModel<int>& mode = m_facade->getRightMode();
    mode.setValue((mode.getValue() + 1) % MODES);
}

// Any button, and the second press of a double click as well.
bool TfraDisplay::eventFilter(QObject* watchedP, QEvent* eventP)
{
    if (eventP->type() == QEvent::MouseButtonPress || eventP->type() == QEvent::MouseButtonDblClick) {
        if (watchedP == lblLeftValue || watchedP == lblLeftCaption) {
            switchLeftMode();
        } else if (watchedP == lblRightValue || watchedP == lblRightCaption) {
            switchRightMode();
        }
    }
    return QWidget::eventFilter(watchedP, eventP);
}

// The face keeps its distance from the top and stays centred across the panel's width.
void TfraDisplay::resizeEvent(QResizeEvent*)
{
    panelContainer->move((width() - CONTAINER.width()) / 2, CONTAINER.top());
}
