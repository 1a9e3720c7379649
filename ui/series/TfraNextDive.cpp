/*
 * Shows the facade's dive series as an editable grid and writes the user's changes back to the
 * facade. Data comes in through two subscriptions: a changed series rewrites the rows in refill,
 * and a changed selection moves the focus. Data goes out through plansEdited, which rebuilds the
 * whole series from the cells, through divePlansChangeNode, which stores the focused row, and
 * through the append, insert and remove commands. Both directions touch the same cells, so
 * m_updatingGrid marks the page's own writes and the grid's signals are ignored while it is set.
 */
#include "ui/series/TfraNextDive.h"

#include "ui/ColorConversion.h"
#include "ui/FrameHost.h"
#include "ui/PanelColor.h"
#include "ui/UiText.h"
#include "ui/widgets/BandHeader.h"
#include "ui/widgets/CellEditorDelegate.h"
#include "ui/widgets/CellGrid.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>

#include <algorithm>
#include <vector>

using Halvex::Diving::INextDiveFacade;

namespace {

const int DIVE_COLUMN_WIDTH = 162;
// Room around a caption for the cell's frame and margins.
const int CAPTION_PADDING = 14;
const int MAX_HOURS = 99;
const int MAX_MINUTES = 59;
// The first dive's hours: above what the others accept, so it reads as no dive before it.
const int FIRST_DIVE_HOURS = 100;
const std::uint32_t MIN_INTERVAL_MINUTES = 5;
const int BLANK_ROW_COLOR = 0xA0A0FF;
const int READ_ONLY_TEXT_COLOR = 0x808080;

} // namespace

TfraNextDive::TfraNextDive(QWidget* ownerP, INextDiveFacade* facadeP) : QWidget(ownerP), m_facade(facadeP)
{
    setObjectName(QStringLiteral("fraNextDive"));
    panelContens = hostFrame(this, new QWidget(this));
    panelContens->setObjectName(QStringLiteral("panelContens"));
    setPanelColor(*panelContens);

    divePlans = hostFrame(panelContens, new CellGrid(panelContens));
    divePlans->setObjectName(QStringLiteral("divePlans"));
    header = new BandHeader(divePlans);
    divePlans->setHorizontalHeader(header);
    // The columns must exist before the header can give their sections a resize mode below.
    divePlans->setColumnCount(3);
    // The dive column gets no caption of its own, as the band above it carries the text.
    divePlans->setHorizontalHeaderLabels({QString(), uiText(TextId::HOURS), uiText(TextId::MINUTES)});
    header->addBand(colDive, colDive, uiText(TextId::SERIES_DIVE));
    header->addBand(IntervalHours, IntervalMinutes, uiText(TextId::SURFACE_INTERVAL));
    // The page is narrow: the names take what the two interval columns leave, which are as wide as
    // their captions need; their band's text breaks into lines where it is wider.
    header->setSectionResizeMode(colDive, QHeaderView::Stretch);
    divePlans->setColumnWidth(colDive, DIVE_COLUMN_WIDTH);
    const QFontMetrics metrics = header->fontMetrics();
    const int intervalWidth = std::max({metrics.horizontalAdvance(uiText(TextId::HOURS)),
                                        metrics.horizontalAdvance(uiText(TextId::MINUTES))}) +
                              CAPTION_PADDING;
    for (const int column : {IntervalHours, IntervalMinutes}) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        divePlans->setColumnWidth(column, intervalWidth);
    }
    divePlans->setItemDelegateForColumn(IntervalHours, CellEditorDelegate::number(0, MAX_HOURS, divePlans));
    divePlans->setItemDelegateForColumn(IntervalMinutes,
                                        CellEditorDelegate::number(0, MAX_MINUTES, divePlans));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Insert1 = PopupMenu1->addAction(uiText(TextId::SERIES_INSERT));
    Insert1->setObjectName(QStringLiteral("Insert1"));
    Delete1 = PopupMenu1->addAction(uiText(TextId::SERIES_DELETE));
    Delete1->setObjectName(QStringLiteral("Delete1"));
    connect(Insert1, &QAction::triggered, this, &TfraNextDive::Insert1Click);
    connect(Delete1, &QAction::triggered, this, &TfraNextDive::Delete1Click);
    divePlans->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid is a scroll area, so the position arrives in viewport coordinates and has to be
    // mapped from the viewport, not from the grid or the page.
    connect(divePlans, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& atP) { PopupMenu1->popup(divePlans->viewport()->mapToGlobal(atP)); });

    divePlans->setLastRowOpen(true);
    connect(divePlans->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& currentP) { divePlansChangeNode(currentP.row()); });
    // A press needs its own signal: currentRowChanged also fires for the keys, which must not add
    // a dive, and stays silent when the blank row already has the focus.
    connect(divePlans, &QAbstractItemView::pressed, this,
            [this](const QModelIndex& indexP) { divePlansPressed(indexP.row()); });
    connect(divePlans, &QTableWidget::itemChanged, this, &TfraNextDive::plansEdited);

    // Subscribed only after the grid is built, because both handlers write to it.
    m_rowsSubscription.emplace(m_facade->getDiveSeries(), *this, &TfraNextDive::onDivesChanged);
    m_selectedSubscription.emplace(m_facade->getSelectedDive(), *this, &TfraNextDive::onSelectedChanged);
    refill(m_facade->getDiveSeries().getValue());
}

TfraNextDive::~TfraNextDive() = default;

QTableWidgetItem* TfraNextDive::cell(int rowP, int columnP)
{
    QTableWidgetItem* item = divePlans->item(rowP, columnP);
    if (!item) {
        item = new QTableWidgetItem;
        // The table owns the item from here on.
        divePlans->setItem(rowP, columnP, item);
    }
    return item;
}

// Changing the background raises itemChanged like any other item data, so callers hold
// m_updatingGrid.
void TfraNextDive::customDrawCell(QTableWidgetItem& itemP)
{
    if (itemP.text().isEmpty()) {
        itemP.setBackground(Halvex::Adapters::toQColor(BLANK_ROW_COLOR));
    } else {
        // An invalid variant drops the colour set earlier, which matters when the former blank row
        // is reused for a new dive.
        itemP.setData(Qt::BackgroundRole, QVariant());
    }
}

// The rows are rewritten in place rather than removed: the row whose focus or edit brought the change
// about keeps its items while its own signal is still being delivered.
void TfraNextDive::refill(const INextDiveFacade::DiveSeries& rowsP)
{
    // Each write below can raise itemChanged, and resizing can move the current row. Without the
    // flag plansEdited would read a half-written grid and store it as the series.
    m_updatingGrid = true;
    const int count = static_cast<int>(rowsP->size());
    // One row more than there are dives: three dives give rows 0 to 3, with row 3 blank. An empty
    // series leaves only the blank row.
    divePlans->setRowCount(count + 1);
    for (int row = 0; row <= count; ++row) {
        const bool blank = row == count;
        const bool first = row == 0 && !blank;
        QTableWidgetItem* name = cell(row, colDive);
        QTableWidgetItem* hours = cell(row, IntervalHours);
        QTableWidgetItem* minutes = cell(row, IntervalMinutes);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (blank) {
            for (QTableWidgetItem* item : {name, hours, minutes}) {
                item->setData(Qt::EditRole, QString());
            }
        } else {
            const INextDiveFacade::DiveSeriesData& dive = (*rowsP)[static_cast<std::size_t>(row)];
            name->setData(Qt::EditRole, QString::fromStdString(dive.name));
            // The first dive shows 100 and 0 whatever interval it holds; plansEdited never reads
            // these two cells back.
            hours->setData(Qt::EditRole, first ? FIRST_DIVE_HOURS : static_cast<int>(dive.hours));
            minutes->setData(Qt::EditRole, first ? 0 : static_cast<int>(dive.minutes));
        }
        for (QTableWidgetItem* item : {hours, minutes}) {
            // The blank row is passed as -1, since with an empty series its index is 0, which
            // plansEditing refuses as the first dive.
            const bool editable = plansEditing(blank ? -1 : row, item->column());
            item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                    : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (first) {
                item->setForeground(Halvex::Adapters::toQColor(READ_ONLY_TEXT_COLOR));
            } else {
                item->setData(Qt::ForegroundRole, QVariant());
            }
        }
        for (QTableWidgetItem* item : {name, hours, minutes}) {
            customDrawCell(*item);
        }
    }
    // Still under the flag, so that moving the focus does not write the selection back to the
    // facade.
    focusSelectedRow();
    m_updatingGrid = false;
}

void TfraNextDive::focusSelectedRow()
{
    const int row = m_facade->getSelectedDive().getValue();
    // Keeps the user's column when the row changes; with no current cell the column is -1 and
    // becomes 0.
    const int column = std::max(divePlans->currentColumn(), 0);
    // An index outside the grid is skipped.
    if (row != divePlans->currentRow() && row >= 0 && row < divePlans->rowCount()) {
        divePlans->setCurrentCell(row, column);
    }
}

void TfraNextDive::onDivesChanged(RowsEvent eventP)
{
    refill(eventP.source->getValue());
}

void TfraNextDive::onSelectedChanged(SelectedEvent)
{
    m_updatingGrid = true;
    focusSelectedRow();
    m_updatingGrid = false;
}

bool TfraNextDive::isBlankRow(int rowP)
{
    return cell(rowP, colDive)->text().isEmpty();
}

// The keys may bring the focus to the blank row without adding a dive.
void TfraNextDive::divePlansChangeNode(int rowP)
{
    // Row -1 means that no row is current. The blank row's index lies past the last dive, so it is
    // no valid selection and the previous one stays.
    if (m_updatingGrid || rowP < 0 || isBlankRow(rowP)) {
        return;
    }
    m_facade->getSelectedDive().setValue(rowP);
}

void TfraNextDive::divePlansPressed(int rowP)
{
    if (!m_updatingGrid && rowP >= 0 && isBlankRow(rowP)) {
        m_facade->getAppendCommand()();
    }
}

// Row -1 is the blank row, whose interval takes a value that adds a dive. The first dive has no
// interval before it; the names are the dives' own.
bool TfraNextDive::plansEditing(int rowP, int columnP)
{
    return rowP != 0 && columnP != colDive;
}

void TfraNextDive::appendDiveWith(int columnP, int valueP)
{
    // The grid must already be refilled when the command returns, because the row is counted from
    // its new size. With three dives the grid grows from 4 rows to 5, and 5 - 2 gives row 3, the
    // new dive.
    m_facade->getAppendCommand()();
    // The new dive sits above the blank row, with the interval a new dive gets; the typed number
    // replaces its hours or its minutes.
    const int row = divePlans->rowCount() - 2;
    m_updatingGrid = true;
    cell(row, columnP)->setData(Qt::EditRole, valueP);
    m_updatingGrid = false;
    // The cell was written under the flag, so the series is stored by this call; null skips the
    // blank row check.
    plansEdited(nullptr);
}

// Collects every named row into a new series and stores it as a whole, so one edit rewrites the
// other dives too, in whole minutes: an interval of 3645 seconds shows as 1 and 0 and comes back
// as 3600.
void TfraNextDive::plansEdited(QTableWidgetItem* itemP)
{
    if (m_updatingGrid) {
        return;
    }
    if (itemP != nullptr && isBlankRow(itemP->row())) {
        if (!itemP->text().isEmpty()) {
            // The number is read before the append, whose refill overwrites this same item with
            // the new dive's interval.
            appendDiveWith(itemP->column(), itemP->data(Qt::EditRole).toInt());
        }
        return;
    }
    std::vector<INextDiveFacade::DiveSeriesData> rows;
    bool blankSeen = false;
    for (int row = 0; row < divePlans->rowCount(); ++row) {
        const QString name = cell(row, colDive)->text();
        if (name.isEmpty()) {
            blankSeen = true;
            continue;
        }
        // The 100 hours on show are only a marker, so the first dive is stored with an interval of
        // 0.
        if (row == 0) {
            rows.push_back({0, 0, name.toStdString()});
            continue;
        }
        // Text that is no number reads as 0, and a negative one is raised to 0 before the unsigned
        // cast could turn it into a huge value.
        const auto hours =
            static_cast<std::uint32_t>(std::max(cell(row, IntervalHours)->data(Qt::EditRole).toInt(), 0));
        auto minutes =
            static_cast<std::uint32_t>(std::max(cell(row, IntervalMinutes)->data(Qt::EditRole).toInt(), 0));
        // The minimum matters only below one hour: 0 and 3 become 0 and 5, while 3 and 2 stay as
        // typed. The cell is corrected as well, under the flag so that the correction does not
        // start another pass.
        if (hours == 0 && minutes < MIN_INTERVAL_MINUTES) {
            minutes = MIN_INTERVAL_MINUTES;
            m_updatingGrid = true;
            cell(row, IntervalMinutes)->setData(Qt::EditRole, static_cast<int>(minutes));
            m_updatingGrid = false;
        }
        rows.push_back({hours, minutes, name.toStdString()});
    }
    // Restores the blank last row if the pass met none.
    if (!blankSeen) {
        m_updatingGrid = true;
        divePlans->setRowCount(divePlans->rowCount() + 1);
        for (int column : {colDive, IntervalHours, IntervalMinutes}) {
            customDrawCell(*cell(divePlans->rowCount() - 1, column));
        }
        m_updatingGrid = false;
    }
    m_facade->getDiveSeries().setValue(Halvex::SwToolkit::makeSharedVector(std::move(rows)));
}

void TfraNextDive::Insert1Click()
{
    // No row is passed: the command works from the facade's selected dive, which
    // divePlansChangeNode sets when a dive's row gets the focus.
    m_facade->getInsertCommand()();
}

void TfraNextDive::Delete1Click()
{
    m_facade->getRemoveCommand()();
}
