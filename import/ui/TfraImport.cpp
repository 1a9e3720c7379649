/*
 * Builds the import page and keeps its tree, buttons and status line in step with the import
 * facade. A change of the current row goes through dxDivesChangeNode to the adapter's selection,
 * and a button click through buttonClick to the handler registered there. In the other direction,
 * two subscriptions bring changes of the import name and the logbook state, which move the focus
 * or set the status line. The controls must exist before the adapter that binds them, and the
 * adapter before the tree is filled.
 */
#include "import/ui/TfraImport.h"

#include "import/ui/TfraImportAdapter.h"
#include "root/AppManager.h"
#include "toolkit/EventHandlerMap.h"
#include "ui/ColorConversion.h"
#include "ui/PanelColor.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/UiText.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FocusMark.h"
#include "ui/widgets/KeyboardButton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using Halvex::Adapters::EventHandlerMap;
using Halvex::Adapters::toQColor;
using Halvex::Adapters::ViewAdapterBase;
using Halvex::Diving::IDiveImporter;
using Halvex::Diving::IImportDiveFacade;

namespace {

enum HelpContext
{
    HELP_DIVES = 300,
    HELP_CLEAR = 310,
    HELP_VIEW = 320
};

const int BUTTON_HOVER = 15461355; // 0xEBEBEB
const int BUTTON_WIDTH = 110;
const int BUTTON_HEIGHT = 25;

// The page's buttons: rounded, white to light grey, a silver edge, bold text, the hand over them.
void styleButton(QPushButton& buttonP, int helpContextP)
{
    buttonP.setFixedSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    buttonP.setCursor(Qt::PointingHandCursor);
    buttonP.setProperty("helpContext", helpContextP);
    // QColor::name() gives the "#rrggbb" form that the style sheet takes in place of %1.
    const QString hover = toQColor(BUTTON_HOVER).name();
    buttonP.setStyleSheet(
        QStringLiteral("QPushButton { font-weight: bold; border: 1px solid silver; border-radius: 6px;"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 #dcdcdc); }"
                       " QPushButton:hover, QPushButton:pressed { background: %1; }"
                       " QPushButton:disabled { color: gray; }")
            .arg(hover));
    keyboardButton(buttonP);
}

} // namespace

TfraImport::TfraImport(QWidget* ownerP)
    : QWidget(ownerP), m_facade(dmAppManager->getAppManager().getImportDiveFacade())
{
    setObjectName(QStringLiteral("fraImport"));
    setPanelColor(*this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    panelContainer = new QWidget(this);
    panelContainer->setObjectName(QStringLiteral("panelContainer"));
    outer->addWidget(panelContainer);

    auto* layout = new QVBoxLayout(panelContainer);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(6);

    dxDives = new QTreeWidget(panelContainer);
    dxDives->setObjectName(QStringLiteral("dxDives"));
    FocusMark::attach(*dxDives);
    dxDives->setColumnCount(2);
    dxDives->setHeaderHidden(true);
    // The column stays in the tree although hidden, because its user role holds the id that
    // diveId() reads.
    dxDives->setColumnHidden(dxColumnId, true);
    dxDives->setSelectionBehavior(QAbstractItemView::SelectRows);
    dxDives->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dxDives->setFrameShape(QFrame::StyledPanel);
    dxDives->setProperty("helpContext", HELP_DIVES);
    layout->addWidget(dxDives, 1);

    labelLogbookState = new QLabel(panelContainer);
    labelLogbookState->setObjectName(QStringLiteral("labelLogbookState"));
    labelLogbookState->setWordWrap(true);
    labelLogbookState->setVisible(false);
    layout->addWidget(labelLogbookState);

    auto* buttons = new QHBoxLayout();
    buttonRemoveDive = new QPushButton(uiText(TextId::CLEAR_DIVE), panelContainer);
    buttonRemoveDive->setObjectName(QStringLiteral("buttonRemoveDive"));
    styleButton(*buttonRemoveDive, HELP_CLEAR);
    buttonAddDive = new QPushButton(uiText(TextId::VIEW_DIVE), panelContainer);
    buttonAddDive->setObjectName(QStringLiteral("buttonAddDive"));
    styleButton(*buttonAddDive, HELP_VIEW);
    buttons->addWidget(buttonRemoveDive);
    // The stretch takes the spare width, which keeps one button at the left edge and the other at
    // the right.
    buttons->addStretch(1);
    buttons->addWidget(buttonAddDive);
    layout->addLayout(buttons);

    // Needs both buttons, since its constructor binds their enabled states and registers their
    // click handlers.
    m_adapter = std::make_unique<TfraImportAdapter>(*this, m_facade);
    const auto dispatch = [this](const void* senderP, int) {
        buttonClick(static_cast<const QObject*>(senderP));
    };
    Halvex::Adapters::relayEvents(*buttonAddDive, EventHandlerMap::COMMAND, dispatch);
    Halvex::Adapters::relayEvents(*buttonRemoveDive, EventHandlerMap::COMMAND, dispatch);
    // A double click reaches the page's click handler, which has nothing bound to the tree.
    connect(dxDives, &QTreeWidget::itemDoubleClicked, this, [this] { buttonClick(dxDives); });
    connect(dxDives, &QTreeWidget::currentItemChanged, this, &TfraImport::dxDivesChangeNode);

    // Subscribed once the adapter exists: importNameChanged moves the current row, and that calls
    // dxDivesChangeNode, which uses m_adapter.
    m_importNameObserver.emplace(m_facade.getImportName(), *this, &TfraImport::importNameChanged);
    m_logbookStateObserver.emplace(m_facade.getLogbookState(), *this, &TfraImport::logbookStateChanged);
    refresh();
}

// The observers go before the adapter and the controls they touch.
TfraImport::~TfraImport()
{
    m_logbookStateObserver.reset();
    m_importNameObserver.reset();
    m_adapter.reset();
}

// Users are the top-level rows and have no parent, so a user row and a missing row both give no
// id. For a dive row the number comes from the user role, where refresh() stored it, and not from
// the column's text.
std::optional<std::uint32_t> TfraImport::diveId(const QTreeWidgetItem* itemP)
{
    if (itemP == nullptr || itemP->parent() == nullptr) {
        return std::nullopt;
    }
    return itemP->data(dxColumnId, Qt::UserRole).value<std::uint32_t>();
}

void TfraImport::refresh()
{
    // getUsers() makes the facade read the logbook before it returns the list, so the rows below
    // show the present state.
    const IImportDiveFacade::Users users = m_adapter->getUsers();
    // The focus follows the dive, not the row: a dive logged meanwhile must not move it to another.
    const std::optional<std::uint32_t> focusedDive = diveId(dxDives->currentItem());

    // Deletes the rows, so the focused id had to be taken before. The current row goes too, which
    // reports -1 as the selection until a dive is focused again.
    dxDives->clear();
    QTreeWidgetItem* focus = nullptr;
    for (const IDiveImporter::User& user : users) {
        auto* userItem = new QTreeWidgetItem(dxDives);
        userItem->setText(dxColumnName, QString::fromStdString(user.m_name));
        // The user role has two meanings by column: the image number in the name column, which
        // applyImages() reads, and the dive's id in the id column.
        userItem->setData(dxColumnName, Qt::UserRole, USER_IMAGE);
        for (const IDiveImporter::LogHeader& log : user.m_logs) {
            auto* diveItem = new QTreeWidgetItem(userItem);
            diveItem->setText(dxColumnName, QString::fromStdString(log.m_name));
            diveItem->setText(dxColumnId, QString::number(log.m_id));
            diveItem->setData(dxColumnId, Qt::UserRole, QVariant::fromValue(log.m_id));
            diveItem->setData(dxColumnName, Qt::UserRole, DIVE_IMAGE);
            // An empty focusedDive equals no id, so nothing is focused when a user row or no row
            // was current. If dive 104 comes in above a focused 101, the 101 row is found one
            // place lower.
            if (focus == nullptr && focusedDive == log.m_id) {
                focus = diveItem;
            }
        }
        userItem->setExpanded(true);
    }
    // Making the row current also sends its id to the adapter through dxDivesChangeNode. Without a
    // match the selection stays at -1.
    if (focus != nullptr) {
        dxDives->setCurrentItem(focus);
    }
    // The new rows carry only image numbers so far; their icons are set here.
    applyImages();
    // Called directly, so that the line is right even if this reading raised no change event. The
    // handler asks the facade for the state and does not use the event.
    logbookStateChanged({&m_facade.getLogbookState()});
}

void TfraImport::dxDivesChangeNode()
{
    const std::optional<std::uint32_t> id = diveId(dxDives->currentItem());
    // -1 stands for no dive: the row of dive 101 sends 101, a user row or an empty tree sends -1.
    m_adapter->setSelection(id ? static_cast<int>(*id) : -1);
}

void TfraImport::buttonClick(const QObject* senderP)
{
    // The sender is the key to the handler, so it must be the same button object that the adapter
    // registered.
    ViewAdapterBase::handleEvent(m_adapter.get(), senderP, EventHandlerMap::COMMAND);
}

// The first user row takes the focus, then the imported dive's row when the tree holds it; a focused
// dive of that name keeps the focus, so that of two dives with one name the imported one stays chosen.
void TfraImport::importNameChanged(StringEvent)
{
    const QString name = QString::fromStdString(m_facade.getImportName().getValue());
    QTreeWidgetItem* current = dxDives->currentItem();
    // The id check keeps a user row that happens to bear the dive's name from counting as the
    // dive. With dives 101 and 105 both named "Wreck" and 105 focused, the search below would move
    // the focus to 101.
    if (diveId(current) && current->text(dxColumnName) == name) {
        return;
    }
    for (int i = 0; i < dxDives->topLevelItemCount(); ++i) {
        QTreeWidgetItem* user = dxDives->topLevelItem(i);
        // Done before the children are searched, so the focus rests on the first user when no dive
        // has the name. With no users in the tree the focus is left alone.
        if (i == 0) {
            dxDives->setCurrentItem(user);
        }
        for (int k = 0; k < user->childCount(); ++k) {
            if (user->child(k)->text(dxColumnName) == name) {
                dxDives->setCurrentItem(user->child(k));
                return;
            }
        }
    }
}

void TfraImport::logbookStateChanged(IntEvent)
{
    switch (m_facade.getLogbookState().getValue()) {
    case IImportDiveFacade::LOGBOOK_UNREADABLE:
        labelLogbookState->setText(uiText(TextId::LOGBOOK_UNREADABLE));
        break;
    case IImportDiveFacade::USER_NOT_FOUND:
        labelLogbookState->setText(uiText(TextId::USER_NOT_FOUND));
        break;
    case IImportDiveFacade::NO_LOGBOOK_FOUND:
        labelLogbookState->setText(uiText(TextId::NO_LOGBOOK));
        break;
    // Any other state has nothing to report; the empty text then hides the label below.
    default:
        labelLogbookState->clear();
        break;
    }
    // A hidden label takes no room in the layout, so the tree gets its height.
    labelLogbookState->setVisible(!labelLogbookState->text().isEmpty());
}

void TfraImport::showEvent(QShowEvent* eventP)
{
    QWidget::showEvent(eventP);
    // Rows built while dmResources was still null have no icons yet; showing the page gives them
    // theirs.
    applyImages();
}

// The images exist from the resources' creation on, after the window and its pages were built.
void TfraImport::applyImages()
{
    if (dmResources == nullptr) {
        return;
    }
    dxDives->setIconSize(dmResources->imageListImport.size());
    // The iterator visits users and dives alike, and the number stored in each row picks its
    // image: 0 for a user, 2 for a dive.
    for (QTreeWidgetItemIterator it(dxDives); *it; ++it) {
        const int image = (*it)->data(dxColumnName, Qt::UserRole).toInt();
        (*it)->setIcon(dxColumnName, dmResources->imageListImport.icon(image));
    }
}
