/*
 * Gives widgets the shared light background by changing their own palette and switching on
 * background filling, because a plain child widget otherwise lets its parent show through.
 */
#include "ui/PanelColor.h"

#include "ui/ColorConversion.h"

#include <QWidget>

namespace {

const int PANEL_COLOR = 0xF8F8F8;

} // namespace

void setPanelColor(QWidget& widgetP)
{
    QPalette palette = widgetP.palette();
    palette.setColor(QPalette::Window, Halvex::Adapters::toQColor(PANEL_COLOR));
    widgetP.setPalette(palette);
    widgetP.setAutoFillBackground(true);
}

QWidget* newPanel(QWidget* parentP, const char* nameP)
{
    auto* panel = new QWidget(parentP);
    panel->setObjectName(QString::fromLatin1(nameP));
    setPanelColor(*panel);
    return panel;
}
