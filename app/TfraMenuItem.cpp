/*
 * Draws a navigation entry and switches a stacked widget to the entry's page when it is pressed.
 * The entries share one static pointer to the selected entry: a press first takes the selected
 * look from the old entry, then moves the pointer and shows the new page. Mouse and keyboard go
 * through the same press step, but the clicked signal follows on release for the mouse and at once
 * for the keyboard. Entering and leaving with the mouse change the look, not the selection.
 */
#include "app/TfraMenuItem.h"

#include "ui/TdmResources.h"
#include "ui/UiText.h"
#include "ui/widgets/FocusMark.h"
#include "ui/widgets/KeyboardButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>

namespace {} // namespace

TfraMenuItem* TfraMenuItem::currentMenuItem = nullptr;

TfraMenuItem::TfraMenuItem(QWidget* ownerP) : QWidget(ownerP), labelMenu(new QLabel(this))
{
    setFixedHeight(30);
    setMinimumWidth(240);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 8, 0);
    layout->addWidget(labelMenu);
    // Lets the mouse events over the caption reach the item itself, which handles the press and
    // the release.
    labelMenu->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = labelMenu->font();
    font.setBold(true);
    labelMenu->setFont(font);
    // From the keyboard the item is pressed where the mouse is not: it shows the hover look only when the
    // mouse happens to be over it.
    keyboardPanel(*this, 1, [this] {
        press(underMouse());
        emit clicked();
    });
    setCaptionColor(false);
}

TfraMenuItem::~TfraMenuItem()
{
    // Otherwise the shared pointer would dangle, and the next press on another item would call
    // deselect on a destroyed one.
    if (currentMenuItem == this) {
        currentMenuItem = nullptr;
    }
}

void TfraMenuItem::setup(QStackedWidget* pageControlP, QWidget* tabSheetP)
{
    m_pageControl = pageControlP;
    m_tabSheet = tabSheetP;
}

void TfraMenuItem::select(bool hoverP)
{
    if (!m_pageControl) {
        QMessageBox::information(this, QString(), uiText(TextId::SETUP_NOT_DONE));
        return;
    }
    currentMenuItem = this;
    setLook(hoverP ? SELECTED_HOVER : SELECTED);
    setCaptionColor(true);
    m_pageControl->setCurrentWidget(m_tabSheet);
}

// Changes the look only: currentMenuItem still points here until another item's select replaces
// it.
void TfraMenuItem::deselect()
{
    setLook(NORMAL);
    setCaptionColor(false);
}

void TfraMenuItem::mouseDown()
{
    press(true);
}

void TfraMenuItem::press(bool hoverP)
{
    // The old item is reset before select moves the shared pointer, the only way to reach it from
    // here.
    if (currentMenuItem && currentMenuItem != this) {
        currentMenuItem->deselect();
    }
    // A press on the selected item changes nothing, but clicked is still emitted, so a listener
    // can act on each click.
    if (currentMenuItem != this) {
        select(hoverP);
    }
}

void TfraMenuItem::panelMenuMouseEnter()
{
    setLook(currentMenuItem == this ? SELECTED_HOVER : NORMAL_HOVER);
}

void TfraMenuItem::panelMenuMouseExit()
{
    setLook(currentMenuItem == this ? SELECTED : NORMAL);
}

void TfraMenuItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap look = dmResources ? dmResources->imageListMenu.image(m_imageIndex) : QPixmap();
    // Without an image a plain fill is drawn, dark blue for the selected looks and near white for
    // the others. The comparison relies on both selected values coming last in Look.
    if (look.isNull()) {
        painter.fillRect(rect(),
                         m_imageIndex >= SELECTED ? QColor(0x1f, 0x4e, 0x79) : QColor(0xf8, 0xf8, 0xf8));
    } else {
        painter.drawPixmap(rect(), look);
    }
}

void TfraMenuItem::mousePressEvent(QMouseEvent* eventP)
{
    mouseDown();
    // Having accepted the press, the item also gets the release, even when the pointer has left it
    // by then.
    eventP->accept();
}

void TfraMenuItem::mouseReleaseEvent(QMouseEvent* eventP)
{
    // Letting go outside the item holds back the signal but does not undo the selection made by
    // the press.
    if (rect().contains(eventP->position().toPoint())) {
        emit clicked();
    }
}

void TfraMenuItem::enterEvent(QEnterEvent*)
{
    panelMenuMouseEnter();
}

void TfraMenuItem::leaveEvent(QEvent*)
{
    panelMenuMouseExit();
}

void TfraMenuItem::setLook(int imageIndexP)
{
    m_imageIndex = imageIndexP;
    // Only schedules the repaint; paintEvent then picks the image by the stored index.
    update();
}

// The focus frame is drawn in the caption's colour, which stands out on both looks.
void TfraMenuItem::setCaptionColor(bool selectedP)
{
    for (QWidget* widget : {static_cast<QWidget*>(labelMenu), FocusMark::of(*this)}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, selectedP ? Qt::white : Qt::black);
        widget->setPalette(palette);
    }
}
