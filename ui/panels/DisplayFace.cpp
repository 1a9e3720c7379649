#include "ui/panels/DisplayFace.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

const int WIDTH = 152;
const int HEIGHT = 130;
// The screen inside the case, and where its dividers run, as the display's labels are placed over it.
const QRectF SCREEN(7, 6, 138, 121);
const qreal UPPER_DIVIDER = 51;
const qreal LOWER_DIVIDER = 91;
const qreal MIDDLE = 76;
// The divider between the two lower fields stops above their captions.
const qreal MIDDLE_END = 112;

} // namespace

QPixmap displayFace()
{
    QPixmap face(WIDTH, HEIGHT);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient caseShade(0, 0, 0, HEIGHT);
    caseShade.setColorAt(0, QColor(78, 84, 92));
    caseShade.setColorAt(1, QColor(34, 38, 44));
    painter.setPen(QPen(QColor(20, 22, 26), 1));
    painter.setBrush(caseShade);
    painter.drawRoundedRect(QRectF(0.5, 0.5, WIDTH - 1, HEIGHT - 1), 16, 16);

    QLinearGradient glass(0, SCREEN.top(), 0, SCREEN.bottom());
    glass.setColorAt(0, QColor(214, 224, 206));
    glass.setColorAt(1, QColor(188, 202, 180));
    painter.setPen(QPen(QColor(16, 18, 20), 1.5));
    painter.setBrush(glass);
    painter.drawRoundedRect(SCREEN, 9, 9);

    painter.setPen(QPen(QColor(120, 132, 112), 1));
    painter.drawLine(QPointF(SCREEN.left() + 6, UPPER_DIVIDER), QPointF(SCREEN.right() - 6, UPPER_DIVIDER));
    painter.drawLine(QPointF(SCREEN.left() + 6, LOWER_DIVIDER), QPointF(SCREEN.right() - 6, LOWER_DIVIDER));
    painter.drawLine(QPointF(MIDDLE, UPPER_DIVIDER + 4), QPointF(MIDDLE, MIDDLE_END));

    // The two buttons on the case's sides.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 156, 164));
    painter.drawRoundedRect(QRectF(1, 56, 4, 18), 2, 2);
    painter.drawRoundedRect(QRectF(WIDTH - 5, 56, 4, 18), 2, 2);
    return face;
}
