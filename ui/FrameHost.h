#pragma once

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

// Puts a frame into its host so that it fills it: a page onto its tab sheet, a panel's content into
// the panel. Returns the frame.
template <class T>
T* hostFrame(QWidget* hostP, T* frameP)
{
    QLayout* layout = hostP->layout();
    if (!layout) {
        layout = new QVBoxLayout(hostP);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(frameP);
    return frameP;
}
