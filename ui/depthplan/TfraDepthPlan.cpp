#include "ui/depthplan/TfraDepthPlan.h"

#include "root/AppManager.h"
#include "toolkit/EventHandlerMap.h"
#include "toolkit/ViewAdapterBase.h"
#include "ui/ColorConversion.h"
#include "ui/PanelColor.h"
#include "ui/TdmAppManager.h"
#include "ui/UiText.h"
#include "ui/depthplan/TfraDepthPlanAdapter.h"
#include "ui/widgets/CellEditorEdits.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/NumberSpinBox.h"
#include "ui/widgets/TWrapComboBox.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

using Halvex::Adapters::EventHandlerMap;
using Halvex::Adapters::ViewAdapterBase;
using Halvex::Diving::IDepthPlanFacade;

namespace {

const int HEADER_COLOR = 0xF4F3EF;
const int HELP_CONTEXT = 410;
const int MAX_DIGITS = 3;
// The caption's indent and the section's border, in pixels.
const int HEADER_PADDING = 8;

// The narrowest width in which the text breaks into at most two lines.
int captionWidth(const QFont& fontP, const QString& textP)
{
    const QFontMetrics metrics(fontP);
    const int twoLines = metrics.lineSpacing() * 2;
    int width = 1;
    while (width < 400 &&
           metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, textP).height() > twoLines) {
        ++width;
    }
    return metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, textP).width();
}

IDepthPlanFacade& depthPlanFacade()
{
    if (!dmAppManager) {
        throw std::logic_error("The depth-plan page needs the application manager");
    }
    return dmAppManager->getAppManager().getDepthPlanFacade();
}

// A whole number that may also be left empty: emptying a cell takes its level out of the plan.
class LevelSpinBox : public NumberSpinBox
{
public:
    explicit LevelSpinBox(QWidget* parentP) : NumberSpinBox(parentP)
    {
        setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        lineEdit()->setMaxLength(MAX_DIGITS);
    }

    bool isBlank() const { return m_blank; }
    // Shows the number, also where the editor was blank before.
    void setNumber(int valueP)
    {
        m_blank = false;
        setValue(valueP);
        lineEdit()->setText(textFromValue(value()));
    }
    // Set, not cleared: clearing is an edit Ctrl+Z would undo, bringing back the value the editor held
    // before it was filled, which the user never typed.
    void setBlank()
    {
        m_blank = true;
        lineEdit()->setText(QString());
    }

    void stepBy(int stepsP) override
    {
        if (m_blank) {
            m_blank = false;
            setValue(minimum());
            emit stepped();
            return;
        }
        NumberSpinBox::stepBy(stepsP);
    }

protected:
    QValidator::State validate(QString& textP, int& positionP) const override
    {
        if (textP.trimmed().isEmpty()) {
            return QValidator::Acceptable;
        }
        return NumberSpinBox::validate(textP, positionP);
    }
    int valueFromText(const QString& textP) const override
    {
        m_blank = textP.trimmed().isEmpty();
        return m_blank ? minimum() : QSpinBox::valueFromText(textP);
    }
    QString textFromValue(int valueP) const override
    {
        return m_blank ? QString() : QSpinBox::textFromValue(valueP);
    }
    StepEnabled stepEnabled() const override
    {
        return m_blank ? (StepUpEnabled | StepDownEnabled) : QSpinBox::stepEnabled();
    }

private:
    mutable bool m_blank = false;
};

// The cell editors: whole numbers within the column's bounds, and the gas picked from the labels,
// written into the cell as soon as it is picked. Enter moves on to the next cell (Tab is the table's).
class DepthPlanDelegate : public QStyledItemDelegate
{
public:
    explicit DepthPlanDelegate(TfraDepthPlan& frameP) : QStyledItemDelegate(&frameP), m_frame(frameP) {}

    // The rows are measured again as the table hides while the page is destroyed, by then no longer a
    // depth-plan page: from here on the cells are measured without the page's colours.
    void frameGoes() { m_frameGone = true; }

    QWidget* createEditor(QWidget* parentP, const QStyleOptionViewItem&,
                          const QModelIndex& indexP) const override
    {
        if (indexP.column() == TfraDepthPlan::columnGasMix) {
            // The cell's gas in as many lines as its row gives it, as the cell itself shows it.
            auto* combo = new TWrapComboBox(parentP);
            combo->setEditable(false);
            combo->addItems(m_frame.gasMixItems());
            QObject::connect(combo, &QComboBox::activated, combo, [this, combo] {
                m_frame.columnGasMixCloseUp(combo->currentText());
                emit const_cast<DepthPlanDelegate*>(this)->commitData(combo);
            });
            return combo;
        }
        auto* spin = new LevelSpinBox(parentP);
        spin->setRange(1, indexP.column() == TfraDepthPlan::columnMaxDepth ? m_frame.maxDepth()
                                                                           : TfraDepthPlan::MAX_BOTTOM_TIME);
        return spin;
    }

    // A gas's row is as high as its list needs to show the gas whole when it opens on it.
    QSize sizeHint(const QStyleOptionViewItem& optionP, const QModelIndex& indexP) const override
    {
        QSize hint = QStyledItemDelegate::sizeHint(optionP, indexP);
        if (indexP.column() == TfraDepthPlan::columnGasMix && !m_frameGone) {
            m_probe.setFont(optionP.font);
            m_probe.clear();
            m_probe.addItem(indexP.data(Qt::DisplayRole).toString());
            const int width =
                std::max(m_frame.dxPlan->columnWidth(indexP.column()), m_probe.minimumSizeHint().width());
            hint.setHeight(std::max(hint.height(), m_probe.heightForWidth(width)));
        }
        return hint;
    }

    void updateEditorGeometry(QWidget* editorP, const QStyleOptionViewItem& optionP,
                              const QModelIndex& indexP) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editorP, optionP, indexP);
        if (auto* combo = qobject_cast<TWrapComboBox*>(editorP)) {
            reachLeft(*combo);
        }
    }

    // An editor the user changed keeps what the user gave it when its cell changes underneath (the
    // rows rebuilt from the plan): a 15 typed as the 8 comes stays 15, not 85.
    void setEditorData(QWidget* editorP, const QModelIndex& indexP) const override
    {
        if (CellEditorEdits::byUser(*editorP)) {
            return;
        }
        const QString text = indexP.data(Qt::DisplayRole).toString();
        if (auto* combo = qobject_cast<TWrapComboBox*>(editorP)) {
            combo->setCurrentIndex(combo->findText(text));
            reachLeft(*combo);
        } else if (auto* spin = dynamic_cast<LevelSpinBox*>(editorP)) {
            if (text.isEmpty()) {
                spin->setBlank();
            } else {
                spin->setNumber(text.toInt());
            }
            // Refilled while open, the whole number is selected again, as when the editor opened: what
            // is typed next replaces it (an 8 that became 81 under a selected 8 would take a 5 as 51).
            spin->selectAll();
        }
        CellEditorEdits::filled(*editorP);
    }

    // An editor the user did not change writes nothing: a level deeper than the table takes keeps its
    // depth.
    void setModelData(QWidget* editorP, QAbstractItemModel* modelP, const QModelIndex& indexP) const override
    {
        if (!CellEditorEdits::byUser(*editorP)) {
            return;
        }
        if (auto* combo = qobject_cast<QComboBox*>(editorP)) {
            // A gas that is no longer offered stays until another one is picked.
            if (combo->currentIndex() >= 0) {
                modelP->setData(indexP, combo->currentText());
            }
        } else if (auto* spin = dynamic_cast<LevelSpinBox*>(editorP)) {
            spin->interpretText();
            modelP->setData(indexP, spin->isBlank() ? QString() : QString::number(spin->value()));
        }
        // The cell now holds what the editor shows.
        CellEditorEdits::filled(*editorP);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* optionP, const QModelIndex& indexP) const override
    {
        QStyledItemDelegate::initStyleOption(optionP, indexP);
        // A gas breaks into lines where its list does: a column too narrow for "Mix1:" shows "Mix" above
        // "1: 21", never an ellipsis in place of the mixture's number.
        if (indexP.column() == TfraDepthPlan::columnGasMix) {
            optionP->text = TWrapComboBox::withLineBreaks(optionP->text);
        }
        if (m_frameGone) {
            return;
        }
        if (const std::optional<int> color = m_frame.dxPlanCustomDrawCell(indexP.column(), optionP->text)) {
            optionP->backgroundBrush = Halvex::Adapters::toQColor(*color);
        }
    }

    bool eventFilter(QObject* objectP, QEvent* eventP) override
    {
        auto* editor = qobject_cast<QWidget*>(objectP);
        if (editor && eventP->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(eventP)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit commitData(editor);
                // The end of the edit may have taken the edited row out of the table, and its editor with it.
                if (editor->isVisible()) {
                    emit closeEditor(editor, NoHint);
                }
                m_frame.moveToNextCell(true);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objectP, eventP);
    }

private:
    // A gas list narrower than a word of its gas reaches over the cell to its left while it is open.
    static void reachLeft(TWrapComboBox& comboP)
    {
        QRect rect = comboP.geometry();
        rect.setLeft(std::min(rect.left(), rect.right() + 1 - comboP.minimumSizeHint().width()));
        comboP.setGeometry(rect);
    }

    TfraDepthPlan& m_frame;
    bool m_frameGone = false;
    // Measures the gas list without showing it.
    mutable TWrapComboBox m_probe;
};

QTableWidgetItem* levelItem(int rowP)
{
    auto* item = new QTableWidgetItem(QString::number(rowP + 1));
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

TfraDepthPlan::TfraDepthPlan(QWidget* ownerP) : QWidget(ownerP), m_facade(depthPlanFacade())
{
    setObjectName(QStringLiteral("fraDepthPlan"));
    buildLayout();
    m_adapter = std::make_unique<TfraDepthPlanAdapter>(*this, m_facade);
    m_committing = false;
    m_rowsObserver.emplace(m_adapter->getRowsModel(), *this, &TfraDepthPlan::onRowsChanged);
    m_namesObserver.emplace(m_facade.getMixtureNames(), *this, &TfraDepthPlan::onGasNamesChanged);
    m_limitObserver.emplace(m_facade.getMaxDepthLimit(), *this, &TfraDepthPlan::onMaxDepthLimitChanged);
    m_diveObserver.emplace(m_facade.getDiveShown(), *this, &TfraDepthPlan::onDiveShownChanged);
    writeCells({DepthPlanGrid::Cells()});
    fillGasMixList();
    m_maxDepth = m_adapter->getMaxDepthLimit();
}

// An editor still open commits when the page goes; nothing may act on it by then.
TfraDepthPlan::~TfraDepthPlan()
{
    static_cast<DepthPlanDelegate*>(dxPlan->itemDelegate())->frameGoes();
    QObject::disconnect(dxPlan->itemDelegate(), &QAbstractItemDelegate::commitData, dxPlan, nullptr);
}

void TfraDepthPlan::buildLayout()
{
    resize(240, 263);
    setPanelColor(*this);
    auto* frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    panelContainer = new QWidget(this);
    panelContainer->setObjectName(QStringLiteral("panelContainer"));
    setPanelColor(*panelContainer);
    frameLayout->addWidget(panelContainer);
    auto* layout = new QVBoxLayout(panelContainer);
    layout->setContentsMargins(2, 2, 2, 3);

    dxPlan = new TabThroughTable(panelContainer);
    dxPlan->setColumnCount(4);
    dxPlan->setObjectName(QStringLiteral("dxPlan"));
    dxPlan->setProperty("helpContext", HELP_CONTEXT);
    dxPlan->setHorizontalHeaderLabels({uiText(TextId::LEVEL), uiText(TextId::MAX_DEPTH),
                                       uiText(TextId::BOTTOM_TIME), uiText(TextId::GAS_MIX)});
    QHeaderView* header = dxPlan->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) |
                                Qt::Alignment(Qt::TextWordWrap));
    header->setMinimumSectionSize(30);
    header->setFixedHeight(2 * dxPlan->fontMetrics().height() + 8);
    header->setHighlightSections(false);
    header->setStyleSheet(QStringLiteral("QHeaderView::section { background: %1; border: none;"
                                         " border-right: 1px solid silver; border-bottom: 1px solid silver;"
                                         " padding-left: 3px; }")
                              .arg(Halvex::Adapters::toQColor(HEADER_COLOR).name()));
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    // Wide enough for each caption in two lines, in whatever language, and for three digits with the
    // editor's arrows; what is left goes to the mixtures. The width set for the last column is the least
    // it keeps when the table narrows (as a scroll bar shows): no more than its caption needs, since the
    // mixtures' labels break into lines where they are narrower.
    const int widths[] = {36, 46, 46, 0};
    for (int column = 0; column < 4; ++column) {
        const int needed = captionWidth(header->font(), dxPlan->horizontalHeaderItem(column)->text());
        dxPlan->setColumnWidth(column, std::max(widths[column], needed + HEADER_PADDING));
    }
    dxPlan->verticalHeader()->hide();
    dxPlan->verticalHeader()->setDefaultSectionSize(dxPlan->fontMetrics().height() + 8);
    // A mixture's label too long for its column, as in German or Japanese, breaks into a second line of
    // its row rather than being cut.
    dxPlan->verticalHeader()->setMinimumSectionSize(dxPlan->fontMetrics().height() + 8);
    dxPlan->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dxPlan->setWordWrap(true);
    dxPlan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dxPlan->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dxPlan->setShowGrid(true);
    dxPlan->setFrameShape(QFrame::Box);
    dxPlan->setSelectionMode(QAbstractItemView::SingleSelection);
    dxPlan->setSelectionBehavior(QAbstractItemView::SelectItems);
    dxPlan->setEditTriggers(QAbstractItemView::AllEditTriggers);
    dxPlan->setColumnTabStop(columnLevel, false);
    QPalette palette = dxPlan->palette();
    palette.setColor(QPalette::Base, Qt::white);
    dxPlan->setPalette(palette);
    dxPlan->setItemDelegate(new DepthPlanDelegate(*this));
    layout->addWidget(dxPlan);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Insert = PopupMenu1->addAction(uiText(TextId::DEPTH_PLAN_INSERT));
    Insert->setObjectName(QStringLiteral("Insert"));
    Delete1 = PopupMenu1->addAction(uiText(TextId::DEPTH_PLAN_DELETE));
    Delete1->setObjectName(QStringLiteral("Delete1"));
    Insert->setEnabled(false);
    Delete1->setEnabled(false);
    connect(Insert, &QAction::triggered, this, &TfraDepthPlan::InsertClick);
    connect(Delete1, &QAction::triggered, this, &TfraDepthPlan::Delete1Click);
    dxPlan->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dxPlan, &QWidget::customContextMenuRequested, this, &TfraDepthPlan::showPopupMenu);

    Halvex::Adapters::relayEvents(*dxPlan, EventHandlerMap::COMMAND,
                                  [this](const void* senderP, int) { dxPlanEdited(senderP); });
}

// The row under the pointer gets the focus, so Insert and Delete act on the row clicked.
void TfraDepthPlan::showPopupMenu(const QPoint& positionP)
{
    const QModelIndex index = dxPlan->indexAt(positionP);
    if (index.isValid()) {
        dxPlan->setCurrentCell(index.row(), index.column() == columnLevel ? columnMaxDepth : index.column(),
                               QItemSelectionModel::NoUpdate);
    }
    PopupMenu1->popup(dxPlan->viewport()->mapToGlobal(positionP));
}

std::vector<DepthPlanGrid::Cells> TfraDepthPlan::readCells() const
{
    const auto text = [this](int rowP, int columnP) {
        const QTableWidgetItem* item = dxPlan->item(rowP, columnP);
        return item ? item->text().trimmed().toStdString() : std::string();
    };
    std::vector<DepthPlanGrid::Cells> cells;
    for (int row = 0; row < dxPlan->rowCount(); ++row) {
        cells.push_back({text(row, columnMaxDepth), text(row, columnBottomTime), text(row, columnGasMix)});
    }
    return cells;
}

void TfraDepthPlan::writeCells(const std::vector<DepthPlanGrid::Cells>& cellsP)
{
    dxPlan->setRowCount(static_cast<int>(cellsP.size()));
    for (int row = 0; row < dxPlan->rowCount(); ++row) {
        const DepthPlanGrid::Cells& cells = cellsP[static_cast<std::size_t>(row)];
        const std::pair<int, const std::string*> texts[] = {
            {columnMaxDepth, &cells.depth}, {columnBottomTime, &cells.time}, {columnGasMix, &cells.gas}};
        for (const auto& [column, value] : texts) {
            const QString text = QString::fromStdString(*value);
            QTableWidgetItem* item = dxPlan->item(row, column);
            if (!item) {
                dxPlan->setItem(row, column, new QTableWidgetItem(text));
            } else if (item->text() != text) {
                item->setText(text);
            }
        }
    }
    renumber();
}

void TfraDepthPlan::renumber()
{
    for (int row = 0; row < dxPlan->rowCount(); ++row) {
        const QTableWidgetItem* item = dxPlan->item(row, columnLevel);
        if (!item || item->text() != QString::number(row + 1)) {
            dxPlan->setItem(row, columnLevel, levelItem(row));
        }
    }
}

void TfraDepthPlan::moveToNextCell(bool forwardP)
{
    int row = std::max(dxPlan->currentRow(), 0);
    int column = dxPlan->currentColumn() + (forwardP ? 1 : -1);
    if (column > columnGasMix) {
        column = columnMaxDepth;
        ++row;
    } else if (column < columnMaxDepth) {
        column = columnGasMix;
        --row;
    }
    if (row >= 0 && row < dxPlan->rowCount()) {
        dxPlan->setCurrentCell(row, column);
    }
}

void TfraDepthPlan::dxPlanEdited(const void* senderP)
{
    std::vector<DepthPlanGrid::Cells> cells = readCells();
    for (const std::size_t row : DepthPlanGrid::endOfEdit(cells, m_adapter->getMixtureNames())) {
        dxPlan->removeRow(static_cast<int>(row));
    }
    writeCells(cells);
    const bool several = dxPlan->rowCount() >= 2;
    Insert->setEnabled(several);
    Delete1->setEnabled(several);
    commitRows();
    ViewAdapterBase::handleEvent(m_adapter.get(), senderP, EventHandlerMap::COMMAND);
}

void TfraDepthPlan::commitRows()
{
    const IDepthPlanFacade::Rows rows =
        Halvex::SwToolkit::makeSharedVector(DepthPlanGrid::completeRows(readCells()));
    m_committing = true;
    m_adapter->getRowsModel().setValue(rows);
    m_committing = false;
}

// The levels are written over the rows in place, so the keyboard stays where the user is: the current
// cell stays while its row does, and an open editor stays open. The open row keeps what was typed into it.
void TfraDepthPlan::onRowsChanged(RowsEvent)
{
    if (m_committing) {
        return;
    }
    std::vector<DepthPlanGrid::Cells> cells = DepthPlanGrid::toCells(*m_adapter->getRowsModel().getValue());
    const std::vector<DepthPlanGrid::Cells> shown = readCells();
    if (!shown.empty() && !shown.back().isComplete()) {
        cells.push_back(shown.back());
    }
    writeCells(cells);
    dxPlanEdited(dxPlan);
}

void TfraDepthPlan::fillGasMixList()
{
    m_gasMixItems.clear();
    for (const std::string& label : m_adapter->getMixtureNames()) {
        m_gasMixItems << QString::fromStdString(label);
    }
}

void TfraDepthPlan::onGasNamesChanged(NamesEvent)
{
    fillGasMixList();
}

void TfraDepthPlan::onMaxDepthLimitChanged(IntEvent)
{
    m_maxDepth = m_adapter->getMaxDepthLimit();
    emptyIncompleteRows();
}

void TfraDepthPlan::onDiveShownChanged(IntEvent)
{
    emptyIncompleteRows();
}

void TfraDepthPlan::emptyIncompleteRows()
{
    const std::vector<DepthPlanGrid::Cells> cells = readCells();
    for (int row = 0; row < dxPlan->rowCount(); ++row) {
        if (!cells[static_cast<std::size_t>(row)].isComplete()) {
            for (const int column : {columnMaxDepth, columnBottomTime, columnGasMix}) {
                if (QTableWidgetItem* item = dxPlan->item(row, column)) {
                    item->setText(QString());
                }
            }
        }
    }
}

void TfraDepthPlan::InsertClick()
{
    std::vector<DepthPlanGrid::Cells> cells = readCells();
    const int focused = dxPlan->currentRow();
    const std::optional<std::size_t> at =
        DepthPlanGrid::insertLevel(cells, focused < 0 ? std::nullopt : std::optional<std::size_t>(focused));
    if (!at) {
        return;
    }
    dxPlan->insertRow(static_cast<int>(*at));
    writeCells(cells);
    dxPlanEdited(dxPlan);
}

void TfraDepthPlan::Delete1Click()
{
    const int focused = dxPlan->currentRow();
    if (focused >= 0) {
        dxPlan->removeRow(focused);
    }
    renumber();
    dxPlanEdited(dxPlan);
}

void TfraDepthPlan::columnGasMixCloseUp(const QString& valueP)
{
    const int row = dxPlan->currentRow();
    if (row < 0) {
        return;
    }
    if (QTableWidgetItem* item = dxPlan->item(row, columnGasMix)) {
        item->setText(valueP);
    }
}

std::optional<int> TfraDepthPlan::dxPlanCustomDrawCell(int columnP, const QString& textP) const
{
    if (columnP != columnGasMix && textP.isEmpty() && dxPlan->isEnabled()) {
        return EMPTY_CELL_COLOR;
    }
    return std::nullopt;
}
