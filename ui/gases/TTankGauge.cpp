/*
 * A vertical progress bar from 0 to 100 whose colours come from its palette. The colour index and
 * the enabled flag are the state behind the filled part; changing either goes through
 * applyColors(), which rebuilds the palette entries and hands them to Qt.
 */
#include "ui/gases/TTankGauge.h"

#include "ui/gases/MixColours.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace {

// The platform styles draw a progress bar in their own colours; this one takes the palette's.
QStyle* paletteStyle()
{
    // Created on the first call and shared by the gauges. QWidget::setStyle takes no ownership, so
    // the application object is made the parent and deletes it.
    static QStyle* style = [] {
        QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        fusion->setParent(qApp);
        return fusion;
    }();
    return style;
}

} // namespace

const QColor TTankGauge::BACK_COLOR(255, 204, 28);
const QColor TTankGauge::OFF_COLOR(192, 192, 192);

TTankGauge::TTankGauge(QWidget* parentP) : QProgressBar(parentP)
{
    setStyle(paletteStyle());
    setOrientation(Qt::Vertical);
    setTextVisible(false);
    setRange(0, 100);
    setValue(0);
    applyColors();
}

void TTankGauge::setColorIndex(int mixtureP)
{
    m_colorIndex = mixtureP;
    applyColors();
}

void TTankGauge::setBarEnabled(bool enabledP)
{
    m_barEnabled = enabledP;
    applyColors();
}

QColor TTankGauge::barColor() const
{
    // The index is kept while the gauge is off, so switching it on again brings the gas's colour
    // back.
    return m_barEnabled ? mixColour(m_colorIndex) : OFF_COLOR;
}

void TTankGauge::applyColors()
{
    // Starts from the current palette so that the roles not set here keep their colours.
    QPalette colors = palette();
    colors.setColor(QPalette::Highlight, barColor());
    colors.setColor(QPalette::Base, BACK_COLOR);
    colors.setColor(QPalette::Window, BACK_COLOR);
    setPalette(colors);
}
