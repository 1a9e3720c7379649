/*
 * Builds the transfer page's controls, connects them to the transfer facade through an adapter,
 * and keeps the gas list and the notice up to date. Control events are relayed to two slots, which
 * pass them to the adapter with the sender and the kind of event. In the other direction, two
 * subscriptions report changes of the rows and of the status line. The order matters: controls
 * come first, then the adapter that binds to them, then the relays and observers, and the
 * destructor takes observers, adapter and controls down in that sequence.
 */
#include "device/ui/TfraTransfer.h"

#include "device/ui/TfraTransferAdapter.h"
#include "root/AppManager.h"
#include "toolkit/CommitEvent.h"
#include "toolkit/EventHandlerMap.h"
#include "toolkit/PropertyAccess.h"
#include "ui/ColorConversion.h"
#include "ui/PanelColor.h"
#include "ui/QtPropertyAccess.h"
#include "ui/TdmAppManager.h"
#include "ui/UiText.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/DecimalSpinBox.h"
#include "ui/widgets/FocusMark.h"
#include "ui/widgets/KeyboardButton.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using Halvex::Adapters::EventHandlerMap;
using Halvex::Adapters::toQColor;
using Halvex::Adapters::ViewAdapterBase;
using Halvex::Diving::ITransferFacade;

namespace {

// Values stored in the "helpContext" property: the page carries HELP_PAGE, while the list, the
// alarm controls and the button carry HELP_TRANSFER.
enum HelpContext
{
    HELP_PAGE = 10,
    HELP_TRANSFER = 1600
};

// Colours are kept as integers and pass through toQColor before their names go into a style sheet.
const int HEADER_COLOR = 16053231; // 0xF4F3EF
const int BUTTON_SHADE = 14342874; // 0xDADADA
const int BUTTON_HOVER = 12937777; // 0xC56A31
const int BUTTON_HEIGHT = 25;
const int SPIN_WIDTH = 56;
const int ROW_PADDING = 4;

// Measures each gas at its column's width, so that a wrapped label gets the lines it needs: the tree
// itself measures a cell without a width, as one line. The other columns are as wide as their texts in
// one line: measured at their own width they would never grow, and break a word into pieces.
class ColumnWidthDelegate : public QStyledItemDelegate
{
public:
    // The view is both parent and measured object: as its child, the delegate is deleted with it,
    // so m_view stays valid as long as the delegate is in use.
    explicit ColumnWidthDelegate(QTreeView& viewP) : QStyledItemDelegate(&viewP), m_view(viewP) {}

    // Only the gas column gets a width imposed. With a section 120 wide and an incoming height of
    // 0, the text is measured in a rectangle of 120 by 1 and may come back two lines tall; a
    // result 30 high then becomes 34 with ROW_PADDING.
    QSize sizeHint(const QStyleOptionViewItem& optionP, const QModelIndex& indexP) const override
    {
        // The option arrives const, so the rectangle is changed in a copy.
        QStyleOptionViewItem option(optionP);
        if (indexP.column() == TfraTransfer::columnGas) {
            // The style wraps only within a valid rectangle: one with a height too.
            option.rect.setSize(
                QSize(m_view.header()->sectionSize(indexP.column()), std::max(1, option.rect.height())));
        }
        // Room above and below the text: the fallback font of Japanese draws taller lines than the
        // text was measured with.
        return QStyledItemDelegate::sizeHint(option, indexP) + QSize(0, ROW_PADDING);
    }

private:
    QTreeView& m_view;
};

// Dereferences dmAppManager without a test, so the application manager must exist before the
// one-argument constructor runs.
ITransferFacade& transferFacade()
{
    return dmAppManager->getAppManager().getTransferFacade();
}

// The parent owns the label. Labels created without a text get theirs later, through the adapter.
QLabel* label(QWidget* parentP, const char* nameP, const QString& textP = QString())
{
    auto* result = new QLabel(textP, parentP);
    result->setObjectName(QString::fromLatin1(nameP));
    return result;
}

} // namespace

TfraTransfer::TfraTransfer(QWidget* ownerP) : TfraTransfer(transferFacade(), ownerP) {}

// The facade is held by reference and must outlive the page, whose destructor still releases
// subscriptions and an adapter tied to it.
TfraTransfer::TfraTransfer(ITransferFacade& facadeP, QWidget* ownerP) : QWidget(ownerP), m_facade(facadeP)
{
    // Must come before the adapter, whose constructor dereferences the controls created here.
    build();
    m_adapter = std::make_unique<TfraTransferAdapter>(*this, m_facade);

    // One handler serves all four alarm controls; the sender tells the adapter which of them
    // changed.
    const auto edited = [this](const void* senderP, int) {
        selectionChanged(static_cast<const QObject*>(senderP));
    };
    Halvex::Adapters::relayEvents(*checkDepthAlarm, EventHandlerMap::EDIT, edited);
    Halvex::Adapters::relayEvents(*checkTimeAlarm, EventHandlerMap::EDIT, edited);
    Halvex::Adapters::relayEvents(*spinDepthAlarm, EventHandlerMap::EDIT, edited);
    Halvex::Adapters::relayEvents(*spinTimeAlarm, EventHandlerMap::EDIT, edited);
    Halvex::Adapters::relayEvents(
        *buttonTransfer, EventHandlerMap::COMMAND,
        [this](const void* senderP, int) { buttonTransferClick(static_cast<const QObject*>(senderP)); });

    // The rows model is reached through the adapter, so this subscription can only be made once
    // the adapter exists.
    m_rowsObserver.emplace(m_adapter->getTransferDataModel(), *this, &TfraTransfer::rowsChanged);
    m_statusLineObserver.emplace(m_facade.getStatusLine(), *this, &TfraTransfer::statusLineChanged);
    // The observers report later changes; these two calls show the state the facade already has.
    // The event passed to statusLineChanged only satisfies its signature, as the handler reads the
    // facade itself.
    updateList();
    statusLineChanged({&m_facade.getStatusLine()});
}

// The observers and the adapter go before the controls they touch.
TfraTransfer::~TfraTransfer()
{
    m_statusLineObserver.reset();
    m_rowsObserver.reset();
    // From here on m_adapter.get() is null, so an edit reported by a dying control reaches no
    // handler.
    m_adapter.reset();
    // The fields go while the page is still whole: a field that has the focus reports its edit as it
    // loses it, and that report must find a page, not a half-destroyed widget, and reach nothing.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// Each control gets a Qt parent, which owns it; the page's public pointers only refer to them.
// Texts and values that depend on the facade stay unset here until the adapter binds them.
void TfraTransfer::build()
{
    setObjectName(QStringLiteral("fraTransfer"));
    setProperty("helpContext", HELP_PAGE);
    setPanelColor(*this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    // The connected face lies over the other one and hides it while it is shown.
    panelNotConnected = new QWidget(this);
    panelNotConnected->setObjectName(QStringLiteral("panelNotConnected"));
    setPanelColor(*panelNotConnected);
    outer->addWidget(panelNotConnected);
    auto* faces = new QGridLayout(panelNotConnected);
    faces->setContentsMargins(0, 0, 0, 0);

    auto* waiting = new QWidget(panelNotConnected);
    auto* waitingLayout = new QVBoxLayout(waiting);
    waitingLayout->setContentsMargins(8, 8, 8, 8);
    labelConnect = label(waiting, "labelConnect", uiText(TextId::CONNECT));
    Halvex::Adapters::PropertyAccess<QLabel, Halvex::Adapters::BoldProperty>::set(*labelConnect, true);
    labelStatus = label(waiting, "labelStatus");
    for (QLabel* line : {labelConnect, labelStatus}) {
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
    }
    // Equal stretches above and below keep the two lines in the vertical middle of the face.
    waitingLayout->addStretch(1);
    waitingLayout->addWidget(labelConnect);
    waitingLayout->addWidget(labelStatus);
    waitingLayout->addStretch(1);
    faces->addWidget(waiting, 0, 0);

    panelConnected = new QWidget(panelNotConnected);
    panelConnected->setObjectName(QStringLiteral("panelConnected"));
    setPanelColor(*panelConnected);
    // Same grid cell as the waiting face, so the two overlap instead of sharing the space. The
    // adapter shows or hides only this panel; the waiting face is never hidden itself.
    faces->addWidget(panelConnected, 0, 0);
    panelConnected->raise();

    auto* layout = new QVBoxLayout(panelConnected);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    labelDataToTrasfer = label(panelConnected, "labelDataToTrasfer", uiText(TextId::DATA_TO_TRANSFER));
    layout->addWidget(labelDataToTrasfer);

    dxTransfer = new QTreeWidget(panelConnected);
    dxTransfer->setObjectName(QStringLiteral("dxTransfer"));
    dxTransfer->setProperty("helpContext", HELP_TRANSFER);
    // The count and the order of the header labels must match the Column enum, which updateList
    // uses to fill the cells.
    dxTransfer->setColumnCount(3);
    dxTransfer->setHeaderLabels(
        {uiText(TextId::TRANSFER_GAS), uiText(TextId::TRANSFER_PO2), uiText(TextId::TRANSFER_STATE)});
    dxTransfer->setRootIsDecorated(false);
    // A long gas label goes onto a second line rather than being cut; rows are measured again whenever
    // a column's width changes.
    dxTransfer->setWordWrap(true);
    // setItemDelegate does not take ownership; the delegate is freed because its constructor makes
    // it a child of the tree.
    dxTransfer->setItemDelegate(new ColumnWidthDelegate(*dxTransfer));
    // The tree itself is captured, not the page: the header still resizes while the page is torn down.
    connect(dxTransfer->header(), &QHeaderView::sectionResized, dxTransfer,
            [tree = dxTransfer] { tree->doItemsLayout(); });
    dxTransfer->setSelectionBehavior(QAbstractItemView::SelectRows);
    dxTransfer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FocusMark::attach(*dxTransfer);
    dxTransfer->setFrameShape(QFrame::StyledPanel);
    // Without this the state column would take the spare width, which is meant for the gas column
    // so that its labels wrap as late as possible.
    dxTransfer->header()->setStretchLastSection(false);
    dxTransfer->header()->setSectionResizeMode(columnGas, QHeaderView::Stretch);
    dxTransfer->header()->setSectionResizeMode(columnPO2, QHeaderView::ResizeToContents);
    dxTransfer->header()->setSectionResizeMode(columnState, QHeaderView::ResizeToContents);
    dxTransfer->header()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; border: none; border-right: 1px solid silver;"
                       " border-bottom: 1px solid silver; padding: 1px 3px; }")
            .arg(toQColor(HEADER_COLOR).name()));
    // The list has the only stretch factor in this layout, so extra height goes to it.
    layout->addWidget(dxTransfer, 1);

    labelNotice = label(panelConnected, "labelNotice");
    labelNotice->setWordWrap(true);
    // Starts hidden; statusLineChanged decides from then on.
    labelNotice->setHidden(true);
    layout->addWidget(labelNotice);

    auto* alarms = new QGridLayout();
    alarms->setHorizontalSpacing(4);
    alarms->setContentsMargins(4, 0, 0, 0);
    checkDepthAlarm = new QCheckBox(uiText(TextId::DEPTH_ALARM_LABEL), panelConnected);
    checkDepthAlarm->setObjectName(QStringLiteral("checkDepthAlarm"));
    spinDepthAlarm = new DecimalSpinBox(panelConnected);
    spinDepthAlarm->setObjectName(QStringLiteral("spinDepthAlarm"));
    labelDepthUnit = label(panelConnected, "labelDepthUnit");
    checkTimeAlarm = new QCheckBox(uiText(TextId::TIME_ALARM_LABEL), panelConnected);
    checkTimeAlarm->setObjectName(QStringLiteral("checkTimeAlarm"));
    spinTimeAlarm = new DecimalSpinBox(panelConnected);
    spinTimeAlarm->setObjectName(QStringLiteral("spinTimeAlarm"));
    labelMin = label(panelConnected, "labelMin", uiText(TextId::MIN));
    int row = 0;
    // Each tuple is one grid row: depth alarm in row 0, time alarm in row 1, with switch, value
    // and unit in columns 0 to 2.
    for (auto [check, spin, unit] : {std::tuple{checkDepthAlarm, spinDepthAlarm, labelDepthUnit},
                                     std::tuple{checkTimeAlarm, spinTimeAlarm, labelMin}}) {
        check->setProperty("helpContext", HELP_TRANSFER);
        spin->setProperty("helpContext", HELP_TRANSFER);
        spin->setFixedWidth(SPIN_WIDTH);
        spin->setAlignment(Qt::AlignRight);
        alarms->addWidget(check, row, 0);
        alarms->addWidget(spin, row, 1);
        alarms->addWidget(unit, row, 2);
        ++row;
    }
    // Column 3 is empty and absorbs the spare width, keeping the alarm controls together at the
    // left.
    alarms->setColumnStretch(3, 1);
    layout->addLayout(alarms);

    auto* modes = new QGridLayout();
    modes->setContentsMargins(18, 6, 0, 2);
    modes->setHorizontalSpacing(12);
    labelPersonalMode = label(panelConnected, "labelPersonalMode", uiText(TextId::TRANSFER_PERSONAL_MODE));
    labelPersonalModeVal = label(panelConnected, "labelPersonalModeVal");
    labelAltitudeMode = label(panelConnected, "labelAltitudeMode", uiText(TextId::TRANSFER_ALTITUDE_MODE));
    labelAltitudeModeVal = label(panelConnected, "labelAltitudeModeVal");
    modes->addWidget(labelPersonalMode, 0, 0);
    modes->addWidget(labelPersonalModeVal, 0, 1);
    modes->addWidget(labelAltitudeMode, 1, 0);
    modes->addWidget(labelAltitudeModeVal, 1, 1);
    modes->setColumnStretch(2, 1);
    layout->addLayout(modes);

    // Created without a caption, since the adapter supplies it from the facade's status text.
    buttonTransfer = new QPushButton(panelConnected);
    buttonTransfer->setObjectName(QStringLiteral("buttonTransfer"));
    buttonTransfer->setProperty("helpContext", HELP_TRANSFER);
    buttonTransfer->setFixedHeight(BUTTON_HEIGHT);
    buttonTransfer->setCursor(Qt::PointingHandCursor);
    // BUTTON_SHADE replaces both uses of %1, the lower end of the gradient and the pressed
    // background; BUTTON_HOVER replaces %2.
    buttonTransfer->setStyleSheet(
        QStringLiteral("QPushButton { font-weight: bold; border: 1px solid silver; border-radius: 6px;"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 %1); }"
                       " QPushButton:hover { border-color: %2; }"
                       " QPushButton:pressed { background: %1; }")
            .arg(toQColor(BUTTON_SHADE).name(), toQColor(BUTTON_HOVER).name()));
    keyboardButton(*buttonTransfer);
    layout->addWidget(buttonTransfer);
}

// The commit must precede the command: the switches hold their state until a commit of scope 0, so
// a transfer started first would run with the previous alarm settings.
void TfraTransfer::buttonTransferClick(const QObject* senderP)
{
    const void* failedControl = nullptr;
    Halvex::Adapters::CommitEvent(Halvex::Adapters::CommitData{true, 0, &failedControl});
    ViewAdapterBase::handleEvent(m_adapter.get(), senderP, EventHandlerMap::COMMAND);
}

// Events of controls that change while the page is built find no adapter yet and are dropped.
void TfraTransfer::selectionChanged(const QObject* senderP)
{
    // The adapter finds the handler by sender and event kind. A spin box and a switch take the
    // same path, but a switch's new state waits for the button's commit.
    ViewAdapterBase::handleEvent(m_adapter.get(), senderP, EventHandlerMap::EDIT);
}

// The event's content is not used; the whole list is read again from the model.
void TfraTransfer::rowsChanged(RowsEvent)
{
    updateList();
}

void TfraTransfer::statusLineChanged(TextEvent)
{
    // Only visibility is set here. The text of labelNotice comes from the adapter, which binds it
    // to the same status line.
    labelNotice->setHidden(Halvex::ModelToolkit::ITextModel::getString(m_facade.getStatusLine()).empty());
}

// Rebuilds the list from nothing, so a selected row does not stay selected after a change. No rows
// leave an empty list.
void TfraTransfer::updateList()
{
    dxTransfer->clear();
    // getTransferData returns a copy, which lives until the loop ends.
    for (const ITransferFacade::TransferData& row : m_adapter->getTransferData()) {
        // Passing the tree as parent appends the item and gives the tree ownership, so clear()
        // deletes it next time.
        auto* item = new QTreeWidgetItem(dxTransfer);
        item->setText(columnGas, QString::fromStdString(row.gas));
        // Stored as a value, not as text; the delegate formats it for display.
        item->setData(columnPO2, Qt::DisplayRole, row.pO2);
        item->setText(columnState, QString::fromStdString(row.state));
    }
}
