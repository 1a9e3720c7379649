/*
 * Paints a vertical gradient with a darker line along the bottom edge, at a fixed height.
 */
#include "ui/widgets/HeaderImage.h"

#include <QLinearGradient>
#include <QPainter>

HeaderImage::HeaderImage(QWidget* parentP) : QWidget(parentP)
{
    setFixedHeight(30);
}

void HeaderImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0xfb, 0xfb, 0xfc));
    gradient.setColorAt(1, QColor(0xe4, 0xe8, 0xee));
    painter.fillRect(rect(), gradient);
    painter.setPen(QColor(0xc8, 0xce, 0xd6));
    // The last pixel row is height() - 1, here 29.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
