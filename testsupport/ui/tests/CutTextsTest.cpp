/*
 * Builds small windows, most with one widget or table whose text or frame is cut, covered or
 * whole, and checks what CutTexts::find reports about each. A case fills an unshown window, the
 * test shows it, waits until it is exposed and then expects either no fault or one fault
 * containing a given piece of text. Widths are mostly derived from font metrics at run time, so
 * that a caption misses or fits its room by a few pixels under whatever font is in use. The helper
 * classes change what is painted without changing what the widget or item says about itself.
 */
#include "testsupport/ui/CutTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Shared by several label cases; its spaces give a word-wrapped label places to break.
const QString LONG_TEXT = QStringLiteral("Réserve de gaz (fond) :");

// A caption that ends in an ellipsis when its room is too narrow.
class ElidedLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Replaces QLabel's painting altogether: text() still returns the whole caption while only the
    // shortened one reaches the painter, so the loss shows in what is drawn, not in the label's
    // properties.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()));
    }
};

// A cell drawn in a bold font, as a delegate marks a value.
class BoldCells : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* optionP, const QModelIndex& indexP) const override
    {
        // The base call comes first because it copies the model's own font, if there is one, into
        // the option and would otherwise replace the bold one.
        QStyledItemDelegate::initStyleOption(optionP, indexP);
        optionP->font.setBold(true);
    }
};

// A cell whose gas may break into lines before its number, as the gas list writes it.
class GasCells : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* optionP, const QModelIndex& indexP) const override
    {
        // The base call fills in the text from the model, so the line breaks can only be added
        // after it; the model's text itself stays unbroken.
        QStyledItemDelegate::initStyleOption(optionP, indexP);
        optionP->text = TWrapComboBox::withLineBreaks(optionP->text);
    }
};

// A table of one cell, its column that many pixels wider than the cell's margins and grid line need
// for the widest of the texts, in the view's font, and its row as high as that many lines.
QTableWidget* oneCell(QWidget& windowP, const QString& textP, const QStringList& widestP, int spareP,
                      int linesP)
{
    auto* table = new QTableWidget(1, 1, &windowP);
    table->setGeometry(0, 0, 300, 150);
    table->setItem(0, 0, new QTableWidgetItem(textP));
    // The room an item view leaves on each side of a cell's text: the style's focus margin plus
    // one pixel.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    // Takes the widest single piece, not the sum: a text given in two pieces fits only when it is
    // really broken between them.
    int widest = 0;
    for (const QString& text : widestP) {
        widest = std::max(widest, table->fontMetrics().horizontalAdvance(text));
    }
    // With a widest piece of 60, a margin of 3 and 1 spare pixel the column is 60 + 6 + 1 + 1 = 68
    // pixels wide.
    table->setColumnWidth(0, widest + 2 * margin + 1 + spareP);
    table->setRowHeight(0, linesP * table->fontMetrics().lineSpacing() + 4);
    return table;
}

// A button beyond the right edge of a scroll area's view, reached only by scrolling across.
QScrollArea* scrolledAcross(QWidget& windowP)
{
    auto* area = new QScrollArea(&windowP);
    area->setGeometry(0, 0, 100, 80);
    // Made without a parent because setWidget() hands it to the scroll area, which then owns it.
    // The button spans 180 to 280 of its 300 pixels, while the view shows at most 100 at a time.
    auto* content = new QWidget;
    content->resize(300, 40);
    (new QPushButton(QStringLiteral("Print"), content))->setGeometry(180, 0, 100, 25);
    area->setWidget(content);
    return area;
}

// A label that breaks "12 m/min" into lines in a room as wide as the wider of "12 m/" and "m/min".
void unitLabel(QWidget& windowP, const QString& textP)
{
    auto* label = new QLabel(textP, &windowP);
    label->setWordWrap(true);
    // The whole text cannot stand on one line, so it breaks after the slash. With a word joiner
    // (U+2060) behind the slash that break is forbidden and the text breaks at its space instead,
    // into "12" and "m/min", which this width holds too.
    const int width = std::max(label->fontMetrics().horizontalAdvance(QStringLiteral("12 m/")),
                               label->fontMetrics().horizontalAdvance(QStringLiteral("m/min")));
    // Three lines of height for a text of two, so that only the place of the break can be at
    // fault.
    label->setGeometry(0, 0, width + 1, 3 * label->fontMetrics().height());
}

// A chart's text that reports only the left half of what it paints, as a glyph of another font may
// reach past the rectangle its text item measured.
class HalfReportedText : public QGraphicsSimpleTextItem
{
public:
    using QGraphicsSimpleTextItem::QGraphicsSimpleTextItem;

    QRectF boundingRect() const override
    {
        // Painting is inherited and still draws the full text, so an item 40 pixels wide reports
        // 20 and paints the other 20 outside its rectangle.
        QRectF half = QGraphicsSimpleTextItem::boundingRect();
        half.setWidth(half.width() / 2);
        return half;
    }
};

// A chart's text, the right end of the rectangle it reports that many pixels inside the right edge of a
// view 200 pixels wide (past it where negative).
void chartText(QWidget& windowP, QGraphicsSimpleTextItem* textP, int insideP)
{
    auto* view = new QGraphicsView(&windowP);
    // Without a frame and scroll bars the viewport is the full 200 x 100 pixels, the size of the
    // scene, so scene coordinates are also view pixels.
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setGeometry(0, 0, 200, 100);
    // The view is given as parent because setScene() does not take ownership; the scene in turn
    // owns the item added to it.
    auto* scene = new QGraphicsScene(0, 0, 200, 100, view);
    view->setScene(scene);
    scene->addItem(textP);
    // Uses the reported width. An insideP of 4 puts the reported right end at 196, and -4 puts it
    // at 204. A HalfReportedText that paints 40 pixels and reports 20 starts at 176, ends at 196
    // by its own account and paints up to 216, past the edge.
    textP->setPos(200 - insideP - textP->boundingRect().width(), 80);
}

// One row of the test: how to fill the window and what the search must say about it.
struct CutCase
{
    // Becomes the last part of the test's name, so it must be unique and made of ASCII letters and
    // digits.
    const char* name;
    // Builds the controls on a shown window of 300 x 200 pixels.
    std::function<void(QWidget&)> build;
    // What the fault names; empty when the window has none.
    const char* fault;
};

// Holds no state of its own; each case gets a fresh window inside the test body.
class CutTextsTest : public ::testing::TestWithParam<CutCase>
{};

// Measures in the widget's own font, so the widget has to exist before its width can be worked
// out.
int textWidth(const QWidget& widgetP, const QString& textP)
{
    return widgetP.fontMetrics().horizontalAdvance(textP);
}

TEST_P(CutTextsTest, FindsWhatAUserCannotReadWhole)
{
    const CutCase& c = GetParam();
    // Lives on the stack and deletes the controls parented to it when the case ends.
    QWidget window;
    window.resize(300, 200);
    // Must run before show(): children present at that moment are shown with the window, whereas a
    // child added to a visible window stays hidden until it is shown itself.
    c.build(window);
    window.show();
    // Without an exposed window the result would say nothing about the layout, so the case ends
    // here if exposure times out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const std::vector<std::string> faults = CutTexts::find(window);
    if (std::string(c.fault).empty()) {
        // The message is evaluated only when the expectation fails, that is when there is a first
        // fault to print.
        EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
        // An ASSERT, since front() below needs an element. Two reports of the same cut fail as
        // well.
        ASSERT_EQ(faults.size(), 1u);
        // Only a part is compared, as the pixel sizes in many messages depend on the font.
        EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
    }
}

// Many cases are neighbours that differ in one thing, such as a row height, a scroll bar policy or
// a delegate, and so show where a fault begins. The function at the end turns each case's name
// into its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutTextsTest,
    ::testing::Values(
        CutCase{"LabelThatFits",
                [](QWidget& w) {
                    auto* label = new QLabel(LONG_TEXT, &w);
                    label->setGeometry(0, 0, textWidth(*label, LONG_TEXT) + 2, 20);
                },
                ""},
        CutCase{"LabelTooNarrow",
                [](QWidget& w) {
                    auto* label = new QLabel(LONG_TEXT, &w);
                    // Three pixels short: a text of 130 gets 127.
                    label->setGeometry(0, 0, textWidth(*label, LONG_TEXT) - 3, 20);
                },
                "Réserve de gaz (fond) :"},
        CutCase{"LabelWrappedInTwoLines",
                [](QWidget& w) {
                    auto* label = new QLabel(LONG_TEXT, &w);
                    label->setWordWrap(true);
                    // Two thirds of the text's width, say 80 of 120, rules out a single line, and
                    // the height holds exactly two.
                    label->setGeometry(0, 0, textWidth(*label, LONG_TEXT) * 2 / 3,
                                       2 * label->fontMetrics().height());
                },
                ""},
        CutCase{"LabelWrappedInTooFewLines",
                [](QWidget& w) {
                    auto* label = new QLabel(LONG_TEXT, &w);
                    label->setWordWrap(true);
                    // The same width as above with the height of one line, so the second line is
                    // lost.
                    label->setGeometry(0, 0, textWidth(*label, LONG_TEXT) * 2 / 3,
                                       label->fontMetrics().height());
                },
                "Réserve"},
        CutCase{"LabelBreakingAUnit", [](QWidget& w) { unitLabel(w, QStringLiteral("12 m/min")); },
                "a unit broken after \"12 m/\""},
        CutCase{"LabelBreakingBeforeAUnit",
                [](QWidget& w) { unitLabel(w, QStringLiteral("12 m/\u2060min")); }, ""},
        CutCase{"LabelBreakingAPath",
                [](QWidget& w) {
                    auto* label = new QLabel(QStringLiteral("/tmp/dives/broken.hfx"), &w);
                    label->setWordWrap(true);
                    // A line can end after a slash here as it does in the unit case, yet no fault
                    // is expected: a broken path is still readable.
                    label->setGeometry(0, 0, textWidth(*label, QStringLiteral("/tmp/dives/")) + 1,
                                       3 * label->fontMetrics().height());
                },
                ""},
        CutCase{"ChartTextInsideItsView",
                [](QWidget& w) { chartText(w, new QGraphicsSimpleTextItem(QStringLiteral("SLOW")), 4); }, ""},
        CutCase{"ChartTextPastItsView",
                [](QWidget& w) { chartText(w, new QGraphicsSimpleTextItem(QStringLiteral("SLOW")), -4); },
                "\"SLOW\" needs"},
        CutCase{"ChartTextPaintedPastWhatItReports",
                [](QWidget& w) { chartText(w, new HalfReportedText(QStringLiteral("SLOW")), 4); },
                "cut off by the edge of its chart"},
        CutCase{"LabelElided",
                [](QWidget& w) {
                    auto* label = new ElidedLabel(LONG_TEXT, &w);
                    // Nothing painted leaves the label, but the ellipsis stands for the lost end
                    // and must count as a cut.
                    label->setGeometry(0, 0, 60, 20);
                },
                "Réserve"},
        CutCase{"HiddenLabel",
                [](QWidget& w) {
                    auto* label = new QLabel(LONG_TEXT, &w);
                    label->setGeometry(0, 0, 20, 20);
                    // An explicit hide() outlasts the window's show(), so this label stays unseen
                    // and its tiny size does not matter.
                    label->hide();
                },
                ""},
        CutCase{"ButtonTooNarrow",
                [](QWidget& w) {
                    (new QPushButton(QStringLiteral("Imprimer l'ardoise"), &w))->setGeometry(0, 0, 60, 25);
                },
                "Imprimer"},
        CutCase{"CheckBoxTooNarrow",
                [](QWidget& w) { (new QCheckBox(LONG_TEXT, &w))->setGeometry(0, 0, 60, 25); }, "Réserve"},
        CutCase{"CutOffByItsPanel",
                [](QWidget& w) {
                    auto* panel = new QWidget(&w);
                    // The button reaches from 70 to 170 and the panel ends at 100, so only 30 of
                    // its 100 pixels show.
                    panel->setGeometry(0, 0, 100, 30);
                    (new QPushButton(QStringLiteral("Print"), panel))->setGeometry(70, 0, 100, 25);
                },
                "cut off by its panels"},
        CutCase{"ScrolledAcrossWithABar", [](QWidget& w) { scrolledAcross(w); }, ""},
        CutCase{"ScrolledAcrossWithoutABar",
                [](QWidget& w) { scrolledAcross(w)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); },
                "cut off by its panels"},
        CutCase{"ScrolledByItsOwnArrows",
                [](QWidget& w) {
                    QScrollArea* area = scrolledAcross(w);
                    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                    // A dynamic property, the one difference from the case before, and it takes
                    // away the expected fault.
                    area->setProperty("scrollButtons", true);
                },
                ""},
        // A row of a form lower than its button: the caption shows whole, the frame's foot is cut.
        CutCase{"ButtonFrameCutByItsRow",
                [](QWidget& w) {
                    auto* row = new QWidget(&w);
                    // Three pixels lower than the button's 26, enough to cut the frame but not the
                    // caption.
                    row->setGeometry(0, 0, 200, 23);
                    (new QPushButton(QStringLiteral("Print"), row))->setGeometry(0, 0, 100, 26);
                },
                "its frame cut off by its panels"},
        CutCase{"ButtonFrameInsideItsRow",
                [](QWidget& w) {
                    auto* row = new QWidget(&w);
                    row->setGeometry(0, 0, 200, 26);
                    (new QPushButton(QStringLiteral("Print"), row))->setGeometry(0, 0, 100, 26);
                },
                ""},
        // Scrolling brings the row into view, not the part of the button the row cuts.
        CutCase{"ButtonFrameCutByItsRowInAScrollingForm",
                [](QWidget& w) {
                    auto* area = new QScrollArea(&w);
                    area->setGeometry(0, 0, 200, 80);
                    auto* form = new QWidget;
                    form->resize(180, 300);
                    auto* row = new QWidget(form);
                    // The row ends at 293, within the form's 300, so it can be scrolled into view
                    // whole. The button would end at 296, and its last three pixels stay clipped
                    // at every scroll position.
                    row->setGeometry(0, 270, 180, 23);
                    (new QPushButton(QStringLiteral("Print"), row))->setGeometry(0, 0, 100, 26);
                    area->setWidget(form);
                },
                "its frame cut off by its panels"},
        CutCase{"ButtonFrameReachedByScrolling",
                [](QWidget& w) {
                    auto* area = new QScrollArea(&w);
                    area->setGeometry(0, 0, 200, 80);
                    // The button sits directly on the form and ends at 296 of 300, so scrolling
                    // can show all of it.
                    auto* form = new QWidget;
                    form->resize(180, 300);
                    (new QPushButton(QStringLiteral("Print"), form))->setGeometry(0, 270, 100, 26);
                    area->setWidget(form);
                },
                ""},
        CutCase{"ToolButtonWithoutTextCut",
                [](QWidget& w) {
                    auto* strip = new QWidget(&w);
                    strip->setGeometry(0, 0, 200, 20);
                    auto* arrow = new QToolButton(strip);
                    arrow->setArrowType(Qt::RightArrow);
                    // With no caption to quote, the fault names the button by its tool tip.
                    arrow->setToolTip(QStringLiteral("Next"));
                    // Spans 190 to 204 in a strip that ends at 200, which leaves 10 of its 14
                    // pixels.
                    arrow->setGeometry(190, 0, 14, 20);
                },
                "\"Next\" needs 14x20 px, has 10x20, its frame cut off"},
        CutCase{"CoveredByAButton",
                [](QWidget& w) {
                    // Created before the tool button and therefore beneath it; the button hides
                    // the strip from 10 to 24 in the caption.
                    auto* label = new QLabel(QStringLiteral("Dive 3"), &w);
                    label->setGeometry(0, 0, 100, 20);
                    (new QToolButton(&w))->setGeometry(10, 0, 14, 20);
                },
                "covered by"},
        CutCase{"HiddenUnderAPanel",
                [](QWidget& w) {
                    (new QLabel(QStringLiteral("Searching..."), &w))->setGeometry(0, 0, 20, 20);
                    auto* face = new QWidget(&w);
                    // Makes the panel paint its background. It lies above the label and hides it
                    // entirely, so the label's narrow width is no fault.
                    face->setAutoFillBackground(true);
                    face->setGeometry(0, 0, 300, 200);
                },
                ""},
        CutCase{
            "HeaderSectionTooNarrow",
            [](QWidget& w) {
                auto* table = new QTableWidget(1, 2, &w);
                table->setGeometry(0, 0, 300, 150);
                table->setHorizontalHeaderLabels({QStringLiteral("Tempo trascorso"), QStringLiteral("m")});
                // Too narrow for the first heading only; the second, "m", keeps the default width,
                // which leaves one fault.
                table->setColumnWidth(0, 40);
            },
            "Tempo trascorso"},
        CutCase{"CellTooNarrow",
                [](QWidget& w) {
                    auto* table = new QTableWidget(1, 2, &w);
                    table->setGeometry(0, 0, 300, 150);
                    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Immersione 1")));
                    table->setColumnWidth(0, 40);
                },
                "Immersione 1"},
        // What the delegate draws counts, not the model's text in the view's font.
        CutCase{"CellTooNarrowForItsDelegatesFont",
                [](QWidget& w) {
                    // One spare pixel is enough for the view's regular font but not for the wider
                    // bold one.
                    QTableWidget* table =
                        oneCell(w, QStringLiteral("Immersione 1"), {QStringLiteral("Immersione 1")}, 1, 1);
                    // The table is also the delegate's parent, since setItemDelegate() does not
                    // take ownership.
                    table->setItemDelegate(new BoldCells(table));
                },
                "Immersione 1"},
        CutCase{"CellBrokenIntoLinesByItsDelegate",
                [](QWidget& w) {
                    // The column fits the wider piece and the row two lines, so the text is whole
                    // only if the delegate breaks it before its number.
                    QTableWidget* table = oneCell(w, QStringLiteral("Mélange1: 21"),
                                                  {QStringLiteral("Mélange"), QStringLiteral("1: 21")}, 1, 2);
                    table->setItemDelegate(new GasCells(table));
                },
                ""},
        CutCase{"CellNotBrokenBeforeItsNumber",
                [](QWidget& w) {
                    // Same text, width and height as the case above; without the delegate no break
                    // is offered before the number.
                    oneCell(w, QStringLiteral("Mélange1: 21"),
                            {QStringLiteral("Mélange"), QStringLiteral("1: 21")}, 1, 2);
                },
                "Mélange1: 21"},
        CutCase{"ClosedListTooNarrow",
                [](QWidget& w) {
                    auto* combo = new QComboBox(&w);
                    // The first item added to an empty box becomes the current one, so this is the
                    // text the closed box shows.
                    combo->addItem(QStringLiteral("Mélange 1 : Bottom 21/35 : Primary : MOD 54 m"));
                    combo->setGeometry(0, 0, 120, 25);
                },
                "Mélange 1"}),
    [](const auto& infoP) { return std::string(infoP.param.name); });

} // namespace
