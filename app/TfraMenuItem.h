#pragma once

#include <QWidget>

class QLabel;
class QStackedWidget;

// An entry of the navigation column: pressing it, with the mouse or with Enter or Space while it has the
// focus, shows its page. The item that is selected and the one under the mouse look different (the four
// images of dmResources->imageListMenu).
class TfraMenuItem : public QWidget
{
    Q_OBJECT
public:
    enum Look
    {
        NORMAL = 0,
        NORMAL_HOVER = 1,
        SELECTED = 2,
        SELECTED_HOVER = 3
    };

    explicit TfraMenuItem(QWidget* ownerP = nullptr);
    ~TfraMenuItem() override;

    // The page control and the page this item shows; until then a press only says so.
    void setup(QStackedWidget* pageControlP, QWidget* tabSheetP);

    // Makes this item the current one and shows its page; the item that was current keeps its look.
    void select(bool hoverP);
    void deselect();

    int imageIndex() const { return m_imageIndex; }

    // The selected item of all navigation items; null until the first selection.
    static TfraMenuItem* currentMenuItem;

    QLabel* labelMenu;

signals:
    // Pressed and released over the item, or pressed from the keyboard, after the press has selected it.
    void clicked();

protected:
    void mouseDown();
    void panelMenuMouseEnter();
    void panelMenuMouseExit();

    void paintEvent(QPaintEvent* eventP) override;
    void mousePressEvent(QMouseEvent* eventP) override;
    void mouseReleaseEvent(QMouseEvent* eventP) override;
    void enterEvent(QEnterEvent* eventP) override;
    void leaveEvent(QEvent* eventP) override;

private:
    // Deselects the current item and selects this one, unless it is the current one already.
    void press(bool hoverP);
    void setLook(int imageIndexP);
    void setCaptionColor(bool selectedP);

    QStackedWidget* m_pageControl = nullptr;
    QWidget* m_tabSheet = nullptr;
    int m_imageIndex = NORMAL;
};
