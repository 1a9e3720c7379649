#pragma once

class QWidget;

// Frames and panels share one light background.
void setPanelColor(QWidget& widgetP);

// A new panel in that background, named as its frame calls it.
QWidget* newPanel(QWidget* parentP, const char* nameP);
