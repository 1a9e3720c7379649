#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QStackedWidget;

// A method item of the blending page ("Partial pressure", "Continuous flow"): pressing it, with the mouse
// or with Enter or Space while it has the focus, shows its frame. The current item has a bold caption and
// the current arrow; the item under the mouse is filled plainly in its colour, the others with a gradient
// to a lighter shade of it.
class TfraGasmixingItem : public QWidget
{
    Q_OBJECT
public:
    enum FillStyle
    {
        PLAIN = 2,
        GRADIENT = 5
    };

    explicit TfraGasmixingItem(QWidget* ownerP = nullptr);
    ~TfraGasmixingItem() override;

    // The page control, the page this item shows and the item's colour (0 to 255 each).
    void setup(QStackedWidget* pageControlP, QWidget* tabSheetP, int redP, int greenP, int blueP);
    // Makes this item the current one and shows its page; until setup a press only says so.
    void select();
    void deselect();

    void mouseEnter();
    void mouseLeave();
    void mouseDown();

    FillStyle fillStyle() const { return m_fillStyle; }
    // The fill runs from the first colour to the second; a plain fill has the same colour twice.
    QColor fillFrom() const { return m_fillFrom; }
    QColor fillTo() const { return m_fillTo; }
    // 0 normal, 1 current (dmResources->imageListArrows).
    int arrowIndex() const { return m_arrowIndex; }

    // The current item of all method items; null until the first selection.
    static TfraGasmixingItem* currentItem;

    QLabel* labelGasmixItem;

protected:
    void paintEvent(QPaintEvent* eventP) override;
    void mousePressEvent(QMouseEvent* eventP) override;
    void enterEvent(QEnterEvent* eventP) override;
    void leaveEvent(QEvent* eventP) override;

private:
    void setCaptionBold(bool boldP);

    QStackedWidget* m_pageControl = nullptr;
    QWidget* m_tabSheet = nullptr;
    QColor m_color;
    FillStyle m_fillStyle = GRADIENT;
    QColor m_fillFrom;
    QColor m_fillTo;
    int m_arrowIndex = 0;
};
