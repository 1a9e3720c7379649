#pragma once

#include <QWidget>

class ListImage;
class QLabel;
class TfraContainerTab;

namespace Halvex::Diving {
class INextDiveFacade;
}

// One dive's tab in the strip above the chart: its name and a close button. Pressing the tab makes its
// dive current; the close button of the current dive's tab removes that dive, the close button of
// another tab only selects its dive.
class TfraTab : public QWidget
{
    Q_OBJECT
public:
    // The owner is the strip the tab belongs to; a tab of no strip posts the facade's remove itself.
    TfraTab(QWidget* ownerP, Halvex::Diving::INextDiveFacade* facadeP, int diveIndexP);

    int diveIndex() const { return m_diveIndex; }
    bool isActiveLook() const { return m_active; }

    // The dive's name, shown whole where the tab can grow to hold it.
    void setCaption(const QString& textP);
    // The widest the tab may grow: its strip's room.
    void setRoom(int widthP);
    void setActiveLook();
    void setInactiveLook();

    void clickActive();
    void imageButtonClick();
    void mouseDown();

    QWidget* panelContainer;
    ListImage* imageBackground;
    ListImage* imageButton;
    QLabel* labelTabName;

protected:
    void mousePressEvent(QMouseEvent* eventP) override;
    void resizeEvent(QResizeEvent* eventP) override;
    bool eventFilter(QObject* watchedP, QEvent* eventP) override;

private:
    void setLook(bool activeP);
    void fitName();

    Halvex::Diving::INextDiveFacade* m_facade;
    TfraContainerTab* m_strip;
    int m_diveIndex;
    bool m_active = false;
    bool m_buttonPressed = false;
    int m_room = QWIDGETSIZE_MAX;
};
