#pragma once

#include <QWidget>

class QLabel;

// A titled panel: a header strip with a bold caption, and below it panelContens, the host into which
// the owner puts the panel's content (hostFrame(panel->panelContens, content)).
class TfraFathomixBase : public QWidget
{
    Q_OBJECT
public:
    explicit TfraFathomixBase(QWidget* ownerP = nullptr);

    QWidget* panelContainer;
    QWidget* imageToolbar;
    QLabel* labelHeader;
    QWidget* panelContens;
};
