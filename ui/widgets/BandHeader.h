#pragma once

#include <QHeaderView>

#include <vector>

// A table's column header in two rows: bands over groups of columns on top, the columns' own captions
// below. A column without a caption is headed by its band alone, over both rows. A band's text breaks
// into lines where its columns are narrower than it, and the upper row grows to hold them.
class BandHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit BandHeader(QWidget* parentP = nullptr);

    // The band over the columns first to last; bands must not overlap.
    void addBand(int firstP, int lastP, const QString& textP);
    QString bandText(int columnP) const;
    // Where a band is drawn, in the header's coordinates.
    QRect bandRect(int columnP) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* eventP) override;
    void paintSection(QPainter* painterP, const QRect& rectP, int logicalIndexP) const override;

private:
    struct Band
    {
        int first;
        int last;
        QString text;
    };

    const Band* bandOf(int columnP) const;
    int bandsHeight() const;
    bool headsAlone(const Band& bandP) const;
    void paintCell(QPainter& painterP, const QRect& rectP, const QString& textP) const;

    std::vector<Band> m_bands;
};
