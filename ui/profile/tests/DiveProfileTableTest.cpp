#include "facades/IDiveProfileFacade.h"
#include "testsupport/ui/CutTexts.h"
#include "toolkit/ResourceStrings.h"
#include "toolkit/TTextModel.h"
#include "toolkit/TValueModel.h"
#include "toolkit/TextIds.h"
#include "ui/ColorConversion.h"
#include "ui/LanguageModules.h"
#include "ui/ListImage.h"
#include "ui/TdmResources.h"
#include "ui/profile/DiveProfileGridModel.h"
#include "ui/profile/TfraDiveProfile.h"
#include "ui/profile/TqrSlatePrintout.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using Halvex::Diving::IDiveProfileFacade;
using Halvex::ModelToolkit::TextModel;
using Halvex::ModelToolkit::TValueModel;
using Row = IDiveProfileFacade::ProfileData;

namespace {

const int WHITE = 0xFFFFFF;
const int RED = 0x3232FD;
const int ORANGE = 0x3B86F6;
const int NITROX = 0xF3F2A5;
const int TRIMIX = 0xD6C54D;

// Models only, set by the test as the facade would set them.
class FakeProfileFacade : public IDiveProfileFacade
{
public:
    TValueModel<Rows>& getProfile() override { return profile; }
    TValueModel<bool>& getLostDecoShown() override { return lostDecoShown; }
    TextModel& getLostGasesText() override { return lostGasesText; }
    TValueModel<bool>& getHasLostGases() override { return hasLostGases; }
    TValueModel<unsigned int>& getSelectedSecond() override { return selectedSecond; }

    TValueModel<Rows> profile;
    TValueModel<bool> lostDecoShown{false};
    TextModel lostGasesText;
    TValueModel<bool> hasLostGases{false};
    TValueModel<unsigned int> selectedSecond{0};
};

Row row(unsigned int secondP, const char* runtimeP, double otuP, int gasColorP, int tankColorP,
        const char* alarmP, int alarmColorP)
{
    Row r;
    r.runtime = runtimeP;
    r.depth = "30 m";
    r.gas = gasColorP == TRIMIX ? "18/45" : "50";
    r.gasColor = gasColorP;
    r.po2 = "1.2";
    r.po2Color = WHITE;
    r.otu = otuP;
    r.otuColor = otuP > 100 ? RED : WHITE;
    r.cns = otuP / 2;
    r.cnsColor = WHITE;
    r.end = "28 m";
    r.endColor = ORANGE;
    r.tankPressure = "180 bar";
    r.tankPressureColor = tankColorP;
    r.alarm = alarmP;
    r.alarmColor = alarmColorP;
    r.second = secondP;
    return r;
}

const std::vector<Row> ROWS{
    row(0, "00:00", 0, TRIMIX, WHITE, "", WHITE),
    row(226, "00:04", 1, TRIMIX, WHITE, "", WHITE),
    row(907, "00:15", 4, TRIMIX, RED, "Pressure low", RED),
    row(1199, "00:20", 6, TRIMIX, RED, "", WHITE),
    row(1400, "00:23", 7, NITROX, WHITE, "Gas changed", WHITE),
    row(1460, "00:24", 108, NITROX, WHITE, "", WHITE),
};

class DiveProfileTableTest : public ::testing::Test
{
protected:
    DiveProfileTableTest() { facade.profile.setValue(Halvex::SwToolkit::makeSharedVector(ROWS)); }

    void build()
    {
        frame = std::make_unique<TfraDiveProfile>(nullptr, facade, folder.filePath("settings.ini"));
        frame->resize(700, 300);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    QTableView& grid() { return *frame->dxDiveProfile; }
    QModelIndex cell(int rowP, int columnP) { return grid().model()->index(rowP, columnP); }

    // The colour of a cell's background beside its text, as drawn.
    QColor background(int rowP, int columnP)
    {
        const QImage image = grid().viewport()->grab().toImage();
        const QRect rect = grid().visualRect(cell(rowP, columnP));
        return image.pixelColor(rect.left() + 3, rect.top() + 2);
    }

    // How many pixels of a cell differ from its background: the text's ink.
    int ink(int rowP, int columnP)
    {
        const QImage image = grid().viewport()->grab().toImage();
        const QRect rect = grid().visualRect(cell(rowP, columnP)).adjusted(2, 2, -2, -2);
        const QColor paper = image.pixelColor(rect.topLeft());
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                count += image.pixelColor(x, y) != paper ? 1 : 0;
            }
        }
        return count;
    }

    QTemporaryDir folder;
    FakeProfileFacade facade;
    TdmResources resources;
    std::unique_ptr<TfraDiveProfile> frame;
};

TEST_F(DiveProfileTableTest, OneLinePerRowRefilledOnEveryChange)
{
    build();
    EXPECT_EQ(grid().model()->rowCount(), 6);
    EXPECT_EQ(cell(2, DiveProfileGridModel::columnAlarms).data().toString(), "Pressure low");
    EXPECT_EQ(cell(4, DiveProfileGridModel::columnGas).data().toString(), "50");

    facade.profile.setValue(
        Halvex::SwToolkit::makeSharedVector(std::vector<Row>(ROWS.begin(), ROWS.begin() + 2)));
    EXPECT_EQ(grid().model()->rowCount(), 2);
    facade.profile.setValue(Halvex::SwToolkit::makeSharedVector<Row>());
    EXPECT_EQ(grid().model()->rowCount(), 0);

    // The nine columns in their order; the colour columns are never shown.
    QStringList captions;
    for (int column = 0; column < DiveProfileGridModel::COLUMN_COUNT; ++column) {
        if (!grid().isColumnHidden(column)) {
            captions << grid().model()->headerData(column, Qt::Horizontal).toString();
        }
    }
    EXPECT_EQ(captions.join(','), "Runtime,Depth,Gas,pO2,OTU,CNS,END,Tank pressure,Alarms");
}

// Gas, ppO2, OTU, CNS, END, tank and event cells take their row's colours, also in the focused row;
// runtime and depth keep the grid's white.
TEST_F(DiveProfileTableTest, CellsInTheirColoursAlsoWhenTheRowIsSelected)
{
    build();
    grid().setFocus();
    grid().setCurrentIndex(cell(2, 0));
    QCoreApplication::processEvents();
    using M = DiveProfileGridModel;
    const struct
    {
        int row;
        int column;
        int color;
    } cases[] = {
        {0, M::columnGas, TRIMIX},         {4, M::columnGas, NITROX},  {2, M::columnTankPressure, RED},
        {1, M::columnTankPressure, WHITE}, {2, M::columnAlarms, RED},  {5, M::columnOTU, RED},
        {0, M::columnEND, ORANGE},         {2, M::columnGas, TRIMIX},  {2, M::columnEND, ORANGE},
        {2, M::columnRuntime, WHITE},      {2, M::columnDepth, WHITE},
    };
    for (const auto& c : cases) {
        const QColor drawn = background(c.row, c.column);
        const QColor expected = Halvex::Adapters::toQColor(c.color);
        // The style may shade the selection a hair.
        EXPECT_LE(std::abs(drawn.red() - expected.red()) + std::abs(drawn.green() - expected.green()) +
                      std::abs(drawn.blue() - expected.blue()),
                  6)
            << c.row << "," << c.column << ": " << drawn.name().toStdString();
    }
}

TEST_F(DiveProfileTableTest, AnOtuOrCnsOfZeroIsDrawnEmpty)
{
    build();
    EXPECT_EQ(ink(0, DiveProfileGridModel::columnOTU), 0);
    EXPECT_EQ(ink(0, DiveProfileGridModel::columnCNS), 0);
    EXPECT_GT(ink(1, DiveProfileGridModel::columnOTU), 0); // 1
    EXPECT_GT(ink(5, DiveProfileGridModel::columnOTU), 0); // 108
    EXPECT_GT(ink(0, DiveProfileGridModel::columnRuntime), 0);
}

TEST_F(DiveProfileTableTest, TheFocusedRowSelectsItsSecond)
{
    build();
    grid().setCurrentIndex(cell(4, 0));
    EXPECT_EQ(facade.selectedSecond.getValue(), 1400u);
    QTest::keyClick(&grid(), Qt::Key_Up);
    EXPECT_EQ(facade.selectedSecond.getValue(), 1199u);

    // A refill takes the focus away and leaves the second as it was.
    facade.profile.setValue(
        Halvex::SwToolkit::makeSharedVector(std::vector<Row>(ROWS.begin(), ROWS.begin() + 1)));
    EXPECT_EQ(facade.selectedSecond.getValue(), 1199u);
}

// New rows (a new result, the other unit system) keep the row of the selected moment current, so the
// table taking the focus again selects no other moment: neither the dive's start nor a row near a moment
// picked on the chart.
TEST_F(DiveProfileTableTest, NewRowsKeepTheSelectedMomentWhenTheTableTakesTheFocus)
{
    build();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    std::vector<Row> inFeet = ROWS;
    for (Row& r : inFeet) {
        r.depth = "98 ft";
    }
    const struct
    {
        const char* where;
        std::function<void()> pick;
        const std::vector<Row>& rows; // then shown
        unsigned int second;
        int row;
    } cases[] = {
        {"in the table", [this] { grid().setCurrentIndex(cell(4, 0)); }, inFeet, 1400, 4},
        {"on the chart", [this] { facade.selectedSecond.setValue(1300); }, ROWS, 1300, 3},
    };
    for (const auto& c : cases) {
        c.pick();
        frame->labelDiveProfile->setFocus(Qt::TabFocusReason);
        facade.profile.setValue(Halvex::SwToolkit::makeSharedVector(c.rows));
        grid().setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(grid().hasFocus()) << c.where;
        EXPECT_EQ(facade.selectedSecond.getValue(), c.second) << c.where;
        EXPECT_EQ(grid().currentIndex().row(), c.row) << c.where;
    }
}

// All rows as text, the columns in the order shown; Ctrl+C in the grid does what the menu item does.
// While the table has the focus, its focused row is framed across all its columns in the colour that
// marks the current cell of the grids edited in place; without the focus the frame goes.
TEST_F(DiveProfileTableTest, TheFocusedRowIsFramedWhileTheTableHasTheFocus)
{
    build();
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    const QColor mark = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    // The pixels of the row's top and bottom edges, and of its ends, in the mark's colour.
    const auto framed = [&](int rowP) {
        const QImage image = grid().viewport()->grab().toImage();
        const int top = grid().rowViewportPosition(rowP);
        const int bottom = top + grid().rowHeight(rowP) - 1;
        const int right = std::min(grid().horizontalHeader()->length(), image.width()) - 1;
        int marked = 0;
        int all = 0;
        for (int x = 0; x <= right; ++x) {
            for (const int y : {top, bottom}) {
                marked += image.pixelColor(x, y) == mark ? 1 : 0;
                ++all;
            }
        }
        for (int y = top; y <= bottom; ++y) {
            marked += image.pixelColor(0, y) == mark ? 1 : 0;
            ++all;
        }
        return marked == all;
    };
    grid().setFocus(Qt::TabFocusReason);
    grid().setCurrentIndex(cell(2, 0));
    EXPECT_TRUE(framed(2));
    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_TRUE(framed(3));
    EXPECT_FALSE(framed(2));
    frame->labelDiveProfile->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(framed(3));
}

TEST_F(DiveProfileTableTest, CopiesAllRowsInTheVisibleColumnOrder)
{
    build();
    QHeaderView* header = grid().horizontalHeader();
    header->moveSection(header->visualIndex(DiveProfileGridModel::columnAlarms), 0);
    QApplication::clipboard()->clear();
    grid().setFocus();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);

    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "Alarms\tRuntime\tDepth\tGas\tpO2\tOTU\tCNS\tEND\tTank pressure");
    EXPECT_EQ(lines[3], "Pressure low\t00:15\t30 m\t18/45\t1.2\t4\t2\t28 m\t180 bar");
    EXPECT_EQ(lines[1], "\t00:00\t30 m\t18/45\t1.2\t0\t0\t28 m\t180 bar");
    EXPECT_EQ(frame->PopupMenu1->actions().value(0)->text(), "&Copy to clipboard");
}

// Widths and order the user made come back with the next table; a layout file that does not fit
// changes nothing, and never shows a colour column.
TEST_F(DiveProfileTableTest, TheColumnLayoutSurvivesARestartThroughSettingsIni)
{
    build();
    QHeaderView* header = grid().horizontalHeader();
    header->moveSection(header->visualIndex(DiveProfileGridModel::columnTankPressure), 1);
    header->resizeSection(DiveProfileGridModel::columnGas, 123);
    frame.reset();
    build();
    header = grid().horizontalHeader();
    EXPECT_EQ(header->visualIndex(DiveProfileGridModel::columnTankPressure), 1);
    EXPECT_EQ(header->sectionSize(DiveProfileGridModel::columnGas), 123);
    frame.reset();

    {
        QSettings ini(folder.filePath("settings.ini"), QSettings::IniFormat);
        ini.setValue("DiveProfile/ColumnLayout", QByteArray("not a layout"));
    }
    build();
    header = grid().horizontalHeader();
    EXPECT_EQ(header->visualIndex(DiveProfileGridModel::columnTankPressure),
              DiveProfileGridModel::columnTankPressure);
    for (int column = 0; column < DiveProfileGridModel::COLUMN_COUNT; ++column) {
        EXPECT_EQ(grid().isColumnHidden(column), column >= DiveProfileGridModel::VISIBLE_COLUMNS) << column;
    }
}

// The last column fills the table's width, but a table too narrow for its longest alarm scrolls to it
// rather than cutting it, whichever column the user moved last.
TEST_F(DiveProfileTableTest, TheLastColumnShowsItsLongestTextWhole)
{
    std::vector<Row> rows = ROWS;
    rows[2].alarm = "Out of bounds, pressure low";
    facade.profile.setValue(Halvex::SwToolkit::makeSharedVector(rows));
    build();
    QHeaderView* header = grid().horizontalHeader();
    const auto lastShown = [header] {
        int last = -1;
        for (int visual = 0; visual < header->count(); ++visual) {
            if (!header->isSectionHidden(header->logicalIndex(visual))) {
                last = header->logicalIndex(visual);
            }
        }
        return last;
    };
    const auto others = [&] {
        int width = 0;
        for (int column = 0; column < DiveProfileGridModel::VISIBLE_COLUMNS; ++column) {
            width += column == lastShown() ? 0 : header->sectionSize(column);
        }
        return width;
    };
    const int alarm = grid().fontMetrics().horizontalAdvance(QString::fromStdString(rows[2].alarm));
    const int frameWidth = frame->width() - grid().viewport()->width();

    frame->resize(others() + frameWidth + 60, 300);
    QTest::qWait(1);
    ASSERT_EQ(lastShown(), DiveProfileGridModel::columnAlarms);
    EXPECT_GT(header->sectionSize(DiveProfileGridModel::columnAlarms), alarm);

    frame->resize(others() + frameWidth + alarm + 200, 300);
    QTest::qWait(1);
    EXPECT_EQ(others() + header->sectionSize(DiveProfileGridModel::columnAlarms), grid().viewport()->width());

    header->moveSection(header->visualIndex(DiveProfileGridModel::columnAlarms), 0);
    ASSERT_EQ(lastShown(), DiveProfileGridModel::columnTankPressure);
    EXPECT_EQ(others() + header->sectionSize(DiveProfileGridModel::columnTankPressure),
              grid().viewport()->width());
}

// "Backup profile" is offered only while the dive has lost gases, names them in its tool tip, and the
// header follows the switch.
TEST_F(DiveProfileTableTest, TheHeaderSwitchesToTheBackupProfileOnlyWhileThereAreLostGases)
{
    build();
    QLabel& backup = *frame->labelBackupProfile;
    EXPECT_EQ(backup.palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(backup.cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(backup.toolTip().isEmpty());
    QTest::mouseClick(&backup, Qt::LeftButton);
    EXPECT_FALSE(facade.lostDecoShown.getValue());
    EXPECT_TRUE(frame->labelDiveProfile->font().bold());

    facade.lostGasesText.setText("Mix 3 : 50");
    facade.hasLostGases.setValue(true);
    EXPECT_EQ(backup.palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(backup.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(backup.toolTip(), "Mix 3 : 50");

    QTest::mouseClick(&backup, Qt::LeftButton);
    EXPECT_TRUE(facade.lostDecoShown.getValue());
    EXPECT_TRUE(backup.font().bold());
    EXPECT_FALSE(frame->labelDiveProfile->font().bold());
    EXPECT_EQ(frame->imageBackupProfile->listIndex(), 1);
    EXPECT_EQ(frame->imageDiveProfile->listIndex(), 0);

    QTest::mouseClick(frame->labelDiveProfile, Qt::LeftButton);
    EXPECT_FALSE(facade.lostDecoShown.getValue());
    EXPECT_TRUE(frame->labelDiveProfile->font().bold());
    QTest::mouseClick(frame->labelDiveProfile, Qt::LeftButton);
    EXPECT_FALSE(facade.lostDecoShown.getValue());

    // The switch set elsewhere (the backup plans page) shows in the header.
    facade.lostDecoShown.setValue(true);
    EXPECT_TRUE(frame->getViewMode());
    EXPECT_TRUE(backup.font().bold());
    // The last lost gas gone: back to the dive profile.
    facade.lostGasesText.setText("");
    facade.hasLostGases.setValue(false);
    EXPECT_FALSE(frame->getViewMode());
    EXPECT_TRUE(frame->labelDiveProfile->font().bold());
    EXPECT_TRUE(backup.toolTip().isEmpty());
}

// The title of the print preview that the action opens, which is then closed.
QString previewTitle(const std::function<void()>& actionP)
{
    QString title;
    QTimer::singleShot(0, [&] {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            title = preview->windowTitle();
            preview->close();
        }
    });
    actionP();
    return title;
}

// "Print slate" in the header and the main window's Print command both preview the slate of the
// profile shown: the plan, or the backup plan once it is shown.
TEST_F(DiveProfileTableTest, PrintingPreviewsTheSlateOfTheShownProfile)
{
    build();
    EXPECT_EQ(previewTitle([&] { QTest::mouseClick(frame->labelPrintSlate, Qt::LeftButton); }),
              "Halvex Fathomix - Dive Plan");
    EXPECT_EQ(previewTitle([&] { TqrSlatePrintout::preview(frame.get(), facade); }),
              "Halvex Fathomix - Dive Plan");

    facade.lostGasesText.setText("Mix 3 : 50");
    facade.hasLostGases.setValue(true);
    facade.lostDecoShown.setValue(true);
    EXPECT_EQ(previewTitle([&] { QTest::mouseClick(frame->labelPrintSlate, Qt::LeftButton); }),
              "Halvex Fathomix - Lost Deco Gases Plan");
    EXPECT_EQ(previewTitle([&] { TqrSlatePrintout::preview(frame.get(), facade); }),
              "Halvex Fathomix - Lost Deco Gases Plan");
}

// From the keyboard: Tab goes from "Dive profile" to "Print slate" and into the table, and stops on
// "Backup profile" too once it can be switched to, not while it is grey. Enter and Space on a switch do
// what a click does; Enter on "Print slate" previews the slate.
TEST_F(DiveProfileTableTest, TheKeyboardWorksTheHeaderAsTheMouseDoes)
{
    build();
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    const auto tab = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    frame->labelDiveProfile->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(tab(), frame->labelPrintSlate);
    EXPECT_EQ(tab(), &grid());

    facade.lostGasesText.setText("Mix 3 : 50");
    facade.hasLostGases.setValue(true);
    frame->labelDiveProfile->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(tab(), frame->labelBackupProfile);
    QTest::keyClick(frame->labelBackupProfile, Qt::Key_Return);
    EXPECT_TRUE(facade.lostDecoShown.getValue());
    EXPECT_TRUE(frame->labelBackupProfile->font().bold());
    frame->labelDiveProfile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(frame->labelDiveProfile, Qt::Key_Space);
    EXPECT_FALSE(facade.lostDecoShown.getValue());
    EXPECT_TRUE(frame->labelDiveProfile->font().bold());

    frame->labelPrintSlate->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(previewTitle([&] { QTest::keyClick(frame->labelPrintSlate, Qt::Key_Return); }),
              "Halvex Fathomix - Dive Plan");
}

class DiveProfileCaptionsFit : public DiveProfileTableTest, public ::testing::WithParamInterface<const char*>
{};

// In every language each column caption fits its column, and the header's captions their labels.
TEST_P(DiveProfileCaptionsFit, NoCaptionIsCut)
{
    ASSERT_TRUE(LanguageModules::load(QString(), QString(), GetParam()));
    build();
    const QHeaderView* header = grid().horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int column = 0; column < DiveProfileGridModel::VISIBLE_COLUMNS; ++column) {
        const QString caption = grid().model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_LT(metrics.horizontalAdvance(caption), header->sectionSize(column)) << caption.toStdString();
    }
    for (QLabel* label : {frame->labelDiveProfile, frame->labelBackupProfile, frame->labelPrintSlate}) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
    }
    frame.reset();
    Halvex::SwToolkit::setLanguageStrings({});
}

// The layout an English table left comes back, but never narrower than a caption of this language,
// whose captions may be longer; and an alarm in this language shows whole in the last column.
TEST_P(DiveProfileCaptionsFit, ALayoutFromAnotherLanguageCutsNoCaption)
{
    build();
    frame.reset();
    ASSERT_TRUE(LanguageModules::load(QString(), QString(), GetParam()));
    std::vector<Row> rows = ROWS;
    rows[2].alarm = Halvex::SwToolkit::loadString(Halvex::TextId::DEEP_STOP);
    facade.profile.setValue(Halvex::SwToolkit::makeSharedVector(rows));
    build();
    // The table lays out its scroll bars once the events of its new widths are handled.
    QCoreApplication::processEvents();
    for (const std::string& fault : CutTexts::find(*frame)) {
        ADD_FAILURE() << fault;
    }
    frame.reset();
    Halvex::SwToolkit::setLanguageStrings({});
}

INSTANTIATE_TEST_SUITE_P(Languages, DiveProfileCaptionsFit,
                         ::testing::Values("EN", "DE", "ES", "FI", "FR", "IT", "JP"));

} // namespace
