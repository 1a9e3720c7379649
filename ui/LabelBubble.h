#pragma once

#include <QFont>
#include <QGraphicsItem>
#include <QLineF>
#include <QString>

// The label of a gas switch on the profile chart: bold text on a half-transparent white rounded box,
// drawn over the series, with a thin line to its switch when it had to stand farther from it.
class LabelBubble : public QGraphicsItem
{
public:
    LabelBubble(const QString& textP, QGraphicsItem* parentP);

    QString text() const { return m_text; }
    // The box, its top left corner at the item's position.
    QRectF box() const { return m_box; }
    // In the item's coordinates; a null line for none.
    void setLeader(const QLineF& leaderP);
    QLineF leader() const { return m_leader; }

    QRectF boundingRect() const override;
    void paint(QPainter* painterP, const QStyleOptionGraphicsItem* optionP, QWidget* widgetP) override;

private:
    QString m_text;
    QFont m_font;
    QRectF m_box;
    QLineF m_leader;
};
