/*
 * Shows the facade's profile rows in a table under a clickable header and keeps table, header and
 * facade in step. The constructor builds the widgets, restores the column layout, creates the
 * adapter that binds the header and then fills the table. New rows arrive through notify, which
 * reloads the grid model and puts the current row back on the selected second; a row change by the
 * user goes the other way through dxDiveProfileChangeNode. m_viewMode says which profile the
 * header marks, and styleHeader has to follow each change of it. The destructor writes the column
 * layout back.
 */
#include "ui/profile/TfraDiveProfile.h"

#include "core/io/FileLocation.h"
#include "toolkit/CommitEvent.h"
#include "toolkit/EventHandlerMap.h"
#include "toolkit/FlagRaised.h"
#include "toolkit/PropertyAccess.h"
#include "ui/ColorConversion.h"
#include "ui/FrameHost.h"
#include "ui/ListImage.h"
#include "ui/PanelColor.h"
#include "ui/QtPropertyAccess.h"
#include "ui/StartUpOptions.h"
#include "ui/UiText.h"
#include "ui/profile/DiveProfileGridModel.h"
#include "ui/profile/TfraDiveProfileAdapter.h"
#include "ui/profile/TqrSlatePrintout.h"
#include "ui/widgets/FocusMark.h"
#include "ui/widgets/HeaderImage.h"
#include "ui/widgets/KeyboardButton.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

using Bold = Halvex::Adapters::PropertyAccess<QLabel, Halvex::Adapters::BoldProperty>;

namespace {

const int HELP_CONTEXT = 1100;
const int ARROW_NORMAL = 0;
const int ARROW_CURRENT = 1;
const int LINK_COLOR = 0xC56A31;
const int DISABLED_COLOR = 0x808080;
const int ENABLED_COLOR = 0x000000;
const int COLUMN_WIDTHS[DiveProfileGridModel::VISIBLE_COLUMNS - 1] = {80, 60, 60, 60, 60, 60, 60, 80};
const char* const INI_FILE = "settings.ini";
const char* const INI_SECTION = "DiveProfile";
const char* const INI_LAYOUT = "ColumnLayout";

class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* optionP, const QModelIndex& indexP) const override
    {
        // The base call first fills in text and state from the model; the custom drawing then
        // changes them in the option alone, so the model's data stay as they are.
        QStyledItemDelegate::initStyleOption(optionP, indexP);
        TfraDiveProfile::dxDiveProfileCustomDrawCell(*optionP, indexP);
    }
};

// The table frames its focused row while it has the focus, in the colour the grids edited in place fill
// their current cell with: its selection is white, so that the cells keep their own colours.
class ProfileTable : public QTableView
{
public:
    // The highlight colour is read here, before the frame sets the table's Highlight to white;
    // read later, the mark would be white.
    explicit ProfileTable(QWidget* parentP)
        : QTableView(parentP), m_markColor(palette().color(QPalette::Active, QPalette::Highlight))
    {}

    void setModel(QAbstractItemModel* modelP) override
    {
        // QTableView::setModel creates the selection model, so the connection has to come after
        // it. The whole viewport is repainted because the frame spans the full row, beyond the
        // cell that became current.
        QTableView::setModel(modelP);
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, viewport(),
                qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent* eventP) override
    {
        QTableView::paintEvent(eventP);
        const QModelIndex current = currentIndex();
        if (!hasFocus() || !current.isValid()) {
            return;
        }
        // Across all columns, over the row's grid line at its foot.
        const QRect row(-horizontalOffset(), rowViewportPosition(current.row()), horizontalHeader()->length(),
                        rowHeight(current.row()));
        QPainter painter(viewport());
        // QRect::bottom() is top + height - 1, hence the + 1: a row at 40 that is 20 high has its
        // bottom at 59, and its lower edge starts at 58 and covers 58 and 59.
        for (const QRect& edge : {QRect(row.left(), row.top(), row.width(), ROW_MARK),
                                  QRect(row.left(), row.bottom() + 1 - ROW_MARK, row.width(), ROW_MARK),
                                  QRect(row.left(), row.top(), ROW_MARK, row.height()),
                                  QRect(row.right() + 1 - ROW_MARK, row.top(), ROW_MARK, row.height())}) {
            painter.fillRect(edge, m_markColor);
        }
    }

private:
    static constexpr int ROW_MARK = 2;
    QColor m_markColor;
};

QLabel* headerLabel(QWidget* parentP, const QString& textP, const char* nameP)
{
    auto* label = new QLabel(textP, parentP);
    label->setObjectName(QString::fromLatin1(nameP));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

void setFontColor(QLabel& labelP, int colorP)
{
    QPalette palette = labelP.palette();
    palette.setColor(QPalette::WindowText, Halvex::Adapters::toQColor(colorP));
    labelP.setPalette(palette);
}

} // namespace

TfraDiveProfile::TfraDiveProfile(QWidget* ownerP, Halvex::Diving::IDiveProfileFacade& facadeP,
                                 const QString& iniFileP)
    : QWidget(ownerP), m_facade(facadeP), m_iniFile(iniFileP), m_selectedSecond(facadeP.getSelectedSecond()),
      m_rowsSubscription(facadeP.getProfile(), *this, &TfraDiveProfile::notify)
{
    setObjectName(QStringLiteral("fraDiveProfile"));
    panelContainer = hostFrame(this, new QWidget(this));
    auto* containerLayout = new QVBoxLayout(panelContainer);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(0);

    panelHeader = new QWidget(panelContainer);
    panelHeader->setFixedHeight(30);
    containerLayout->addWidget(panelHeader);
    imageToolbar = hostFrame(panelHeader, new HeaderImage(panelHeader));
    auto* header = new QHBoxLayout(imageToolbar);
    header->setContentsMargins(4, 0, 8, 0);
    header->setSpacing(2);
    imageDiveProfile = new ListImage(&TdmResources::imageListArrows, ARROW_CURRENT, imageToolbar);
    imageDiveProfile->setFixedSize(10, 10);
    labelDiveProfile = headerLabel(imageToolbar, uiText(TextId::DIVE_PROFILE), "labelDiveProfile");
    imageBackupProfile = new ListImage(&TdmResources::imageListArrows, ARROW_NORMAL, imageToolbar);
    imageBackupProfile->setFixedSize(10, 10);
    labelBackupProfile = headerLabel(imageToolbar, uiText(TextId::BACKUP_PROFILE), "labelBackupProfile");
    labelPrintSlate = headerLabel(imageToolbar, uiText(TextId::PRINT_SLATE), "labelPrintSlate");
    labelPrintSlate->setToolTip(uiText(TextId::PRINT_SLATE));
    labelPrintSlate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont link = labelPrintSlate->font();
    link.setUnderline(true);
    labelPrintSlate->setFont(link);
    setFontColor(*labelPrintSlate, LINK_COLOR);
    header->addWidget(imageDiveProfile);
    header->addWidget(labelDiveProfile);
    header->addSpacing(14);
    header->addWidget(imageBackupProfile);
    header->addWidget(labelBackupProfile);
    header->addStretch(1);
    header->addWidget(labelPrintSlate);
    for (QLabel* label : {labelDiveProfile, labelBackupProfile, labelPrintSlate}) {
        label->installEventFilter(this);
    }

    panelGrid = new QWidget(panelContainer);
    containerLayout->addWidget(panelGrid, 1);
    dxDiveProfile = hostFrame(panelGrid, new ProfileTable(panelGrid));
    dxDiveProfile->setObjectName(QStringLiteral("dxDiveProfile"));
    FocusMark::attach(*dxDiveProfile);
    m_grid = new DiveProfileGridModel(this);
    // The model comes before the layout and the connections below: it gives the header its
    // sections and the table its selection model.
    dxDiveProfile->setModel(m_grid);
    dxDiveProfile->setItemDelegate(new CellDelegate(dxDiveProfile));
    dxDiveProfile->setFrameShape(QFrame::NoFrame);
    dxDiveProfile->setSelectionBehavior(QAbstractItemView::SelectRows);
    dxDiveProfile->setSelectionMode(QAbstractItemView::SingleSelection);
    dxDiveProfile->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dxDiveProfile->setTabKeyNavigation(false);
    dxDiveProfile->setWordWrap(false);
    dxDiveProfile->setTextElideMode(Qt::ElideRight);
    dxDiveProfile->verticalHeader()->hide();
    dxDiveProfile->verticalHeader()->setDefaultSectionSize(dxDiveProfile->fontMetrics().height() + 4);
    QPalette palette = dxDiveProfile->palette();
    palette.setColor(QPalette::Highlight, Qt::white);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    dxDiveProfile->setPalette(palette);
    dxDiveProfile->setStyleSheet(QStringLiteral("QTableView { gridline-color: #dadada; }"
                                                "QHeaderView::section { background: #eff3f4; border: none;"
                                                " border-right: 1px solid #dadada;"
                                                " border-bottom: 1px solid #dadada; padding: 2px 4px; }"));
    QHeaderView* columns = dxDiveProfile->horizontalHeader();
    columns->setSectionsMovable(true);
    columns->setHighlightSections(false);
    // Wide enough for its caption in the language and font in use.
    for (int column = 0; column < DiveProfileGridModel::VISIBLE_COLUMNS - 1; ++column) {
        columns->resizeSection(column, std::max(COLUMN_WIDTHS[column], columns->sectionSizeHint(column)));
    }
    // Restored before the two connections are made, so that its resizes do not each start
    // fitLastColumn; refreshTable fits the column at the end of the constructor.
    restoreLayout();
    connect(columns, &QHeaderView::sectionResized, this, [this] { fitLastColumn(); });
    connect(columns, &QHeaderView::sectionMoved, this, [this] { fitLastColumn(); });
    dxDiveProfile->viewport()->installEventFilter(this);
    // The keyboard presses the header's labels as the mouse does (once the table is there: the labels'
    // events pass the frame's filter, which looks at the table).
    keyboardPanel(*labelDiveProfile, 0, [this] { labelDiveProfileMouseDown(); });
    keyboardPanel(*labelBackupProfile, 0, [this] { labelBackupProfileMouseDown(); });
    keyboardPanel(*labelPrintSlate, 0, [this] { labelPrintSlateMouseDown(); });
    // m_backupEnabled is still false here, which keeps the label out of the tab order until
    // setBackupEnabled lets it in.
    labelBackupProfile->setFocusPolicy(m_backupEnabled ? Qt::TabFocus : Qt::NoFocus);

    PopupMenu1 = new QMenu(this);
    Copytoclipboard1 = new QAction(uiText(TextId::COPY_TO_CLIPBOARD), dxDiveProfile);
    Copytoclipboard1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Ctrl+C works only while the focus is in the table or a child of it, which is why the action
    // is added to the table as well as to the menu.
    Copytoclipboard1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    dxDiveProfile->addAction(Copytoclipboard1);
    PopupMenu1->addAction(Copytoclipboard1);
    connect(Copytoclipboard1, &QAction::triggered, this, [this] { Copytoclipboard1Click(); });
    dxDiveProfile->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dxDiveProfile, &QWidget::customContextMenuRequested, this, [this](const QPoint& pointP) {
        // The table is a scroll area and reports the point in viewport coordinates, so the
        // viewport has to map it.
        PopupMenu1->popup(dxDiveProfile->viewport()->mapToGlobal(pointP));
    });
    // Signals a change of row only; moving between the cells of one row leaves the selected second
    // alone.
    connect(dxDiveProfile->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& currentP) { dxDiveProfileChangeNode(currentP); });

    for (QWidget* widget : {panelContainer, panelHeader, panelGrid}) {
        setPanelColor(*widget);
    }
    for (QWidget* widget : {panelContainer, panelHeader, panelGrid, static_cast<QWidget*>(dxDiveProfile)}) {
        widget->setProperty("helpContext", HELP_CONTEXT);
    }

    // The view is taken from the switch before the header is bound and styled. The adapter comes
    // after the widgets, since its constructor uses labelBackupProfile and panelHeader.
    m_viewMode = facadeP.getLostDecoShown().getValue();
    m_adapter = std::make_unique<TfraDiveProfileAdapter>(*this, facadeP);
    styleHeader();
    refreshTable();
}

TfraDiveProfile::~TfraDiveProfile()
{
    // Done in the destructor's body because the table, a child widget, is deleted only later by
    // the QWidget base. The members go before that too, so the row subscription and the adapter
    // have ended while the widgets still exist.
    saveLayout();
}

QString TfraDiveProfile::defaultIniFile()
{
    return QString::fromStdString(
        Halvex::Diving::FileLocation::choose(QCoreApplication::applicationDirPath().toStdString(),
                                             StartUpOptions::userConfigFolder().toStdString(), INI_FILE));
}

void TfraDiveProfile::notify(RowsEvent)
{
    refreshTable();
}

void TfraDiveProfile::refreshTable()
{
    // Read before setRows, which drops the current index. Without a current cell both numbers are
    // -1; keepSelectedMoment raises the column to 0.
    const QModelIndex current = dxDiveProfile->currentIndex();
    m_grid->setRows(m_facade.getProfile().getValue());
    keepSelectedMoment(current.row(), current.column());
    fitLastColumn();
}

// New rows (a new result, another unit) leave the table without a current row, and the table makes its
// first row current, the dive's start, as it next takes the focus, back from a dialog say: the selected
// moment would jump to 0:00. The row of the selected moment is current instead, without selecting
// another moment and without moving the table.
void TfraDiveProfile::keepSelectedMoment(int rowP, int columnP)
{
    const int line = m_grid->lineOf(m_selectedSecond.getValue(), rowP);
    if (line < 0) {
        return;
    }
    // While this flag is up, dxDiveProfileChangeNode returns early, so making the row current does
    // not write its second into m_selectedSecond.
    const Halvex::SwToolkit::FlagRaised keeping(m_keepingMoment);
    const bool autoScroll = dxDiveProfile->hasAutoScroll();
    // An item view scrolls to a new current item while auto-scroll is on; the earlier setting
    // comes back afterwards.
    dxDiveProfile->setAutoScroll(false);
    dxDiveProfile->selectionModel()->setCurrentIndex(m_grid->index(line, std::max(columnP, 0)),
                                                     QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    dxDiveProfile->setAutoScroll(autoScroll);
}

// The last column shown fills what the others leave of the table, but never gets narrower than its
// caption and its longest text: a narrow table scrolls to the alarms rather than cutting them.
void TfraDiveProfile::fitLastColumn()
{
    QHeaderView* columns = dxDiveProfile->horizontalHeader();
    const std::vector<int> shown = shownColumns();
    if (shown.empty()) {
        return;
    }
    const int last = shown.back();
    int others = 0;
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        others += columns->sectionSize(shown[i]);
    }
    // A cell draws its text between its margins, left of its grid line, and cuts a text wider than that
    // by any fraction of a pixel.
    const QFontMetricsF metrics(dxDiveProfile->font());
    // With a style margin of 2 and the grid shown this is 2 * 3 + 1 = 7, so a text 100.2 wide is
    // rounded up to 101 and needs 108.
    const int margins =
        2 * (dxDiveProfile->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, dxDiveProfile) + 1) +
        (dxDiveProfile->showGrid() ? 1 : 0);
    int needed = columns->sectionSizeHint(last);
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const QString text = m_grid->index(row, last).data().toString();
        needed = std::max(needed, qCeil(metrics.horizontalAdvance(text)) + margins);
    }
    // With others at 520 and needed at 150, a viewport of 700 gives max(150, 180) = 180; one of
    // 600 gives max(150, 80) = 150, and the table scrolls sideways.
    const int size = std::max(needed, dxDiveProfile->viewport()->width() - others);
    // resizeSection emits sectionResized, which calls this method again. The inner call works out
    // the same size and stops at this test.
    if (columns->sectionSize(last) != size) {
        columns->resizeSection(last, size);
    }
}

void TfraDiveProfile::showDiveProfile(bool commitP)
{
    showProfile(false, commitP);
}

void TfraDiveProfile::showBackupProfile(bool commitP)
{
    // A click on the grey label still arrives here and has no effect.
    if (m_backupEnabled) {
        showProfile(true, commitP);
    }
}

// With commitP the header's edit goes through its binding into the lost-deco switch at once.
void TfraDiveProfile::showProfile(bool backupP, bool commitP)
{
    // Set before the edit is raised: the binding reads the view through getViewMode and would
    // otherwise pass on the old one.
    m_viewMode = backupP;
    if (commitP) {
        Halvex::Adapters::ViewAdapterBase::handleEvent(m_adapter.get(), panelHeader,
                                                       Halvex::Adapters::EventHandlerMap::EDIT);
        Halvex::Adapters::CommitEvent(Halvex::Adapters::CommitData{true, 0, nullptr});
    }
    styleHeader();
}

void TfraDiveProfile::setViewMode(bool viewModeP)
{
    // The value comes from the binding, so no edit is raised here; that would send it back to the
    // switch it came from.
    m_viewMode = viewModeP;
    styleHeader();
}

void TfraDiveProfile::setBackupEnabled(bool enabledP)
{
    m_backupEnabled = enabledP;
    // The backup view cannot stay once it is no longer offered. Without a commit only m_viewMode
    // and the header change here; no edit goes to the lost-deco switch.
    if (!enabledP && m_viewMode) {
        showDiveProfile(false);
    }
    setFontColor(*labelBackupProfile, enabledP ? ENABLED_COLOR : DISABLED_COLOR);
    labelBackupProfile->setCursor(enabledP ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Grey, it is passed over as a disabled control is.
    labelBackupProfile->setFocusPolicy(enabledP ? Qt::TabFocus : Qt::NoFocus);
}

void TfraDiveProfile::styleHeader()
{
    Bold::set(*labelDiveProfile, !m_viewMode);
    Bold::set(*labelBackupProfile, m_viewMode);
    imageDiveProfile->setListIndex(m_viewMode ? ARROW_NORMAL : ARROW_CURRENT);
    imageBackupProfile->setListIndex(m_viewMode ? ARROW_CURRENT : ARROW_NORMAL);
}

// The logical indexes of the columns shown, in the order they stand.
std::vector<int> TfraDiveProfile::shownColumns() const
{
    const QHeaderView* columns = dxDiveProfile->horizontalHeader();
    std::vector<int> shown;
    // Goes by position and translates to logical indexes: with column 2 dragged to the front, the
    // result starts 2, 0, 1. The hidden colour columns are left out.
    for (int visual = 0; visual < columns->count(); ++visual) {
        const int logical = columns->logicalIndex(visual);
        if (!columns->isSectionHidden(logical)) {
            shown.push_back(logical);
        }
    }
    return shown;
}

QString TfraDiveProfile::tableText() const
{
    // The texts come straight from the model, not through the delegate, so a 0 drawn as a blank
    // cell is copied as "0". A table without rows gives the caption line alone.
    const std::vector<int> shown = shownColumns();
    QStringList lines;
    QStringList cells;
    for (int column : shown) {
        cells << m_grid->headerData(column, Qt::Horizontal).toString();
    }
    lines << cells.join(QLatin1Char('\t'));
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        cells.clear();
        for (int column : shown) {
            cells << m_grid->index(row, column).data().toString();
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TfraDiveProfile::dxDiveProfileCustomDrawCell(QStyleOptionViewItem& optionP, const QModelIndex& indexP)
{
    // Done before the test for a colour column, so that it holds for columns without one too. A
    // text such as "0.0" stays.
    if (optionP.text == QLatin1String("0")) {
        optionP.text.clear();
    }
    const int colorColumn = DiveProfileGridModel::colorColumn(indexP.column());
    if (colorColumn < 0) {
        return;
    }
    const QVariant color = indexP.sibling(indexP.row(), colorColumn).data();
    if (color.isValid()) {
        optionP.backgroundBrush = Halvex::Adapters::toQColor(color.toInt());
        // A selected cell would be filled with the highlight instead of backgroundBrush, so the
        // state is cleared for this drawing.
        optionP.state &= ~QStyle::State_Selected;
    }
}

void TfraDiveProfile::dxDiveProfileChangeNode(const QModelIndex& currentP)
{
    const Halvex::Diving::IDiveProfileFacade::Rows& rows = m_grid->getRows();
    // Nothing is selected while keepSelectedMoment works, when there is no current index, or when
    // the row lies past the rows held; the selected second then stays as it was.
    if (m_keepingMoment || !currentP.isValid() || currentP.row() >= static_cast<int>(rows->size())) {
        return;
    }
    m_selectedSecond.setValue((*rows)[static_cast<std::size_t>(currentP.row())].second);
}

void TfraDiveProfile::labelDiveProfileMouseDown()
{
    showDiveProfile(true);
}

void TfraDiveProfile::labelBackupProfileMouseDown()
{
    showBackupProfile(true);
}

void TfraDiveProfile::labelPrintSlateMouseDown()
{
    const TqrSlatePrintout slate(this, m_adapter->getProfile(), m_viewMode, m_adapter->getLostGasesText());
    slate.previewModal(this);
}

void TfraDiveProfile::Copytoclipboard1Click()
{
    QGuiApplication::clipboard()->setText(tableText());
}

bool TfraDiveProfile::eventFilter(QObject* watchedP, QEvent* eventP)
{
    // The viewport already has its new width when this event arrives. Returning false lets the
    // event go on to the viewport, which has to handle it too.
    if (watchedP == dxDiveProfile->viewport() && eventP->type() == QEvent::Resize) {
        fitLastColumn();
        return false;
    }
    // Any mouse button counts. The second press of a double click comes as MouseButtonDblClick, so
    // it does not trigger the label again. Returning true ends the handling of the press here.
    if (eventP->type() == QEvent::MouseButtonPress) {
        if (watchedP == labelDiveProfile) {
            labelDiveProfileMouseDown();
            return true;
        }
        if (watchedP == labelBackupProfile) {
            labelBackupProfileMouseDown();
            return true;
        }
        if (watchedP == labelPrintSlate) {
            labelPrintSlateMouseDown();
            return true;
        }
    }
    return QWidget::eventFilter(watchedP, eventP);
}

void TfraDiveProfile::saveLayout() const
{
    QSettings ini(m_iniFile, QSettings::IniFormat);
    ini.beginGroup(QString::fromLatin1(INI_SECTION));
    // saveState holds the order, widths and hidden flags of the columns; restoreLayout reads the
    // same section and key.
    ini.setValue(QString::fromLatin1(INI_LAYOUT), dxDiveProfile->horizontalHeader()->saveState());
    ini.endGroup();
}

// A layout from the file is taken only as far as it fits: the colour columns stay hidden and every
// visible column stays there, whatever the file says.
void TfraDiveProfile::restoreLayout()
{
    QHeaderView* columns = dxDiveProfile->horizontalHeader();
    QSettings ini(m_iniFile, QSettings::IniFormat);
    ini.beginGroup(QString::fromLatin1(INI_SECTION));
    const QByteArray layout = ini.value(QString::fromLatin1(INI_LAYOUT)).toByteArray();
    ini.endGroup();
    // A state is applied only to a header with all of the model's columns. An empty value, as when
    // nothing has been saved yet, leaves the widths set in the constructor.
    if (!layout.isEmpty() && columns->count() == DiveProfileGridModel::COLUMN_COUNT) {
        columns->restoreState(layout);
    }
    // The file may come from a table in another language: no column narrower than its caption here.
    for (int column = 0; column < DiveProfileGridModel::COLUMN_COUNT; ++column) {
        // Has to follow restoreState, whose state brings its own hidden flags, and to precede the
        // width tests, since a hidden section reports a size of 0.
        columns->setSectionHidden(column, column >= DiveProfileGridModel::VISIBLE_COLUMNS);
        // A saved width of 4 becomes 60 and then, with a caption that needs 72, 72; a width of 150
        // stays.
        if (column < DiveProfileGridModel::VISIBLE_COLUMNS && columns->sectionSize(column) < 10) {
            columns->resizeSection(column, 60);
        }
        if (column < DiveProfileGridModel::VISIBLE_COLUMNS) {
            columns->resizeSection(column,
                                   std::max(columns->sectionSize(column), columns->sectionSizeHint(column)));
        }
    }
    // fitLastColumn stretches it, as far as its texts allow.
    columns->setStretchLastSection(false);
}
