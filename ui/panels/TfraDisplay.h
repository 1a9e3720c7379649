#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class TfraDisplayAdapter;

namespace Halvex::Diving {
class IDisplayFacade;
}

// The dive at the selected second as a dive computer would show it: depth, ceiling, ascent or
// no-decompression time, and two fields below that switch what they show when pressed with any mouse
// button, or with Enter or Space while the field has the keyboard focus (Tab reaches both). Every text
// comes from the display facade; the panel computes nothing.
class TfraDisplay : public QWidget
{
    Q_OBJECT
public:
    // The facade must outlive the panel.
    TfraDisplay(QWidget* ownerP, Halvex::Diving::IDisplayFacade* facadeP);
    ~TfraDisplay() override;

    TfraDisplay(const TfraDisplay&) = delete;
    TfraDisplay& operator=(const TfraDisplay&) = delete;

    void switchLeftMode();
    void switchRightMode();

    QWidget* panelContainer;
    QLabel* BG_image;
    QLabel* lblDepthValue;
    QLabel* lblDepthUnit;
    QLabel* lblCeilingValue;
    QLabel* lblCeiling;
    QLabel* lblAscTimeValue;
    QLabel* lblAscTime;
    QLabel* lblLeftValue;
    QLabel* lblLeftCaption;
    QLabel* lblRightValue;
    QLabel* lblRightCaption;
    // The lower fields as the keyboard reaches them, each under its value and caption.
    QWidget* fieldLeft;
    QWidget* fieldRight;

protected:
    bool eventFilter(QObject* watchedP, QEvent* eventP) override;
    void resizeEvent(QResizeEvent* eventP) override;

private:
    void buildControls();
    QWidget* keyboardField(const QString& nameP, const QRect& geometryP, std::function<void()> switchP);

    Halvex::Diving::IDisplayFacade* m_facade;
    std::unique_ptr<TfraDisplayAdapter> m_adapter;
};
