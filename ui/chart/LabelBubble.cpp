/*
 * Builds a label whose box is measured once, in the constructor, and then paints the box and its
 * centred text into that same rectangle.
 */
#include "ui/chart/LabelBubble.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

namespace {

const int Z_VALUE = 900;
const double PADDING = 4.0;

} // namespace

LabelBubble::LabelBubble(const QString& textP, QGraphicsItem* parentP)
    : QGraphicsItem(parentP), m_text(textP), m_font(QApplication::font())
{
    // Bold before measuring, as paint draws with this font: plain metrics would make the box too
    // narrow.
    m_font.setBold(true);
    const QFontMetricsF metrics(m_font);
    m_rect = QRectF(0, 0, metrics.horizontalAdvance(m_text) + 2 * PADDING, metrics.height() + PADDING);
    setZValue(Z_VALUE);
}

void LabelBubble::paint(QPainter* painterP, const QStyleOptionGraphicsItem*, QWidget*)
{
    painterP->setRenderHint(QPainter::Antialiasing);
    painterP->setPen(QPen(QColor(128, 128, 128, 128), 1));
    painterP->setBrush(QColor(255, 255, 255, 128));
    // Inset by half the pen, so the outline stays inside boundingRect.
    painterP->drawRoundedRect(m_rect.adjusted(0.5, 0.5, -0.5, -0.5), PADDING, PADDING);
    painterP->setFont(m_font);
    painterP->setPen(Qt::black);
    painterP->drawText(m_rect, Qt::AlignCenter, m_text);
}
