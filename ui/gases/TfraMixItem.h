#pragma once

#include "toolkit/ITextModel.h"
#include "toolkit/IValueModel.h"
#include "toolkit/PropertyAccess.h"
#include "toolkit/TPluggableTextModel.h"
#include "toolkit/TPluggableValueModel.h"
#include "toolkit/TSubscription.h"
#include "toolkit/TTextModelAdapter.h"
#include "ui/QtPropertyAccess.h"

#include <QColor>
#include <QWidget>

#include <memory>

class QLabel;
class QStackedWidget;

// The tile of one gas on the gas-plan page: its caption on a gradient of the gas's colour (grey while
// the gas is not on), an arrow, and, when pressed (with the mouse, or with Enter or Space while it has
// the focus), its editor brought to the front. One tile of all is the current one, shown with the bright
// arrow and a bold caption.
class TfraMixItem : public QWidget
{
    Q_OBJECT
public:
    explicit TfraMixItem(QWidget* ownerP = nullptr);
    ~TfraMixItem() override;

    // The caption and on/off state follow the models, which must outlive the tile; the sheet is the
    // page of pagesP that the tile shows.
    void setup(Halvex::ModelToolkit::ITextModel& captionP, Halvex::ModelToolkit::IValueModel<bool>& enabledP,
               QStackedWidget* pagesP, QWidget* sheetP, int redP, int greenP, int blueP);
    void select();
    void deselect();
    void updateColours();
    void showHover();
    void setOn();
    void setOff();

    // 0 plain, 1 current (the images of dmResources->imageListArrows).
    int arrowIndex() const { return m_arrowIndex; }
    // The fill: from the first colour to the second, or one colour under the mouse.
    QColor fillFrom() const { return m_fillFrom; }
    QColor fillTo() const { return m_fillTo; }

    static TfraMixItem* currentMixItem;

    QLabel* labelMixItem;

protected:
    void paintEvent(QPaintEvent* eventP) override;
    void mousePressEvent(QMouseEvent* eventP) override;
    void enterEvent(QEnterEvent* eventP) override;
    void leaveEvent(QEvent* eventP) override;
    void resizeEvent(QResizeEvent* eventP) override;

private:
    using EnabledEvent = const Halvex::ModelToolkit::IValueModel<bool>::Event&;

    void enabledChanged(EnabledEvent eventP);
    QColor baseColour() const;

    Halvex::ModelToolkit::PluggableTextModel m_caption;
    Halvex::ModelToolkit::TPluggableValueModel<bool> m_enabled;
    Halvex::Adapters::TTextModelAdapter<QLabel, Halvex::Adapters::CaptionProperty> m_captionAdapter;
    Halvex::SwToolkit::TSubscription<TfraMixItem, EnabledEvent> m_enabledObserver;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_sheet = nullptr;
    QColor m_colour;
    bool m_on = false;
    int m_arrowIndex = 0;
    QColor m_fillFrom;
    QColor m_fillTo;
};
