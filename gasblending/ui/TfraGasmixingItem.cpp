/*
 * Draws one entry of a method switcher and keeps at most one entry current at a time. A mouse or
 * keyboard press ends in select, which takes the current look from the old item, gives it to this
 * one and brings its page to the front. Hovering is independent of this and swaps only the fill,
 * which paintEvent reads together with the arrow index. setup has to come first, as it supplies
 * the page control, the page and the colour.
 */
#include "gasblending/ui/TfraGasmixingItem.h"

#include "toolkit/PropertyAccess.h"
#include "ui/QtPropertyAccess.h"
#include "ui/TdmResources.h"
#include "ui/UiText.h"
#include "ui/widgets/KeyboardButton.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>

#include <algorithm>

namespace {

const int ITEM_HEIGHT = 16;
const int LIGHTER = 16;

// Adds 16 to each channel and stops at 255, since QColor becomes invalid with a channel out of
// range: 230, 216, 216 gives 246, 232, 232, and a channel of 250 gives 255.
QColor lighter(const QColor& colorP)
{
    return QColor(std::min(colorP.red() + LIGHTER, 255), std::min(colorP.green() + LIGHTER, 255),
                  std::min(colorP.blue() + LIGHTER, 255));
}

} // namespace

TfraGasmixingItem* TfraGasmixingItem::currentItem = nullptr;

TfraGasmixingItem::TfraGasmixingItem(QWidget* ownerP) : QWidget(ownerP), labelGasmixItem(new QLabel(this))
{
    setFixedHeight(ITEM_HEIGHT);
    setCursor(Qt::PointingHandCursor);
    labelGasmixItem->move(15, 0);
    // Lets a press on the caption reach the item's own mousePressEvent.
    labelGasmixItem->setAttribute(Qt::WA_TransparentForMouseEvents);
    keyboardPanel(*this, 1, [this] { mouseDown(); });
    // A click takes the focus too: left in the mixture list above, the focus would give it the wheel
    // turned over it on the way to the frame, and change the mixture unseen.
    setFocusPolicy(Qt::StrongFocus);
}

// currentItem is static and outlives the items: left set here, it would make the next select call
// deselect on a destroyed widget.
TfraGasmixingItem::~TfraGasmixingItem()
{
    if (currentItem == this) {
        currentItem = nullptr;
    }
}

void TfraGasmixingItem::setup(QStackedWidget* pageControlP, QWidget* tabSheetP, int redP, int greenP,
                              int blueP)
{
    m_pageControl = pageControlP;
    m_tabSheet = tabSheetP;
    m_color = QColor(std::clamp(redP, 0, 255), std::clamp(greenP, 0, 255), std::clamp(blueP, 0, 255));
    // Has to follow m_color, from which both fill colours are derived.
    mouseLeave();
}

void TfraGasmixingItem::select()
{
    if (!m_pageControl) {
        QMessageBox::information(this, QString(), uiText(TextId::SETUP_NOT_DONE));
        return;
    }
    if (currentItem == this) {
        return;
    }
    if (currentItem) {
        currentItem->deselect();
    }
    currentItem = this;
    m_arrowIndex = 1;
    setCaptionBold(true);
    m_pageControl->setCurrentWidget(m_tabSheet);
    update();
}

// Resets only the look; select moves currentItem on right after this call.
void TfraGasmixingItem::deselect()
{
    m_arrowIndex = 0;
    setCaptionBold(false);
    update();
}

void TfraGasmixingItem::mouseEnter()
{
    m_fillStyle = PLAIN;
    m_fillFrom = m_color;
    m_fillTo = m_color;
    update();
}

void TfraGasmixingItem::mouseLeave()
{
    m_fillStyle = GRADIENT;
    m_fillFrom = m_color;
    m_fillTo = lighter(m_color);
    update();
}

void TfraGasmixingItem::mouseDown()
{
    select();
}

// The arrow is taken from the shared images when painted, not when built: the image module comes after
// the main window.
void TfraGasmixingItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_fillFrom);
    gradient.setColorAt(1, m_fillTo);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 3, 3);
    painter.fillPath(shape, gradient);
    if (dmResources) {
        painter.drawPixmap(4, 3, dmResources->imageListArrows.image(m_arrowIndex));
    }
}

void TfraGasmixingItem::mousePressEvent(QMouseEvent* eventP)
{
    mouseDown();
    eventP->accept();
}

void TfraGasmixingItem::enterEvent(QEnterEvent*)
{
    mouseEnter();
}

void TfraGasmixingItem::leaveEvent(QEvent*)
{
    mouseLeave();
}

void TfraGasmixingItem::setCaptionBold(bool boldP)
{
    Halvex::Adapters::PropertyAccess<QLabel, Halvex::Adapters::BoldProperty>::set(*labelGasmixItem, boldP);
    // The label is in no layout, so without this it would keep its old width and cut the wider
    // bold caption.
    labelGasmixItem->adjustSize();
}
