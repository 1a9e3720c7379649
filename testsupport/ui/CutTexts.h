#pragma once

#include "ui/widgets/TWrapComboBox.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGraphicsItem>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <string>
#include <vector>

// Finds the texts of a window that a user cannot read whole: a label, button, check box, field, closed
// drop-down list, header section, tab or table cell whose text needs more room than the control gives it
// (measured with the control's font, as it is drawn), or whose control its panels cut off where nothing
// scrolls; a label that breaks a unit such as "m/min" into two lines; a drop-down list whose list opens
// narrower than its longest entry; a control drawn over a text; a push or tool button whose frame its
// panels cut, even where its caption shows whole; and a text a chart draws (a title, an axis label) that
// reaches past what its view shows. Each fault is a line naming the control, its text and the room it
// had.
namespace CutTexts {

namespace Detail {

// A text with its mnemonic marks taken out, as a button shows it.
inline QString shown(const QString& textP)
{
    QString text = textP;
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The size of a text as drawn in one line, or in lines broken at words inside widthP when wrapping; a
// word wider than the width makes the text wider than it.
inline QSize textSize(const QFontMetrics& metricsP, const QString& textP, bool wrapP, int widthP)
{
    const int flags = wrapP ? int(Qt::TextWordWrap) : 0;
    return metricsP.boundingRect(QRect(0, 0, wrapP ? widthP : 1 << 20, 1 << 20), flags, textP).size();
}

inline QSize richTextSize(const QFont& fontP, const QString& htmlP, bool wrapP, int widthP)
{
    QTextDocument document;
    document.setDefaultFont(fontP);
    document.setDocumentMargin(0);
    document.setHtml(htmlP);
    if (wrapP) {
        document.setTextWidth(widthP);
    }
    return QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
}

inline std::string describe(const QWidget& widgetP, const QString& textP, const QSize& neededP,
                            const QSize& roomP)
{
    QString name = widgetP.objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(widgetP.metaObject()->className());
    }
    return QStringLiteral("%1 \"%2\" needs %3x%4 px, has %5x%6")
        .arg(name, textP)
        .arg(neededP.width())
        .arg(neededP.height())
        .arg(roomP.width())
        .arg(roomP.height())
        .toStdString();
}

inline bool fits(const QSize& neededP, const QSize& roomP)
{
    return neededP.width() <= roomP.width() && neededP.height() <= roomP.height();
}

// What a user can reach of a widget, in its own coordinates: its rectangle as far as its panels show it.
// Unless only what is on screen now is asked for, a panel that scrolls along an axis, with a scroll bar shown
// or its own arrows (a scroll area carrying the property "scrollButtons"), brings every part of what it
// scrolls into view along that axis: from there on nothing cuts the widget along it, but the panels inside
// what scrolls still do.
inline QRect reachable(const QWidget& widgetP, bool scrollingP = true)
{
    QRect reach = widgetP.rect();
    QPoint offset; // of widgetP in the coordinates of the ancestor looked at
    bool scrollsAcross = false;
    bool scrollsDown = false;
    const QWidget* child = &widgetP;
    for (const QWidget* parent = widgetP.parentWidget(); parent && !child->isWindow();
         parent = parent->parentWidget()) {
        offset += child->pos();
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            scrollingP && area && area->viewport() == parent) {
            const bool buttons = area->property("scrollButtons").toBool();
            const QScrollBar* across = area->horizontalScrollBar();
            const QScrollBar* down = area->verticalScrollBar();
            scrollsAcross =
                scrollsAcross || (across->maximum() > across->minimum() && (across->isVisible() || buttons));
            scrollsDown =
                scrollsDown || (down->maximum() > down->minimum() && (down->isVisible() || buttons));
        }
        const QRect inParent = parent->rect().translated(-offset);
        if (!scrollsAcross) {
            reach.setLeft(std::max(reach.left(), inParent.left()));
            reach.setRight(std::min(reach.right(), inParent.right()));
        }
        if (!scrollsDown) {
            reach.setTop(std::max(reach.top(), inParent.top()));
            reach.setBottom(std::min(reach.bottom(), inParent.bottom()));
        }
        child = parent;
    }
    return reach;
}

// Where a label that wraps its plain text breaks it into lines: the index of each line's first character
// after the first line, as the label lays the text out in its room.
inline std::vector<qsizetype> lineStarts(const QLabel& labelP, const QString& textP, int widthP)
{
    QString text = textP;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, labelP.font(), &labelP);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<qsizetype> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthP);
        if (line.textStart() > 0) {
            starts.push_back(line.textStart());
        }
    }
    layout.endLayout();
    return starts;
}

// Whether a line that starts there breaks a unit: a word of two parts joined by one slash between
// letters ("m/" over "min"). A path, of more slashes, may break after any of them.
inline bool breaksUnit(const QString& textP, qsizetype startP)
{
    const qsizetype slash = textP[startP] == QLatin1Char('/') ? startP : startP - 1;
    if (textP[slash] != QLatin1Char('/') || slash == 0 || slash + 1 == textP.size() ||
        !textP[slash - 1].isLetter() || !textP[slash + 1].isLetter()) {
        return false;
    }
    qsizetype first = slash;
    while (first > 0 && !textP[first - 1].isSpace()) {
        --first;
    }
    qsizetype last = slash;
    while (last + 1 < textP.size() && !textP[last + 1].isSpace()) {
        ++last;
    }
    return textP.mid(first, last - first + 1).count(QLatin1Char('/')) == 1;
}

// What a text item of a chart paints, in the item's coordinates: the pixels its glyphs cover, which may
// reach past the rectangle the item reports (a glyph of a fallback font, a glyph's overhang).
inline QRect paintedRect(QGraphicsItem& itemP)
{
    const QRectF bounds = itemP.boundingRect();
    const int spare = qCeil(std::max(bounds.width(), bounds.height())) + 1;
    const QRect canvas = bounds.toAlignedRect().adjusted(-spare, -spare, spare, spare);
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(-canvas.topLeft());
        QStyleOptionGraphicsItem option;
        option.exposedRect = canvas;
        itemP.paint(&painter, &option, nullptr);
    }
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom)).translated(canvas.topLeft());
}

// Whether a control sits in a chart, whose texts the chart places itself.
inline bool inChart(const QWidget& widgetP)
{
    for (const QWidget* w = &widgetP; w; w = w->parentWidget()) {
        if (qobject_cast<const QGraphicsView*>(w)) {
            return true;
        }
    }
    return false;
}

// The options a view hands its delegates to draw and measure its cells with.
struct ViewItemOption : QAbstractItemView
{
    static void init(const QAbstractItemView& viewP, QStyleOptionViewItem& optionP)
    {
        (viewP.*(&ViewItemOption::initViewItemOption))(&optionP);
    }
};

class Finder
{
public:
    explicit Finder(QWidget& windowP) : m_window(windowP) {}

    std::vector<std::string> run()
    {
        visit(m_window);
        return m_faults;
    }

private:
    void visit(QWidget& widgetP)
    {
        if (!widgetP.isVisible()) {
            return;
        }
        if (auto* view = qobject_cast<QGraphicsView*>(&widgetP)) {
            checkChart(*view);
            return;
        }
        check(widgetP);
        for (QObject* child : widgetP.children()) {
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) {
                visit(*w);
            }
        }
    }

    void check(QWidget& widgetP)
    {
        if (auto* label = qobject_cast<QLabel*>(&widgetP)) {
            checkLabel(*label);
        } else if (auto* combo = qobject_cast<QComboBox*>(&widgetP)) {
            checkCombo(*combo);
        } else if (auto* button = qobject_cast<QAbstractButton*>(&widgetP)) {
            checkButton(*button);
        } else if (auto* edit = qobject_cast<QLineEdit*>(&widgetP)) {
            checkLineEdit(*edit);
        } else if (auto* header = qobject_cast<QHeaderView*>(&widgetP)) {
            checkHeader(*header);
        } else if (auto* tabs = qobject_cast<QTabBar*>(&widgetP)) {
            checkTabs(*tabs);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(&widgetP)) {
            checkCells(*view);
        }
    }

    // A text of that size placed in its room by the alignment: the room holds it, the panels around let
    // the user reach all of it, and no other control lies over it.
    void expectText(QWidget& widgetP, const QString& textP, const QSize& neededP, const QRect& roomP,
                    Qt::Alignment alignmentP)
    {
        const QRect text = QStyle::alignedRect(widgetP.layoutDirection(), alignmentP, neededP, roomP);
        const QRect reach = reachable(widgetP);
        const QRect inWindow(widgetP.mapTo(&m_window, text.topLeft()), text.size());
        if (hiddenUnderPanel(widgetP, inWindow)) {
            return;
        }
        if (!fits(neededP, roomP.size())) {
            m_faults.push_back(describe(widgetP, textP, neededP, roomP.size()));
        } else if (!reach.contains(text)) {
            m_faults.push_back(describe(widgetP, textP, neededP, roomP.intersected(reach).size()) +
                               ", cut off by its panels");
        } else {
            // Only the part on screen now can lie under another control.
            const QRect shown = text.intersected(reachable(widgetP, false));
            findCovering(widgetP, QRect(widgetP.mapTo(&m_window, shown.topLeft()), shown.size()), textP);
        }
    }

    void checkLabel(QLabel& labelP)
    {
        // A label that names a field for its mnemonic shows the text without the mark.
        const QString text = labelP.buddy() ? shown(labelP.text()) : labelP.text();
        if (text.isEmpty() || !labelP.pixmap().isNull()) {
            return;
        }
        const int margin = labelP.margin();
        QRect room = labelP.contentsRect().adjusted(margin, margin, -margin, -margin);
        if (labelP.indent() > 0) {
            room.adjust(labelP.alignment() & Qt::AlignLeft ? labelP.indent() : 0, 0,
                        labelP.alignment() & Qt::AlignRight ? -labelP.indent() : 0, 0);
        }
        const bool rich = labelP.textFormat() == Qt::RichText ||
                          (labelP.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        const QSize needed = rich ? richTextSize(labelP.font(), text, labelP.wordWrap(), room.width())
                                  : textSize(labelP.fontMetrics(), text, labelP.wordWrap(), room.width());
        const std::size_t before = m_faults.size();
        expectText(labelP, text, needed, room, labelP.alignment());
        if (m_faults.size() == before && labelP.wordWrap() && !rich) {
            for (const qsizetype start : lineStarts(labelP, text, room.width())) {
                if (breaksUnit(text, start)) {
                    m_faults.push_back(describe(labelP, text, needed, room.size()) +
                                       ", a unit broken after \"" + text.left(start).toStdString() + "\"");
                    break;
                }
            }
        }
    }

    // The texts a chart draws, its own (axis labels, titles) and those placed on it: all that they paint
    // lies in the view's viewport, as far as the panels around let the user reach it, or scrolls into view.
    void checkChart(QGraphicsView& viewP)
    {
        if (!viewP.scene()) {
            return;
        }
        QWidget& viewport = *viewP.viewport();
        QRect room = reachable(viewP).translated(-viewport.pos()).intersected(viewport.rect());
        const QRect scene = viewP.mapFromScene(viewP.sceneRect()).boundingRect();
        if (viewP.horizontalScrollBar()->isVisible() && viewP.horizontalScrollBar()->maximum() > 0) {
            room.setLeft(std::min(room.left(), scene.left()));
            room.setRight(std::max(room.right(), scene.right()));
        }
        if (viewP.verticalScrollBar()->isVisible() && viewP.verticalScrollBar()->maximum() > 0) {
            room.setTop(std::min(room.top(), scene.top()));
            room.setBottom(std::max(room.bottom(), scene.bottom()));
        }
        for (QGraphicsItem* item : viewP.scene()->items()) {
            QString text;
            if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item)) {
                text = simple->text();
            } else if (const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item)) {
                text = rich->toPlainText();
            }
            if (text.isEmpty() || !item->isVisible()) {
                continue;
            }
            const QRect painted = paintedRect(*item);
            if (painted.isEmpty()) {
                continue;
            }
            const QRect shown =
                item->deviceTransform(viewP.viewportTransform()).mapRect(QRectF(painted)).toAlignedRect();
            if (!room.contains(shown)) {
                m_faults.push_back(describe(viewP, text, shown.size(), shown.intersected(room).size()) +
                                   ", cut off by the edge of its chart");
            }
        }
    }

    // A button whose caption is cut is one fault, not two.
    void checkButton(QAbstractButton& buttonP)
    {
        const std::size_t before = m_faults.size();
        checkCaption(buttonP);
        if (m_faults.size() == before) {
            checkFrame(buttonP);
        }
    }

    void checkCaption(QAbstractButton& buttonP)
    {
        const QString text = shown(buttonP.text());
        if (text.isEmpty()) {
            return;
        }
        if (auto* tool = qobject_cast<QToolButton*>(&buttonP)) {
            if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly) {
                expectText(buttonP, text, tool->sizeHint(), buttonP.rect(), Qt::AlignCenter);
            }
            return;
        }
        QStyleOptionButton option;
        option.initFrom(&buttonP);
        option.text = buttonP.text();
        option.icon = buttonP.icon();
        option.iconSize = buttonP.iconSize();
        QRect room;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (qobject_cast<QCheckBox*>(&buttonP)) {
            room = buttonP.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &buttonP);
        } else if (qobject_cast<QRadioButton*>(&buttonP)) {
            room = buttonP.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &buttonP);
        } else {
            room = buttonP.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &buttonP);
            if (!buttonP.icon().isNull()) {
                room.setLeft(room.left() + buttonP.iconSize().width() + 4);
            }
            alignment = Qt::AlignCenter;
        }
        expectText(buttonP, text, textSize(buttonP.fontMetrics(), text, false, 0), room, alignment);
    }

    // A push or tool button is a shape the user aims at: its whole frame lies inside the panels that show
    // it, or scrolls into view.
    void checkFrame(QAbstractButton& buttonP)
    {
        if (!qobject_cast<QPushButton*>(&buttonP) && !qobject_cast<QToolButton*>(&buttonP)) {
            return;
        }
        const QRect frame = buttonP.rect();
        const QRect reach = reachable(buttonP);
        if (reach.contains(frame) ||
            hiddenUnderPanel(buttonP, QRect(buttonP.mapTo(&m_window, QPoint(0, 0)), frame.size()))) {
            return;
        }
        const QString text = shown(buttonP.text());
        m_faults.push_back(describe(buttonP, text.isEmpty() ? buttonP.toolTip() : text, frame.size(),
                                    frame.intersected(reach).size()) +
                           ", its frame cut off by its panels");
    }

    // The text a field shows, the value of a spin box among them.
    void checkLineEdit(QLineEdit& editP)
    {
        const QString text = editP.displayText();
        if (text.isEmpty()) {
            return;
        }
        QStyleOptionFrame option;
        option.initFrom(&editP);
        option.lineWidth =
            editP.hasFrame() ? editP.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &editP) : 0;
        // As the field lays out its text: two pixels each side, one above and below.
        const QRect room = editP.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &editP)
                               .marginsRemoved(editP.textMargins())
                               .adjusted(2, 1, -2, -1);
        const QSize needed(editP.fontMetrics().horizontalAdvance(text), editP.fontMetrics().ascent());
        expectText(editP, text, needed, room, editP.alignment());
    }

    void checkCombo(QComboBox& comboP)
    {
        const QString text = comboP.currentText();
        if (!comboP.isEditable() && !text.isEmpty()) {
            QStyleOptionComboBox option;
            option.initFrom(&comboP);
            option.editable = false;
            option.frame = comboP.hasFrame();
            option.currentText = text;
            const QRect room =
                comboP.style()
                    ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &comboP)
                    .adjusted(1, 0, -1, 0);
            // A box that grows to hold its entry writes it in lines, where it may break them.
            const auto* wrapping = qobject_cast<const TWrapComboBox*>(&comboP);
            const QSize needed =
                wrapping ? textSize(comboP.fontMetrics(), wrapping->shownText(), true, room.width())
                         : textSize(comboP.fontMetrics(), text, false, 0);
            expectText(comboP, text, needed, room, Qt::AlignLeft | Qt::AlignVCenter);
        }
        checkPopup(comboP);
    }

    // The list opens at least as wide as its longest entry.
    void checkPopup(QComboBox& comboP)
    {
        if (comboP.count() == 0) {
            return;
        }
        comboP.showPopup();
        const QAbstractItemView* list = comboP.view();
        const QFontMetrics metrics(list->font());
        QString longest;
        for (int i = 0; i < comboP.count(); ++i) {
            if (metrics.horizontalAdvance(comboP.itemText(i)) > metrics.horizontalAdvance(longest)) {
                longest = comboP.itemText(i);
            }
        }
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const QSize room(list->viewport()->width() - 2 * margin, list->viewport()->height());
        comboP.hidePopup();
        const QSize needed = textSize(metrics, longest, false, 0);
        if (!fits(needed, room)) {
            m_faults.push_back(describe(comboP, longest, needed, room) + " in its open list");
        }
    }

    // A section scrolled out of view is not shown; one that the header's edge cuts, where nothing
    // scrolls, is.
    void checkHeader(QHeaderView& headerP)
    {
        const QAbstractItemModel* model = headerP.model();
        if (!model) {
            return;
        }
        const auto* view = qobject_cast<const QAbstractScrollArea*>(headerP.parentWidget());
        const QScrollBar* bar = view ? (headerP.orientation() == Qt::Horizontal ? view->horizontalScrollBar()
                                                                                : view->verticalScrollBar())
                                     : nullptr;
        const bool scrolls = bar && bar->isVisible() && bar->maximum() > bar->minimum();
        const bool wrap = headerP.defaultAlignment() & Qt::TextWordWrap;
        for (int visual = 0; visual < headerP.count(); ++visual) {
            const int section = headerP.logicalIndex(visual);
            const QString text = model->headerData(section, headerP.orientation()).toString();
            if (headerP.isSectionHidden(section) || text.isEmpty()) {
                continue;
            }
            QStyleOptionHeader option;
            option.initFrom(&headerP);
            option.orientation = headerP.orientation();
            option.section = section;
            option.text = text;
            option.textAlignment = headerP.defaultAlignment();
            const int position = headerP.sectionViewportPosition(section);
            option.rect = headerP.orientation() == Qt::Horizontal
                              ? QRect(position, 0, headerP.sectionSize(section), headerP.height())
                              : QRect(0, position, headerP.width(), headerP.sectionSize(section));
            const QRect room = headerP.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &headerP);
            QFont font = headerP.font();
            if (const QVariant sectionFont = model->headerData(section, headerP.orientation(), Qt::FontRole);
                sectionFont.isValid()) {
                font = sectionFont.value<QFont>();
            }
            const QSize needed = textSize(QFontMetrics(font), text, wrap, room.width());
            const QRect shown = room.intersected(headerP.viewport()->rect());
            if (!fits(needed, room.size())) {
                m_faults.push_back(describe(headerP, text, needed, room.size()));
            } else if (!scrolls && !shown.isEmpty() && !fits(needed, shown.size())) {
                m_faults.push_back(describe(headerP, text, needed, shown.size()) + ", cut off by the header");
            }
        }
    }

    void checkTabs(QTabBar& tabsP)
    {
        const int space = tabsP.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tabsP);
        for (int i = 0; i < tabsP.count(); ++i) {
            if (!tabsP.isTabVisible(i)) {
                continue;
            }
            const QString text = shown(tabsP.tabText(i));
            const QRect room = tabsP.tabRect(i).adjusted(space / 2, 0, -space / 2, 0);
            const QSize needed = textSize(tabsP.fontMetrics(), text, false, 0);
            if (!fits(needed, room.size())) {
                m_faults.push_back(describe(tabsP, text, needed, room.size()));
            }
        }
    }

    // The cells of the rows in view as their delegates draw them: the text a delegate shows (which may
    // differ from the model's), in its font, its lines and its margins, beside a check box or an icon,
    // against the cell's room; a column that the view cuts where nothing scrolls cuts its cells.
    void checkCells(QAbstractItemView& viewP)
    {
        const QAbstractItemModel* model = viewP.model();
        if (!model) {
            return;
        }
        QStyleOptionViewItem viewOption;
        ViewItemOption::init(viewP, viewOption);
        const QRect viewport = viewP.viewport()->rect();
        const bool scrollsAcross = viewP.horizontalScrollBar()->isVisible();
        const QModelIndex root = viewP.rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row) {
            for (int column = 0; column < model->columnCount(root); ++column) {
                const QModelIndex index = model->index(row, column, root);
                QStyleOptionViewItem option = viewOption;
                option.rect = viewP.visualRect(index);
                const QString text = index.data(Qt::DisplayRole).toString();
                QAbstractItemDelegate* delegate = viewP.itemDelegateForIndex(index);
                if (option.rect.isEmpty() || !option.rect.intersects(viewport) || text.isEmpty() ||
                    !delegate || viewP.isPersistentEditorOpen(index) || viewP.indexWidget(index)) {
                    continue;
                }
                QRect room = option.rect;
                if (!scrollsAcross) {
                    room.setLeft(std::max(room.left(), viewport.left()));
                    room.setRight(std::min(room.right(), viewport.right()));
                }
                // What the delegate needs to draw the cell whole, its text broken into lines within the
                // cell's width where the view wraps.
                const QSize needed = delegate->sizeHint(option, index);
                if (!fits(needed, room.size())) {
                    m_faults.push_back(describe(viewP, text, needed, room.size()));
                }
            }
        }
    }

    // A panel that paints its background over the whole text hides it on purpose, as one face of a page
    // lies over another: such a text is not shown.
    bool hiddenUnderPanel(QWidget& textWidgetP, const QRect& textP) const
    {
        return anyDrawnOver(m_window, textWidgetP, [this, &textP](QWidget& widgetP) {
            return widgetP.autoFillBackground() &&
                   QRect(widgetP.mapTo(&m_window, QPoint(0, 0)), widgetP.size()).contains(textP);
        });
    }

    // Visits the controls drawn over a widget, until a visit answers true: the children after it, or
    // after the child holding it, in their parent's list are drawn over it, and so is all they hold.
    template <class Visit>
    static bool anyDrawnOver(QWidget& fromP, QWidget& textWidgetP, const Visit& visitP)
    {
        bool above = false;
        for (QObject* child : fromP.children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow() || !w->isVisible()) {
                continue;
            }
            if (w == &textWidgetP || w->isAncestorOf(&textWidgetP)) {
                above = true;
                if (w != &textWidgetP && anyDrawnOver(*w, textWidgetP, visitP)) {
                    return true;
                }
            } else if (above && visitP(*w)) {
                return true;
            }
        }
        return false;
    }

    // Every control drawn over the text.
    void findCovering(QWidget& textWidgetP, const QRect& textP, const QString& captionP)
    {
        anyDrawnOver(m_window, textWidgetP, [&](QWidget& widgetP) {
            addCovering(widgetP, textWidgetP, textP, captionP);
            return false;
        });
    }

    void addCovering(QWidget& widgetP, QWidget& textWidgetP, const QRect& textP, const QString& captionP)
    {
        if (textP.isEmpty() || !widgetP.isVisible() || inChart(widgetP)) {
            return;
        }
        const QRect area(widgetP.mapTo(&m_window, QPoint(0, 0)), widgetP.size());
        if (!area.intersects(textP)) {
            return;
        }
        if (isControl(widgetP)) {
            m_faults.push_back(describe(textWidgetP, captionP, textP.size(), textP.size()) + ", covered by " +
                               (widgetP.objectName().isEmpty() ? widgetP.metaObject()->className()
                                                               : widgetP.objectName().toStdString()));
            return;
        }
        for (QObject* child : widgetP.children()) {
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) {
                addCovering(*w, textWidgetP, textP, captionP);
            }
        }
    }

    static bool isControl(const QWidget& widgetP)
    {
        if (const auto* label = qobject_cast<const QLabel*>(&widgetP)) {
            return !label->text().isEmpty();
        }
        return qobject_cast<const QAbstractButton*>(&widgetP) || qobject_cast<const QComboBox*>(&widgetP) ||
               qobject_cast<const QAbstractSpinBox*>(&widgetP) || qobject_cast<const QLineEdit*>(&widgetP);
    }

    QWidget& m_window;
    std::vector<std::string> m_faults;
};

} // namespace Detail

// The faults of a window or a page as it is shown now; none when every text can be read whole.
inline std::vector<std::string> find(QWidget& windowP)
{
    return Detail::Finder(windowP).run();
}

} // namespace CutTexts
