/*
 * Paints two 32 x 32 pixmaps that continue a gauge upwards and downwards as one steel cylinder.
 * Both functions start from a transparent square, use the same thin grey pen and shade the metal
 * with a horizontal gradient, so the highlight stays in line from one picture to the other.
 * Nothing is cached: each call paints a new picture.
 */
#include "ui/gases/CylinderPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const int SIZE = 32;

// Steel, lit from the left.
QLinearGradient steel(qreal leftP, qreal rightP)
{
    // Both ends have y = 0, so the shade changes from left to right only. The brightest stop lies
    // at 35 % of the span: steel(0, 32) peaks at x = 11.2.
    QLinearGradient gradient(leftP, 0, rightP, 0);
    gradient.setColorAt(0.0, QColor(120, 126, 134));
    gradient.setColorAt(0.35, QColor(226, 230, 234));
    gradient.setColorAt(1.0, QColor(96, 102, 110));
    return gradient;
}

QPixmap blank()
{
    QPixmap pixmap(SIZE, SIZE);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap cylinderTop()
{
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 74, 80), 1));
    // Hand wheel and valve body, then the neck, then the shoulder down to the body's full width.
    painter.setBrush(QColor(40, 40, 44));
    painter.drawRoundedRect(QRectF(8.5, 0.5, 15, 4), 2, 2);
    painter.setBrush(steel(11, 21));
    painter.drawRect(QRectF(13.5, 4.5, 5, 7));
    painter.drawRect(QRectF(11.5, 8.5, 13, 4));
    QPainterPath shoulder;
    // A pen one unit wide centred on x = 0.5 covers exactly the first pixel column, and at 31.5
    // the last, so the outline is not cut off.
    shoulder.moveTo(0.5, SIZE);
    shoulder.cubicTo(0.5, 16, 8, 12.5, 16, 12.5);
    shoulder.cubicTo(24, 12.5, 31.5, 16, 31.5, SIZE);
    shoulder.closeSubpath();
    painter.setBrush(steel(0, SIZE));
    painter.drawPath(shoulder);
    return pixmap;
}

QPixmap cylinderBottom()
{
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 74, 80), 1));
    QPainterPath base;
    base.moveTo(0.5, 0);
    base.lineTo(0.5, 8);
    base.cubicTo(0.5, 18, 8, 21.5, 16, 21.5);
    base.cubicTo(24, 21.5, 31.5, 18, 31.5, 8);
    base.lineTo(31.5, 0);
    base.closeSubpath();
    painter.setBrush(steel(0, SIZE));
    painter.drawPath(base);
    // The boot the cylinder stands in.
    painter.setBrush(QColor(40, 40, 44));
    // Drawn after the base to cover its curve: the base ends at y = 21.5, the boot reaches from
    // 18.5 to 27.5.
    painter.drawRoundedRect(QRectF(4.5, 18.5, 23, 9), 2, 2);
    return pixmap;
}
