#pragma once

class QWidget;

// Frames and panels share one light background.
void setPanelColor(QWidget& widgetP);
