#include "ui/series/TfraTab.h"

#include "facades/INextDiveFacade.h"
#include "os/FunctorMgr.h"
#include "ui/ColorConversion.h"
#include "ui/ListImage.h"
#include "ui/PanelColor.h"
#include "ui/UiText.h"
#include "ui/series/TfraContainerTab.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

const int TAB_WIDTH = 150;
const int TAB_HEIGHT = 31;
const int BUTTON_LEFT = 125;
const int BUTTON_TOP = 8;
const int BUTTON_SIZE = 16;
const int NAME_LEFT = 16;
const int NAME_TOP = 10;
const int NAME_WIDTH = 105;
const int NAME_HEIGHT = 15;
const int NAME_PIXELS = 11;
// Beside the name: its left margin, the close button and the room around it.
const int BESIDE_NAME = TAB_WIDTH - NAME_WIDTH;
const int BUTTON_FROM_RIGHT = TAB_WIDTH - BUTTON_LEFT;
const int ACTIVE_NAME_COLOR = 0x000000;
const int INACTIVE_NAME_COLOR = 0xC0C0C0;

// The looks in the two image lists; the close button has one more for the pointer over it.
enum Look
{
    ACTIVE = 0,
    INACTIVE = 1,
    BUTTON_HOVER = 2
};

// The dive's name in one line; where the tab has no room for all of it, it ends in an ellipsis as it is
// drawn, while the caption stays the whole name.
class TabName : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect room = contentsRect();
        painter.drawText(room, int(alignment()),
                         fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
    }
};

} // namespace

TfraTab::TfraTab(QWidget* ownerP, Halvex::Diving::INextDiveFacade* facadeP, int diveIndexP)
    : QWidget(ownerP), m_facade(facadeP), m_strip(qobject_cast<TfraContainerTab*>(ownerP)),
      m_diveIndex(diveIndexP)
{
    setFixedSize(TAB_WIDTH, TAB_HEIGHT);
    setPanelColor(*this);
    panelContainer = new QWidget(this);
    panelContainer->setObjectName(QStringLiteral("panelContainer"));
    setPanelColor(*panelContainer);

    imageBackground = new ListImage(&TdmResources::imageListTab, INACTIVE, panelContainer);
    imageBackground->setObjectName(QStringLiteral("imageBackground"));
    imageBackground->setAttribute(Qt::WA_TransparentForMouseEvents);

    labelTabName = new TabName(panelContainer);
    labelTabName->setObjectName(QStringLiteral("labelTabName"));
    labelTabName->setGeometry(NAME_LEFT, NAME_TOP, NAME_WIDTH, NAME_HEIGHT);
    labelTabName->setTextFormat(Qt::PlainText);
    QFont font = labelTabName->font();
    font.setBold(true);
    font.setPixelSize(NAME_PIXELS);
    labelTabName->setFont(font);
    // Pressing the name presses the tab; its hint still shows.
    labelTabName->installEventFilter(this);

    imageButton = new ListImage(&TdmResources::imageListCloseButton, INACTIVE, panelContainer);
    imageButton->setObjectName(QStringLiteral("imageButton"));
    imageButton->setGeometry(BUTTON_LEFT, BUTTON_TOP, BUTTON_SIZE, BUTTON_SIZE);
    imageButton->setAttribute(Qt::WA_Hover);
    imageButton->installEventFilter(this);

    setInactiveLook();
}

void TfraTab::setCaption(const QString& textP)
{
    labelTabName->setText(textP);
    labelTabName->setToolTip(textP);
    fitName();
}

void TfraTab::setRoom(int widthP)
{
    m_room = widthP;
    fitName();
}

// The tab grows to show its dive's whole name, as far as its strip has room for it; never narrower than
// its design width.
void TfraTab::fitName()
{
    const QString& name = labelTabName->text();
    const int nameWidth =
        std::max(labelTabName->fontMetrics().horizontalAdvance(name),
                 labelTabName->fontMetrics().boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, name).width());
    const int width = std::max(TAB_WIDTH, std::min(nameWidth + BESIDE_NAME, m_room));
    setFixedWidth(width);
    labelTabName->setGeometry(NAME_LEFT, NAME_TOP, width - BESIDE_NAME, NAME_HEIGHT);
    imageButton->move(width - BUTTON_FROM_RIGHT, BUTTON_TOP);
}

void TfraTab::setActiveLook()
{
    setLook(true);
}

void TfraTab::setInactiveLook()
{
    setLook(false);
}

void TfraTab::setLook(bool activeP)
{
    m_active = activeP;
    imageBackground->setListIndex(activeP ? ACTIVE : INACTIVE);
    imageButton->setListIndex(activeP ? ACTIVE : INACTIVE);
    imageButton->setToolTip(activeP ? uiText(TextId::DELETE_DIVE) : QString());
    imageButton->setCursor(activeP ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QPalette palette = labelTabName->palette();
    palette.setColor(QPalette::WindowText,
                     Halvex::Adapters::toQColor(activeP ? ACTIVE_NAME_COLOR : INACTIVE_NAME_COLOR));
    labelTabName->setPalette(palette);
}

void TfraTab::clickActive()
{
    m_facade->getSelectedDive().setValue(m_diveIndex);
}

// The removal frees this tab with all others when the strip is rebuilt: it runs once the click has been
// handled, from the main window's queue.
void TfraTab::imageButtonClick()
{
    if (m_facade->getSelectedDive().getValue() != m_diveIndex) {
        clickActive();
        return;
    }
    if (m_strip) {
        m_strip->postRemove();
    } else {
        Halvex::Os::FunctorMgr::instance().post(&m_facade->getRemoveCommand());
    }
}

void TfraTab::mouseDown()
{
    clickActive();
}

void TfraTab::mousePressEvent(QMouseEvent* eventP)
{
    if (eventP->button() == Qt::LeftButton) {
        mouseDown();
    }
}

void TfraTab::resizeEvent(QResizeEvent*)
{
    panelContainer->setGeometry(rect());
    imageBackground->setGeometry(panelContainer->rect());
}

// The close button clicks when the button is released over it after a press on it. The second press of
// a double click comes as a double click and is no press: a double click removes one dive, not two.
bool TfraTab::eventFilter(QObject* watchedP, QEvent* eventP)
{
    if (watchedP == labelTabName) {
        if (eventP->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(eventP)->button() == Qt::LeftButton) {
            mouseDown();
            return true;
        }
        return false;
    }
    if (watchedP != imageButton) {
        return false;
    }
    switch (eventP->type()) {
    case QEvent::MouseButtonPress:
        m_buttonPressed = static_cast<QMouseEvent*>(eventP)->button() == Qt::LeftButton;
        return true;
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease: {
        const bool click = m_buttonPressed && imageButton->rect().contains(
                                                  static_cast<QMouseEvent*>(eventP)->position().toPoint());
        m_buttonPressed = false;
        if (click) {
            imageButtonClick();
        }
        return true;
    }
    case QEvent::HoverEnter:
        if (m_active) {
            imageButton->setListIndex(BUTTON_HOVER);
        }
        return false;
    case QEvent::HoverLeave:
        imageButton->setListIndex(m_active ? ACTIVE : INACTIVE);
        return false;
    default:
        return false;
    }
}
