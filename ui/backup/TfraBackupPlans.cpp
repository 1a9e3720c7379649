/*
 * Shows the facade's backup plans as check boxes and writes the user's ticks back. A change of the
 * facade's list arrives in notify, which refills the items; a tick arrives in clbBackupClickCheck,
 * which reads all items and sets them as the new list. m_updatingGrid keeps the two directions
 * apart, so that a refill is not taken for a tick.
 */
#include "ui/backup/TfraBackupPlans.h"

#include "root/AppManager.h"
#include "ui/FrameHost.h"
#include "ui/PanelColor.h"
#include "ui/TdmAppManager.h"
#include "ui/UiText.h"
#include "ui/widgets/FocusMark.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <stdexcept>
#include <vector>

using Halvex::Diving::IBackupPlanFacade;

namespace {

const int HELP_CONTEXT = 600;
const int LIST_WIDTH = 439;
const int LIST_HEIGHT = 120;

IBackupPlanFacade& backupPlanFacade()
{
    if (!dmAppManager) {
        throw std::logic_error("The backup plans page needs the application manager");
    }
    return dmAppManager->getAppManager().getBackupPlanFacade();
}

} // namespace

TfraBackupPlans::TfraBackupPlans(QWidget* ownerP)
    : QWidget(ownerP), m_facade(backupPlanFacade()),
      m_listSubscription(m_facade.getBackupPlans(), *this, &TfraBackupPlans::notify)
{
    setObjectName(QStringLiteral("fraBackupPlans"));
    panelContens = hostFrame(this, new QWidget(this));
    setPanelColor(*panelContens);

    auto* layout = new QVBoxLayout(panelContens);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    labelHeader = new QLabel(uiText(TextId::SELECT_LOST_GAS), panelContens);
    labelHeader->setObjectName(QStringLiteral("labelHeader"));
    layout->addWidget(labelHeader);
    layout->addSpacing(2);
    panelStreck = new QFrame(panelContens);
    panelStreck->setFixedHeight(1);
    panelStreck->setMaximumWidth(LIST_WIDTH);
    panelStreck->setStyleSheet(QStringLiteral("background: silver;"));
    layout->addWidget(panelStreck);
    layout->addSpacing(6);
    panelCheck = new QWidget(panelContens);
    panelCheck->setMaximumWidth(LIST_WIDTH);
    panelCheck->setFixedHeight(LIST_HEIGHT);
    setPanelColor(*panelCheck);
    layout->addWidget(panelCheck);
    layout->addStretch(1);

    clbBackup = new QListWidget(panelCheck);
    clbBackup->setObjectName(QStringLiteral("clbBackup"));
    clbBackup->setFrameShape(QFrame::NoFrame);
    clbBackup->setSelectionMode(QAbstractItemView::NoSelection);
    clbBackup->setFocusPolicy(Qt::StrongFocus);
    FocusMark::attach(*clbBackup);
    clbBackup->setProperty("helpContext", HELP_CONTEXT);
    // The list paints its background in the Base colour, so it takes the panel's Window colour to
    // blend in.
    QPalette palette = clbBackup->palette();
    palette.setColor(QPalette::Base, panelContens->palette().color(QPalette::Window));
    clbBackup->setPalette(palette);
    hostFrame(panelCheck, clbBackup);
    connect(clbBackup, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* itemP) { clbBackupClickCheck(itemP); });

    // The subscription reports changes; this call makes the first fill, and it has to wait until
    // clbBackup exists.
    notify(ListEvent{&m_facade.getBackupPlans()});
}

// The items are refilled in place: a tick's own item is never deleted while its change is reported.
void TfraBackupPlans::notify(ListEvent)
{
    const IBackupPlanFacade::BackupPlans plans = m_facade.getBackupPlans().getValue();
    // Setting an item's text, data or check state raises itemChanged. Without the flag a
    // half-filled list would go back to the facade.
    m_updatingGrid = true;
    while (clbBackup->count() > static_cast<int>(plans->size())) {
        // takeItem gives up the list's ownership, hence the delete. With three items and two
        // plans, the item at index 2 goes and the first two are reused.
        delete clbBackup->takeItem(clbBackup->count() - 1);
    }
    for (std::size_t i = 0; i < plans->size(); ++i) {
        const IBackupPlanFacade::BackupPlanData& plan = (*plans)[i];
        // An item constructed with the list as its parent is appended to it at once, so it lands
        // at index i.
        QListWidgetItem* item = static_cast<int>(i) < clbBackup->count()
                                    ? clbBackup->item(static_cast<int>(i))
                                    : new QListWidgetItem(clbBackup);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setText(QString::fromStdString(plan.name));
        // The mixture is not shown; it is kept with the item so that a tick can send it back.
        item->setData(Qt::UserRole, plan.mixture);
        item->setCheckState(plan.lost ? Qt::Checked : Qt::Unchecked);
    }
    m_updatingGrid = false;
}

void TfraBackupPlans::clbBackupClickCheck(QListWidgetItem*)
{
    if (m_updatingGrid) {
        return;
    }
    // The facade takes the list as a whole, so every box is read, whichever one changed. Name and
    // mixture return as notify stored them; only the lost mark comes from the user.
    std::vector<IBackupPlanFacade::BackupPlanData> plans;
    for (int i = 0; i < clbBackup->count(); ++i) {
        const QListWidgetItem* item = clbBackup->item(i);
        plans.push_back({item->checkState() == Qt::Checked, item->text().toStdString(),
                         item->data(Qt::UserRole).toUInt()});
    }
    m_facade.getBackupPlans().setValue(Halvex::SwToolkit::makeSharedVector(std::move(plans)));
}
