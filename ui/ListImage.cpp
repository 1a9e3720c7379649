/*
 * Paints one picture of an image list, scaled to fill the widget. The list is looked up through
 * dmResources at each paint, and nothing is drawn while that is null.
 */
#include "ui/ListImage.h"

#include <QPainter>

ListImage::ListImage(const TImageList TdmResources::*listP, int indexP, QWidget* parentP)
    : QWidget(parentP), m_list(listP), m_index(indexP)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void ListImage::setListIndex(int indexP)
{
    if (indexP != m_index) {
        m_index = indexP;
        update();
    }
}

void ListImage::paintEvent(QPaintEvent*)
{
    if (!dmResources) {
        return;
    }
    const QPixmap image = (dmResources->*m_list).image(m_index);
    QPainter painter(this);
    painter.drawPixmap(rect(), image);
}
