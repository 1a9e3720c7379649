#pragma once

#include <QFont>
#include <QGraphicsItem>
#include <QString>

// The label of a gas switch on the profile chart: bold text on a half-transparent white rounded box,
// drawn over the series and over the lines that tie labels to their switches.
class LabelBubble : public QGraphicsItem
{
public:
    LabelBubble(const QString& textP, QGraphicsItem* parentP);

    QString text() const { return m_text; }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter* painterP, const QStyleOptionGraphicsItem* optionP, QWidget* widgetP) override;

private:
    QString m_text;
    QFont m_font;
    QRectF m_rect;
};
