/*
 * Draws a text in a rounded box that is sized once, in the constructor, plus an optional line.
 * Only the line changes later, and the bounding rectangle grows to cover it.
 */
#include "ui/LabelBubble.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

namespace {

const int Z_VALUE = 900;
const double PADDING = 4.0;
const QColor EDGE(128, 128, 128, 128);

} // namespace

LabelBubble::LabelBubble(const QString& textP, QGraphicsItem* parentP)
    : QGraphicsItem(parentP), m_text(textP), m_font(QApplication::font())
{
    // Bold must be set before measuring, because the box is sized from this font and paint draws
    // with it.
    m_font.setBold(true);
    const QFontMetricsF metrics(m_font);
    m_box = QRectF(0, 0, metrics.horizontalAdvance(m_text) + 2 * PADDING, metrics.height() + PADDING);
    setZValue(Z_VALUE);
}

void LabelBubble::setLeader(const QLineF& leaderP)
{
    if (leaderP != m_leader) {
        // Has to come before the assignment: boundingRect depends on m_leader, and the scene must
        // still see the old area.
        prepareGeometryChange();
        m_leader = leaderP;
    }
}

QRectF LabelBubble::boundingRect() const
{
    if (m_leader.isNull()) {
        return m_box;
    }
    // A pixel about the line for its pen and its smoothing.
    return m_box.united(QRectF(m_leader.p1(), m_leader.p2()).normalized().adjusted(-1, -1, 1, 1));
}

void LabelBubble::paint(QPainter* painterP, const QStyleOptionGraphicsItem*, QWidget*)
{
    painterP->setRenderHint(QPainter::Antialiasing);
    if (!m_leader.isNull()) {
        painterP->setPen(QPen(QColor(64, 64, 64, 160), 1));
        painterP->drawLine(m_leader);
    }
    painterP->setPen(QPen(EDGE, 1));
    painterP->setBrush(QColor(255, 255, 255, 128));
    // Half a pixel inward, so that the one-pixel edge stays inside m_box.
    painterP->drawRoundedRect(m_box.adjusted(0.5, 0.5, -0.5, -0.5), PADDING, PADDING);
    painterP->setFont(m_font);
    painterP->setPen(Qt::black);
    painterP->drawText(m_box, Qt::AlignCenter, m_text);
}
