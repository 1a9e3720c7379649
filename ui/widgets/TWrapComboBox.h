#pragma once

#include <QComboBox>

// A drop-down list whose closed box shows its entry whole: in as many lines as the box's width needs,
// the box growing to hold them. It is as narrow as its longest word allows; its list opens as wide as
// its longest entry.
class TWrapComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TWrapComboBox(QWidget* parentP = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int widthP) const override;

    // The entry as the box writes it, with the places it may break a line at.
    QString shownText() const;
    // A text with those places marked, for a cell that shows an entry as the box does.
    static QString withLineBreaks(const QString& textP);

    // The box keeps the height its tallest entry needs at its width, whichever entry is chosen, so that
    // choosing one moves nothing below the box. Off by default: the box fits its entry.
    void setKeepsTallestHeight(bool keepsP);

protected:
    void paintEvent(QPaintEvent* eventP) override;

private:
    // Where the entry is written in a box of that size.
    QRect textRect(const QSize& sizeP) const;
    int textFlags() const;
    // The height of the box holding that text at that width.
    int heightFor(const QString& textP, int widthP) const;

    bool m_keepsTallestHeight = false;
};
