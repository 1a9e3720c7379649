#pragma once

#include <QColor>
#include <QProgressBar>

// The level of a cylinder, upright and without text: the filled part in the gas's own colour while the
// gas is on, in silver while it is not; the empty part in amber.
class TTankGauge : public QProgressBar
{
    Q_OBJECT
public:
    explicit TTankGauge(QWidget* parentP = nullptr);

    int getColorIndex() const { return m_colorIndex; }
    // The gas whose colour the gauge wears.
    void setColorIndex(int mixtureP);
    bool getBarEnabled() const { return m_barEnabled; }
    void setBarEnabled(bool enabledP);
    QColor barColor() const;

    static const QColor BACK_COLOR;
    static const QColor OFF_COLOR;

private:
    void applyColors();

    int m_colorIndex = 0;
    bool m_barEnabled = true;
};
