/*
 * Serves the rows of a dive profile to a Qt table view, cell by cell, without copying them into a
 * structure of its own. setRows() swaps the whole row vector inside a model reset, and rowCount(),
 * data() and lineOf() read whatever vector is current. Texts and colours alike come out under the
 * display role; colorColumn() leads from a visible column to the hidden one with its colour.
 */
#include "ui/profile/DiveProfileGridModel.h"

#include "ui/UiText.h"

#include <algorithm>

namespace {

// The captions of the visible columns.
const int CAPTIONS[DiveProfileGridModel::VISIBLE_COLUMNS] = {
    TextId::RUNTIME,     TextId::PROFILE_DEPTH, TextId::PROFILE_GAS,
    TextId::PROFILE_PO2, TextId::PROFILE_OTU,   TextId::PROFILE_CNS,
    TextId::PROFILE_END, TextId::TANK_PRESSURE, TextId::ALARMS};

QString text(const std::string& textP)
{
    return QString::fromStdString(textP);
}

} // namespace

// m_rows starts as an empty vector and is never null, so the other methods dereference it without
// a check; setRows() keeps this rule by turning a null argument into an empty vector.
DiveProfileGridModel::DiveProfileGridModel(QObject* parentP)
    : QAbstractTableModel(parentP),
      m_rows(Halvex::SwToolkit::makeSharedVector<Halvex::Diving::IDiveProfileFacade::ProfileData>())
{}

void DiveProfileGridModel::setRows(const Halvex::Diving::IDiveProfileFacade::Rows& rowsP)
{
    // The exchange must lie between the two reset calls, which tell attached views to drop their
    // indexes and read everything again.
    beginResetModel();
    m_rows = rowsP ? rowsP
                   : Halvex::SwToolkit::makeSharedVector<Halvex::Diving::IDiveProfileFacade::ProfileData>();
    endResetModel();
}

// With rows at seconds 0, 60, 60 and 120, lineOf(60, 2) keeps 2, lineOf(60, 0) finds 1 and
// lineOf(90, 0) falls back to 2.
int DiveProfileGridModel::lineOf(unsigned int secondP, int lineP) const
{
    const auto& rows = *m_rows;
    // Several rows can share a second, so the given line is tried first; the search alone would
    // jump to the first of them. A negative or outdated line fails the range test and leads to the
    // search.
    if (lineP >= 0 && lineP < static_cast<int>(rows.size()) &&
        rows[static_cast<std::size_t>(lineP)].second == secondP) {
        return lineP;
    }
    // The rows stand in time order.
    const auto first = std::lower_bound(rows.begin(), rows.end(), secondP,
                                        [](const Halvex::Diving::IDiveProfileFacade::ProfileData& rowP,
                                           unsigned int atP) { return rowP.second < atP; });
    if (first != rows.end() && first->second == secondP) {
        return static_cast<int>(first - rows.begin());
    }
    // No row lies before the second: either there are no rows at all, or the dive's first row
    // comes later.
    if (first == rows.begin()) {
        return rows.empty() ? -1 : 0;
    }
    return static_cast<int>(first - rows.begin()) - 1;
}

int DiveProfileGridModel::colorColumn(int columnP)
{
    switch (columnP) {
    case columnGas:
        return columnColorGas;
    case columnEND:
        return columnColorEND;
    case columnTankPressure:
        return columnColorTankPressure;
    case columnAlarms:
        return columnColorAlarms;
    case columnOTU:
        return columnColorOTU;
    case columnCNS:
        return columnColorCNS;
    case columnPO2:
        return columnColorPO2;
    default:
        return -1;
    }
}

int DiveProfileGridModel::rowCount(const QModelIndex& parentP) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parentP.isValid() ? 0 : static_cast<int>(m_rows->size());
}

int DiveProfileGridModel::columnCount(const QModelIndex& parentP) const
{
    return parentP.isValid() ? 0 : COLUMN_COUNT;
}

QVariant DiveProfileGridModel::data(const QModelIndex& indexP, int roleP) const
{
    // Only the row is checked against the data; a column outside the enum ends in the default of
    // the switch.
    if (!indexP.isValid() || indexP.row() >= rowCount()) {
        return QVariant();
    }
    const int column = indexP.column();
    if (roleP == Qt::TextAlignmentRole) {
        const bool left = column == columnRuntime || column == columnAlarms;
        return QVariant::fromValue(Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight));
    }
    if (roleP != Qt::DisplayRole) {
        return QVariant();
    }
    const Halvex::Diving::IDiveProfileFacade::ProfileData& row =
        (*m_rows)[static_cast<std::size_t>(indexP.row())];
    switch (column) {
    case columnRuntime:
        return text(row.runtime);
    case columnDepth:
        return text(row.depth);
    case columnGas:
        return text(row.gas);
    case columnPO2:
        return text(row.po2);
    case columnOTU:
        return row.otu;
    case columnCNS:
        return row.cns;
    case columnEND:
        return text(row.end);
    case columnTankPressure:
        return text(row.tankPressure);
    case columnAlarms:
        return text(row.alarm);
    case columnColorGas:
        return row.gasColor;
    case columnColorEND:
        return row.endColor;
    case columnColorTankPressure:
        return row.tankPressureColor;
    case columnColorAlarms:
        return row.alarmColor;
    case columnColorOTU:
        return row.otuColor;
    case columnColorCNS:
        return row.cnsColor;
    case columnColorPO2:
        return row.po2Color;
    default:
        return QVariant();
    }
}

QVariant DiveProfileGridModel::headerData(int sectionP, Qt::Orientation orientationP, int roleP) const
{
    if (orientationP != Qt::Horizontal || roleP != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(sectionP, orientationP, roleP);
    }
    // CAPTIONS is indexed by column, so its order must match the enum. Hidden columns get an empty
    // caption, which also keeps the index within the array.
    return sectionP >= 0 && sectionP < VISIBLE_COLUMNS ? uiText(CAPTIONS[sectionP]) : QString();
}
