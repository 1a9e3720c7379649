/*
 * Draws the caption cut to the present width on each paint, while QLabel keeps the full text and
 * so still gives the size hint for the whole caption.
 */
#include "ui/TElidedLabel.h"

#include <QPainter>
#include <QStyle>

TElidedLabel::TElidedLabel(const QString& textP, QWidget* parentP) : QLabel(textP, parentP)
{
    setToolTip(textP);
    // Ignored lets a layout make the label narrower than its text; the height stays at the hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QString TElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

// Any width will do: the caption is cut to fit.
QSize TElidedLabel::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

void TElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(),
                          shownText(), foregroundRole());
}
