#pragma once

class QScrollArea;
class QWidget;

// Frames and panels share one light background.
void setPanelColor(QWidget& widgetP);

// A new panel in that background, named as its frame calls it.
QWidget* newPanel(QWidget* parentP, const char* nameP);

// Fills the host with a frameless area in that background that scrolls the content up and down with a
// thin bar when the host is lower than the content; the content always takes the host's width. The
// area takes no focus, so a click reaches the host.
QScrollArea* newScrollingPanel(QWidget& hostP, QWidget* contentP);
