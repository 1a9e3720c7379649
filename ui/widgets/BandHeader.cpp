/*
 * Lays out and paints a table header whose upper row holds bands spanning several columns. The
 * list of bands is the only state of its own: heights and rectangles are worked out from the
 * current section widths whenever they are needed, so the size hint, the captions and the bands
 * agree. Painting goes through the base class, which calls paintSection for the columns, and the
 * bands are then drawn on top.
 */
#include "ui/widgets/BandHeader.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace {

// Room around a text in its cell.
const int TEXT_PADDING = 6;

} // namespace

BandHeader::BandHeader(QWidget* parentP) : QHeaderView(Qt::Horizontal, parentP)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    // A band narrower than its text breaks it into lines: the header grows to hold them.
    connect(this, &QHeaderView::sectionResized, this, [this] { updateGeometries(); });
}

void BandHeader::addBand(int firstP, int lastP, const QString& textP)
{
    m_bands.push_back({firstP, lastP, textP});
    // The first band adds the whole upper row and a later one may need more lines, so the size
    // hint has to be asked for again.
    updateGeometries();
    viewport()->update();
}

const BandHeader::Band* BandHeader::bandOf(int columnP) const
{
    // The first match wins, which is why bands must not overlap. Both ends belong to the band.
    for (const Band& band : m_bands) {
        if (band.first <= columnP && columnP <= band.last) {
            return &band;
        }
    }
    return nullptr;
}

QString BandHeader::bandText(int columnP) const
{
    const Band* band = bandOf(columnP);
    return band ? band->text : QString();
}

bool BandHeader::headsAlone(const Band& bandP) const
{
    // Without a model no caption can be read, and the band then keeps to the upper row.
    return bandP.first == bandP.last && model() &&
           model()->headerData(bandP.first, orientation(), Qt::DisplayRole).toString().isEmpty();
}

QRect BandHeader::bandRect(int columnP) const
{
    const Band* band = bandOf(columnP);
    if (!band) {
        return QRect();
    }
    const int left = sectionViewportPosition(band->first);
    // With columns 60 and 50 wide starting at 100 and 160, the band runs from 100 to 160 + 50 =
    // 210. Positions follow the horizontal scrolling.
    const int right = sectionViewportPosition(band->last) + sectionSize(band->last);
    return QRect(left, 0, right - left, headsAlone(*band) ? height() : bandsHeight());
}

// The upper row: one caption's height, or the lines of the band that needs most of them at its width.
int BandHeader::bandsHeight() const
{
    // The base class is named explicitly: this class's sizeHint() calls bandsHeight(), and the two
    // would call each other without end.
    int result = QHeaderView::sizeHint().height();
    for (const Band& band : m_bands) {
        if (headsAlone(band)) {
            continue;
        }
        // A band over 110 pixels leaves 110 - 12 = 98 for its text. Hidden or very narrow columns
        // can bring this to zero or below, hence the minimum of 1 in the next step.
        const int width = sectionViewportPosition(band.last) + sectionSize(band.last) -
                          sectionViewportPosition(band.first) - 2 * TEXT_PADDING;
        // The rectangle is far taller than any header, so only the width limits the text and the
        // height returned is that of all its lines.
        const QRect text = fontMetrics().boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20),
                                                      Qt::TextWordWrap | Qt::AlignCenter, band.text);
        result = std::max(result, text.height() + 2 * TEXT_PADDING);
    }
    return result;
}

QSize BandHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (!m_bands.empty()) {
        // With a base height of 24 and a band text 16 high, the upper row takes max(24, 16 + 12) =
        // 28 and the header 52.
        size.setHeight(size.height() + bandsHeight());
    }
    return size;
}

void BandHeader::paintCell(QPainter& painterP, const QRect& rectP, const QString& textP) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rectP;
    option.text = textP;
    // Word wrap has to be set here as it is in bandsHeight(), or the text would not break into the
    // lines that were measured.
    option.textAlignment = Qt::Alignment(Qt::AlignCenter) | Qt::Alignment(Qt::TextWordWrap);
    option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &option, &painterP, this);
}

// Each column's caption in the lower row; the bands are painted over the upper row afterwards.
void BandHeader::paintSection(QPainter* painterP, const QRect& rectP, int logicalIndexP) const
{
    const Band* band = bandOf(logicalIndexP);
    if (!band) {
        QHeaderView::paintSection(painterP, rectP, logicalIndexP);
        return;
    }
    if (headsAlone(*band)) {
        // The band will cover this cell over its full height.
        return;
    }
    const int top = bandsHeight();
    paintCell(*painterP, QRect(rectP.left(), rectP.top() + top, rectP.width(), rectP.height() - top),
              model()->headerData(logicalIndexP, orientation(), Qt::DisplayRole).toString());
}

void BandHeader::paintEvent(QPaintEvent* eventP)
{
    QHeaderView::paintEvent(eventP);
    // A header is a scroll area, so it is painted on its viewport, not on the widget itself.
    QPainter painter(viewport());
    for (const Band& band : m_bands) {
        paintCell(painter, bandRect(band.first), band.text);
    }
}
