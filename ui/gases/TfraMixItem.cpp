/*
 * Draws and runs one tile of the gas plan. The tile's caption and on/off state arrive through two
 * pluggable models: a text adapter passes the caption to the label, and an observer turns a change
 * of state into new fill colours. The two fill colours are stored and only painted by
 * paintEvent(), so whatever changes them also asks for a repaint. Selection is shared through the
 * static currentMixItem: selecting a tile first deselects the one before it.
 */
#include "ui/gases/TfraMixItem.h"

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

using Bold = Halvex::Adapters::PropertyAccess<QLabel, Halvex::Adapters::BoldProperty>;

namespace {

const int HEIGHT = 16;
const int LABEL_LEFT = 15;
const int ARROW_LEFT = 4;
const int ARROW_SIZE = 10;
const QColor OFF_COLOUR(192, 192, 192);
const int LIGHTER = 32;
const int SMALL_POINTS = 8;

// Adds 32 to each channel and stops at 255: (241, 250, 192) becomes (255, 255, 224).
QColor lightened(const QColor& colourP)
{
    return QColor(std::min(colourP.red() + LIGHTER, 255), std::min(colourP.green() + LIGHTER, 255),
                  std::min(colourP.blue() + LIGHTER, 255));
}

} // namespace

// One pointer for all tiles of the program, not one per page.
TfraMixItem* TfraMixItem::currentMixItem = nullptr;

// The label, m_caption and m_enabled are declared before the adapter and the observer that use
// them, so they exist when those are constructed.
TfraMixItem::TfraMixItem(QWidget* ownerP)
    : QWidget(ownerP), labelMixItem(new QLabel(this)), m_captionAdapter(*labelMixItem, m_caption),
      m_enabledObserver(m_enabled, *this, &TfraMixItem::enabledChanged)
{
    setFixedHeight(HEIGHT);
    setCursor(Qt::PointingHandCursor);
    labelMixItem->setObjectName(QStringLiteral("labelMixItem"));
    // Lets presses on the caption through to the tile, which would otherwise not see them.
    labelMixItem->setAttribute(Qt::WA_TransparentForMouseEvents);
    labelMixItem->move(LABEL_LEFT, 0);
    labelMixItem->setFixedHeight(HEIGHT);
    QFont small = labelMixItem->font();
    small.setPointSize(SMALL_POINTS);
    labelMixItem->setFont(small);
    // The tile starts off, so its first fill is grey until setup() and the enabled model say
    // otherwise.
    updateColours();
    keyboardPanel(*this, 1, [this] { select(); });
}

TfraMixItem::~TfraMixItem()
{
    // Otherwise the next select() would call deselect() on a deleted tile.
    if (currentMixItem == this) {
        currentMixItem = nullptr;
    }
}

void TfraMixItem::setup(Halvex::ModelToolkit::ITextModel& captionP,
                        Halvex::ModelToolkit::IValueModel<bool>& enabledP, QStackedWidget* pagesP,
                        QWidget* sheetP, int redP, int greenP, int blueP)
{
    m_caption.setModel(&captionP, false);
    m_enabled.setModel(&enabledP, false);
    m_pages = pagesP;
    m_sheet = sheetP;
    m_colour = QColor(redP, greenP, blueP);
    // The stored fill still comes from the previous colour; this brings the new one in.
    updateColours();
}

void TfraMixItem::select()
{
    // Before setup() there is no stack to switch, so the user gets a message and the current tile
    // stays as it is.
    if (!m_pages) {
        QMessageBox::information(this, QString(), uiText(TextId::SETUP_NOT_DONE));
        return;
    }
    if (currentMixItem == this) {
        return;
    }
    if (currentMixItem) {
        currentMixItem->deselect();
    }
    m_arrowIndex = 1;
    m_pages->setCurrentWidget(m_sheet);
    currentMixItem = this;
    Bold::set(*labelMixItem, true);
    update();
}

void TfraMixItem::deselect()
{
    // Leaves currentMixItem alone, since select() puts the new tile there right afterwards.
    m_arrowIndex = 0;
    Bold::set(*labelMixItem, false);
    update();
}

QColor TfraMixItem::baseColour() const
{
    return m_on ? m_colour : OFF_COLOUR;
}

void TfraMixItem::updateColours()
{
    m_fillFrom = baseColour();
    m_fillTo = lightened(m_fillFrom);
    update();
}

void TfraMixItem::showHover()
{
    // Both ends get the same colour, so the gradient turns flat under the mouse; leaveEvent()
    // restores it.
    m_fillFrom = baseColour();
    m_fillTo = m_fillFrom;
    update();
}

void TfraMixItem::setOn()
{
    m_on = true;
    updateColours();
}

void TfraMixItem::setOff()
{
    m_on = false;
    updateColours();
}

void TfraMixItem::enabledChanged(EnabledEvent)
{
    // Reads the state from the model, not from the event passed in.
    if (m_enabled.getValue()) {
        setOn();
    } else {
        setOff();
    }
}

void TfraMixItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, m_fillFrom);
    gradient.setColorAt(1, m_fillTo);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 3, 3);
    painter.fillPath(shape, gradient);
    if (dmResources) {
        // Centres the arrow vertically: (16 - 10) / 2 = 3. Without the resources the tile is
        // painted without an arrow.
        painter.drawPixmap(ARROW_LEFT, (height() - ARROW_SIZE) / 2,
                           dmResources->imageListArrows.image(m_arrowIndex));
    }
}

void TfraMixItem::resizeEvent(QResizeEvent*)
{
    // A tile narrower than the label's left edge would give a negative width: 10 - 15 = -5 becomes
    // 0.
    labelMixItem->resize(std::max(0, width() - LABEL_LEFT), HEIGHT);
}

void TfraMixItem::mousePressEvent(QMouseEvent* eventP)
{
    select();
    // An accepted press is not passed on to the parent widget.
    eventP->accept();
}

void TfraMixItem::enterEvent(QEnterEvent*)
{
    showHover();
}

void TfraMixItem::leaveEvent(QEvent*)
{
    updateColours();
}
