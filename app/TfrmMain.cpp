#include "app/TfrmMain.h"

#include "app/DesktopHelpViewer.h"
#include "app/FileDialogLayout.h"
#include "app/KeyboardMenuBar.h"
#include "app/TfraContainerDisplay.h"
#include "app/TfraMenuItem.h"
#include "core/settings/IFathomixSettings.h"
#include "device/IDiveComputer.h"
#include "device/ui/TfraTransfer.h"
#include "facades/IChartFacade.h"
#include "facades/IFileSaveFacade.h"
#include "facades/INextDiveFacade.h"
#include "facades/IUndoFacade.h"
#include "gasblending/ui/TfraGasMix.h"
#include "import/ui/TfraImport.h"
#include "os/FunctorMgr.h"
#include "root/AppManager.h"
#include "toolkit/TMemberFunctor.h"
#include "ui/FrameHost.h"
#include "ui/FunctorEvent.h"
#include "ui/HelpKey.h"
#include "ui/PanelColor.h"
#include "ui/TdmAppManager.h"
#include "ui/TdmResources.h"
#include "ui/TfraFathomixBase.h"
#include "ui/UiText.h"
#include "ui/backup/TfraBackupPlans.h"
#include "ui/chart/TfraChart.h"
#include "ui/configuration/TfrmConfiguration.h"
#include "ui/depthplan/TfraDepthPlan.h"
#include "ui/gases/TfraGasPlan.h"
#include "ui/panels/TfraDisplay.h"
#include "ui/panels/TfraDiveProperties.h"
#include "ui/panels/TfraTissue.h"
#include "ui/profile/TfraDiveProfile.h"
#include "ui/profile/TqrSlatePrintout.h"
#include "ui/series/TfraContainerTab.h"
#include "ui/series/TfraNextDive.h"
#include "ui/widgets/TabThroughTable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>

using Halvex::Diving::Popup;
using Halvex::Diving::PopupEvent;

TfrmMain* frmMain = nullptr;

const QString TfrmMain::captionPrefix = QStringLiteral("Halvex Fathomix ");

namespace {

// The window's texts.
const int DESIGN_WIDTH = 798;
const int DESIGN_HEIGHT = 540;
const int LEFT_COLUMN_WIDTH = 240;
const int RIGHT_COLUMN_WIDTH = 190;
const int CHART_HEIGHT = 373;
// What a splitter's other side asks for: everything the window has left.
const int REST = 100000;

QWidget* panel(QWidget* parentP, const char* nameP)
{
    auto* widget = new QWidget(parentP);
    widget->setObjectName(QString::fromLatin1(nameP));
    setPanelColor(*widget);
    return widget;
}

QVBoxLayout* column(QWidget* widgetP)
{
    auto* layout = new QVBoxLayout(widgetP);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QSplitter* splitter(Qt::Orientation orientationP, int handleWidthP, const char* nameP)
{
    auto* result = new QSplitter(orientationP);
    result->setObjectName(QString::fromLatin1(nameP));
    result->setHandleWidth(handleWidthP);
    result->setChildrenCollapsible(false);
    result->setOpaqueResize(false);
    return result;
}

QToolBar* toolBar(QWidget* hostP, const char* nameP)
{
    auto* bar = new QToolBar(hostP);
    bar->setObjectName(QString::fromLatin1(nameP));
    bar->setIconSize(QSize(24, 24));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setStyleSheet(QStringLiteral("QToolBar { border: none; background: transparent; spacing: 0px; }"
                                      "QToolButton { min-width: 27px; min-height: 26px; }"));
    column(hostP)->addWidget(bar);
    return bar;
}

// "Description (*.ext)|*.ext", pairs of a description and a pattern, as the name filters of a file
// dialog; a description without its pattern in parentheses gets it.
QStringList toNameFilters(const std::string& filterP)
{
    const QStringList parts = QString::fromStdString(filterP).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString pattern = QStringLiteral("(%1)").arg(parts[i + 1]);
        filters << (parts[i].contains(pattern) ? parts[i] : parts[i] + QLatin1Char(' ') + pattern);
    }
    return filters;
}

QAction* command(QObject* ownerP, int textP, const char* nameP)
{
    auto* action = new QAction(uiText(textP), ownerP);
    action->setObjectName(QString::fromLatin1(nameP));
    return action;
}

} // namespace

TfrmMain::TfrmMain(QWidget* ownerP)
    : QMainWindow(ownerP), m_versionInfo(QCoreApplication::applicationFilePath().toStdString()),
      m_helpViewer(std::make_unique<DesktopHelpViewer>()),
      m_helpFolder(QCoreApplication::applicationDirPath())
{
    frmMain = this;
    setHelpAnswers({[this] { ContentsClick(); },
                    [this](int contextP) {
                        bool callHelp = false;
                        FormHelp(HELP_CONTEXT, contextP, callHelp);
                    }});
    setObjectName(QStringLiteral("frmMain"));
    buildLayout();
    buildCommands();

    // From here on, functors posted from any thread run on this window's thread.
    Halvex::Os::FunctorMgr::instance().setReceiver(*this);
    // The device's worker posts from its first search on, so it starts once the window receives.
    appManager().getDevice().start();
    m_popupObserver.emplace(PopupEvent::getPublisher(), *this, &TfrmMain::onPopup);
    attachDocumentCommands();
    restorePlacement();

    // The pages, each on its tab sheet. Pages fetch their facades through dmAppManager->getAppManager().
    // The import page is kept in fraImport: its refresh() runs each time its navigation item is clicked.
    fraImport = hostFrame(tabImport, new TfraImport(this));
    hostFrame(tabDepthPlan, new TfraDepthPlan(this));
    hostFrame(tabBackupPlans, new TfraBackupPlans(this));
    hostFrame(tabGasPlan, new TfraGasPlan(this));
    hostFrame(tabGasMixing, new TfraGasMix(this));
    hostFrame(tabNextDive, new TfraNextDive(this, &appManager().getNextDiveFacade()));
    hostFrame(tabTransfer, new TfraTransfer(this));

    fraMenuImport->setup(pageControlMenu, tabImport);
    fraMenuDepthPlan->setup(pageControlMenu, tabDepthPlan);
    fraMenuGasPlan->setup(pageControlMenu, tabGasPlan);
    fraMenuBackup->setup(pageControlMenu, tabBackupPlans);
    fraMenuGasMix->setup(pageControlMenu, tabGasMixing);
    fraMenuTransfer->setup(pageControlMenu, tabTransfer);
    fraMenuNextDive->setup(pageControlMenu, tabNextDive);
    fraMenuDepthPlan->select(false);

    // The frames of the right column and the centre, in this order, each given its facade by the window.
    hostFrame(fraContainerDisplay->panelContens, new TfraDisplay(this, &appManager().getDisplayFacade()));
    hostFrame(fraContainerTissue->panelContens, new TfraTissue(this, &appManager().getTissueFacade()));
    hostFrame(fraContainerDiveProperties->panelContens, new TfraDiveProperties(this));
    hostFrame(panelProfileGrid, new TfraDiveProfile(this, appManager().getDiveProfileFacade()));
    hostFrame(panelChartTabs, new TfraContainerTab(this, &appManager().getNextDiveFacade()));
    hostFrame(panelChart, new TfraChart(this, appManager().getChartFacade()));
    orderTabStops();

    updateCaption();
}

TfrmMain::~TfrmMain()
{
    Halvex::Os::FunctorMgr::instance().unregisterReceiver(*this);
    // Deleting the waiting events deletes the functors they own, unrun.
    QCoreApplication::removePostedEvents(this, FunctorEvent::TYPE);
    if (frmMain == this) {
        frmMain = nullptr;
        setHelpAnswers({});
    }
}

Halvex::Diving::AppManager& TfrmMain::appManager()
{
    if (!dmAppManager) {
        throw std::logic_error("The main window needs the application manager");
    }
    return dmAppManager->getAppManager();
}

void TfrmMain::buildLayout()
{
    setMinimumSize(300, 200);
    setPanelColor(*this);

    splitterLeft = splitter(Qt::Horizontal, 1, "splitterLeft");
    setCentralWidget(splitterLeft);

    panelMenuContainer = panel(splitterLeft, "panelMenuContainer");
    panelMenuContainer->setMinimumWidth(LEFT_COLUMN_WIDTH);
    QVBoxLayout* left = column(panelMenuContainer);
    panelToolbarLeft = panel(panelMenuContainer, "panelToolbarLeft");
    panelToolbarLeft->setFixedHeight(30);
    toobarMain = toolBar(panelToolbarLeft, "toobarMain");
    left->addWidget(panelToolbarLeft);
    panelMenu = panel(panelMenuContainer, "panelMenu");
    panelMenu->setFixedHeight(210);
    QVBoxLayout* items = column(panelMenu);
    const std::pair<TfraMenuItem**, int> menuItems[] = {
        {&fraMenuImport, TextId::MENU_IMPORT_LAST_DIVE}, {&fraMenuDepthPlan, TextId::MENU_DEPTH_PLAN},
        {&fraMenuGasPlan, TextId::MENU_GAS_PLAN},        {&fraMenuBackup, TextId::MENU_BACKUP_PLANS},
        {&fraMenuGasMix, TextId::MENU_GAS_MIXING},       {&fraMenuTransfer, TextId::MENU_TRANSFER},
        {&fraMenuNextDive, TextId::MENU_DIVE_SERIES}};
    for (const auto& [item, caption] : menuItems) {
        *item = new TfraMenuItem(panelMenu);
        (*item)->labelMenu->setText(uiText(caption));
        items->addWidget(*item);
    }
    fraMenuImport->setObjectName(QStringLiteral("fraMenuImport"));
    fraMenuDepthPlan->setObjectName(QStringLiteral("fraMenuDepthPlan"));
    fraMenuGasPlan->setObjectName(QStringLiteral("fraMenuGasPlan"));
    fraMenuBackup->setObjectName(QStringLiteral("fraMenuBackup"));
    fraMenuGasMix->setObjectName(QStringLiteral("fraMenuGasMix"));
    fraMenuTransfer->setObjectName(QStringLiteral("fraMenuTransfer"));
    fraMenuNextDive->setObjectName(QStringLiteral("fraMenuNextDive"));
    connect(fraMenuImport, &TfraMenuItem::clicked, this, &TfrmMain::fraMenuImportClick);
    left->addWidget(panelMenu);
    panelMenuArea = panel(panelMenuContainer, "panelMenuArea");
    QVBoxLayout* area = column(panelMenuArea);
    panelStreck = new QFrame(panelMenuArea);
    panelStreck->setFixedHeight(1);
    panelStreck->setStyleSheet(QStringLiteral("background: silver;"));
    area->addWidget(panelStreck);
    pageControlMenu = new QStackedWidget(panelMenuArea);
    pageControlMenu->setObjectName(QStringLiteral("pageControlMenu"));
    for (QWidget** sheet : {&tabImport, &tabDepthPlan, &tabGasPlan, &tabBackupPlans, &tabGasMixing,
                            &tabTransfer, &tabNextDive}) {
        *sheet = panel(pageControlMenu, "tabSheet");
        pageControlMenu->addWidget(*sheet);
    }
    area->addWidget(pageControlMenu, 1);
    left->addWidget(panelMenuArea, 1);

    panelContainer = new QWidget(splitterLeft);
    panelContainer->setObjectName(QStringLiteral("panelContainer"));
    QVBoxLayout* container = column(panelContainer);
    panelToolbarCenter = panel(panelContainer, "panelToolbarCenter");
    panelToolbarCenter->setFixedHeight(30);
    toobarDive = toolBar(panelToolbarCenter, "toobarDive");
    container->addWidget(panelToolbarCenter);
    splitterRight = splitter(Qt::Horizontal, 1, "splitterRight");
    container->addWidget(splitterRight, 1);

    panelCenterContainer = panel(splitterRight, "panelCenterContainer");
    splitterCenter = splitter(Qt::Vertical, 5, "splitterCenter");
    column(panelCenterContainer)->addWidget(splitterCenter);
    panelChartContainer = panel(splitterCenter, "panelChartContainer");
    QVBoxLayout* chart = column(panelChartContainer);
    panelChartTabs = panel(panelChartContainer, "panelChartTabs");
    panelChartTabs->setFixedHeight(31);
    chart->addWidget(panelChartTabs);
    panelChart = panel(panelChartContainer, "panelChart");
    panelChart->setMinimumHeight(10);
    chart->addWidget(panelChart, 1);
    panelProfileGrid = panel(splitterCenter, "panelProfileGrid");
    panelProfileGrid->setMinimumHeight(1);
    splitterCenter->setStretchFactor(0, 0);
    splitterCenter->setStretchFactor(1, 1);

    panelRightContainer = panel(splitterRight, "panelRightContainer");
    panelRightContainer->setMinimumWidth(RIGHT_COLUMN_WIDTH);
    QVBoxLayout* right = column(panelRightContainer);
    fraContainerDisplay = new TfraContainerDisplay(panelRightContainer);
    fraContainerDisplay->setFixedHeight(200);
    right->addWidget(fraContainerDisplay);
    fraContainerTissue = new TfraFathomixBase(panelRightContainer);
    fraContainerTissue->setFixedHeight(186);
    fraContainerTissue->labelHeader->setText(uiText(TextId::TISSUE_CAPTION));
    right->addWidget(fraContainerTissue);
    fraContainerDiveProperties = new TfraFathomixBase(panelRightContainer);
    fraContainerDiveProperties->labelHeader->setText(uiText(TextId::DIVE_PROPERTIES_CAPTION));
    right->addWidget(fraContainerDiveProperties, 1);
    splitterRight->setStretchFactor(0, 1);
    splitterRight->setStretchFactor(1, 0);

    splitterLeft->setStretchFactor(0, 0);
    splitterLeft->setStretchFactor(1, 1);
    for (QSplitter* each : {splitterLeft, splitterRight}) {
        each->setStyleSheet(QStringLiteral("QSplitter::handle { background: silver; }"));
    }
}

void TfrmMain::buildCommands()
{
    struct Button
    {
        QAction** action;
        QToolBar* bar;
        int hint;
        const char* name;
        void (TfrmMain::*handler)();
    };
    const Button buttons[] = {
        {&buttonNew, toobarMain, TextId::HINT_NEW, "buttonNew", &TfrmMain::OnNew},
        {&buttonOpen, toobarMain, TextId::HINT_OPEN, "buttonOpen", &TfrmMain::OpenFileClicked},
        {&buttonSave, toobarMain, TextId::HINT_SAVE, "buttonSave", &TfrmMain::SaveFileClicked},
        {&buttonPrint, toobarMain, TextId::HINT_PRINT, "buttonPrint", &TfrmMain::OnPrintClick},
        {&buttonConfig, toobarMain, TextId::HINT_CONFIGURATION, "buttonConfig", &TfrmMain::buttonConfigClick},
        {&buttonHelp, toobarMain, TextId::HINT_HELP, "buttonHelp", &TfrmMain::buttonHelpClick},
        {&buttonUndo, toobarDive, TextId::HINT_UNDO, "buttonUndo", &TfrmMain::undoClick},
        {&buttonRedo, toobarDive, TextId::HINT_REDO, "buttonRedo", &TfrmMain::redoClick},
    };
    for (const Button& button : buttons) {
        *button.action = command(this, button.hint, button.name);
        (*button.action)->setToolTip(uiText(button.hint));
        button.bar->addAction(*button.action);
        auto* widget = qobject_cast<QToolButton*>(button.bar->widgetForAction(*button.action));
        widget->setCursor(Qt::PointingHandCursor);
        // Tab passes over the tool bars and a click leaves the focus where it was, as in other desktop
        // programs: Enter pressed on the way through the fields never runs a command. The keyboard
        // reaches every command through the menus and their shortcuts.
        widget->setFocusPolicy(Qt::NoFocus);
        connect(*button.action, &QAction::triggered, this, button.handler);
    }

    struct Item
    {
        QAction** action;
        int caption;
        const char* name;
        QKeySequence shortcut;
        void (TfrmMain::*handler)();
    };
    auto addItems = [this](QMenu* menuP, std::initializer_list<Item> itemsP) {
        for (const Item& item : itemsP) {
            if (!item.action) {
                menuP->addSeparator();
                continue;
            }
            *item.action = command(this, item.caption, item.name);
            (*item.action)->setShortcut(item.shortcut);
            menuP->addAction(*item.action);
            connect(*item.action, &QAction::triggered, this, item.handler);
        }
    };
    const Item separator{nullptr, 0, nullptr, QKeySequence(), nullptr};
    setMenuBar(new KeyboardMenuBar(this));
    menuFile = menuBar()->addMenu(uiText(TextId::MENU_FILE));
    addItems(
        menuFile,
        {{&New, TextId::ITEM_NEW, "New", QKeySequence(Qt::CTRL | Qt::Key_N), &TfrmMain::OnNew},
         {&Open, TextId::ITEM_OPEN, "Open", QKeySequence(Qt::CTRL | Qt::Key_O), &TfrmMain::OpenFileClicked},
         {&Save, TextId::ITEM_SAVE, "Save", QKeySequence(Qt::CTRL | Qt::Key_S), &TfrmMain::SaveFileClicked},
         {&SaveAs, TextId::ITEM_SAVE_AS, "SaveAs", QKeySequence(), &TfrmMain::SaveFileAsClicked},
         separator,
         {&Print, TextId::ITEM_PRINT, "Print", QKeySequence(Qt::CTRL | Qt::Key_P), &TfrmMain::OnPrintClick},
         separator,
         {&Exit, TextId::ITEM_EXIT, "Exit", QKeySequence(), &TfrmMain::ExitClick}});
    menuEdit = menuBar()->addMenu(uiText(TextId::MENU_EDIT));
    addItems(menuEdit,
             {{&Undo, TextId::ITEM_UNDO, "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), &TfrmMain::undoClick},
              {&Repeatcommand, TextId::ITEM_REDO, "Repeatcommand", QKeySequence(Qt::CTRL | Qt::Key_Y),
               &TfrmMain::redoClick},
              separator,
              {&Configuration, TextId::ITEM_CONFIGURATION, "Configuration", QKeySequence(),
               &TfrmMain::ConfigurationClick}});
    // The File menu opens on the plan as edited: Save is offered for a value still in its cell editor.
    connect(menuFile, &QMenu::aboutToShow, this, &TfrmMain::commitEdits);
    menuHelp = menuBar()->addMenu(uiText(TextId::MENU_HELP));
    addItems(menuHelp, {{&Contents, TextId::ITEM_CONTENTS, "Contents", QKeySequence(Qt::Key_F1),
                         &TfrmMain::ContentsClick},
                        {&About, TextId::ITEM_ABOUT, "About", QKeySequence(), &TfrmMain::AboutClick}});

    // The document and undo commands are offered once their facades are attached.
    for (QAction* pending : {buttonNew, buttonOpen, buttonSave, buttonPrint, buttonUndo, buttonRedo, New,
                             Open, Save, SaveAs, Print, Exit, Undo, Repeatcommand}) {
        pending->setEnabled(false);
    }
}

// Tab goes down the left column, through the navigation items into the page on show, then on through
// the right column's display and the centre (the profile table, the dive tabs, the chart) and from there
// back to the first navigation item. The tool bars are no stops. The pages and the frames keep the
// order in which they were built.
void TfrmMain::orderTabStops()
{
    QWidget* previous = fraMenuImport;
    for (TfraMenuItem* item :
         {fraMenuDepthPlan, fraMenuGasPlan, fraMenuBackup, fraMenuGasMix, fraMenuTransfer, fraMenuNextDive}) {
        setTabOrder(previous, item);
        previous = item;
    }
}

// The user begins in the page on show, at its first Tab stop, entered as Tab enters it: on the depth-plan
// page, in the first level's depth. Given when the window is first active, after the configuration
// dialog of a first start if that came first; the window keeps it while a dialog is open. A user who
// clicked into a control or typed before then (the window was not active yet) begins where they chose.
void TfrmMain::focusWhereTheUserBegins()
{
    QWidget* const page = pageControlMenu->currentWidget();
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() &&
            page->isAncestorOf(widget)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool TfrmMain::choosesFocus(QObject& receiverP, const QEvent& eventP) const
{
    auto* widget = qobject_cast<QWidget*>(&receiverP);
    if (!widget || widget == this || widget->window() != this) {
        return false;
    }
    if (eventP.type() == QEvent::KeyPress) {
        return true;
    }
    if (eventP.type() != QEvent::MouseButtonPress && eventP.type() != QEvent::MouseButtonDblClick) {
        return false;
    }
    // The click gives the focus to the first control from the pointer outwards that takes it so; a
    // click on a tool-bar button or a panel leaves the keyboard where it is.
    for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            return true;
        }
    }
    return false;
}

bool TfrmMain::eventFilter(QObject* watchedP, QEvent* eventP)
{
    if (m_startFocusDue && choosesFocus(*watchedP, *eventP)) {
        m_startFocusDue = false;
        qApp->removeEventFilter(this);
    }
    return QMainWindow::eventFilter(watchedP, eventP);
}

// The table that holds the focused cell editor commits it; the table keeps the focus.
void TfrmMain::commitEdits()
{
    for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget()) {
        if (auto* table = qobject_cast<TabThroughTable*>(w)) {
            table->finishEditing();
            break;
        }
    }
    appManager().getFileSaveFacade().completeEdits();
}

void TfrmMain::restorePlacement()
{
    const Halvex::Diving::MainWindowSettings placement = appManager().getSettings().getMainWindow();
    const bool maximized = placement.maximized == 1;
    setWindowState(maximized ? Qt::WindowMaximized : Qt::WindowNoState);
    resize(DESIGN_WIDTH, DESIGN_HEIGHT);
    if (!maximized) {
        if (placement.width > 0 && placement.height > 0) {
            resize(placement.width, placement.height);
        } else if (placement.width > 0) {
            resize(placement.width, DESIGN_HEIGHT);
        } else if (placement.height > 0) {
            resize(DESIGN_WIDTH, placement.height);
        }
        if (placement.x > 0 && placement.y > 0) {
            move(placement.x, placement.y);
        }
    }
    splitterLeft->setSizes({placement.splitterLeft > 0 ? placement.splitterLeft : LEFT_COLUMN_WIDTH, REST});
    splitterRight->setSizes(
        {REST, placement.splitterRight > 0 ? placement.splitterRight : RIGHT_COLUMN_WIDTH});
    splitterCenter->setSizes({placement.chartHeight > 0 ? placement.chartHeight : CHART_HEIGHT, REST});
}

void TfrmMain::OnClose()
{
    Halvex::Diving::IFathomixSettings& settings = appManager().getSettings();
    Halvex::Diving::MainWindowSettings placement = settings.getMainWindow();
    placement.width = width();
    placement.height = height();
    placement.x = x();
    placement.y = y();
    placement.maximized = isMaximized() ? 1 : 0;
    placement.splitterLeft = panelMenuContainer->width();
    placement.splitterRight = panelRightContainer->width();
    placement.chartHeight = panelChartContainer->height();
    settings.setMainWindow(placement);
    // Written again at shutdown; only now can the user still be told that they could not be.
    appManager().getFileSaveFacade().saveSettings();
}

bool TfrmMain::OnCloseQuery()
{
    return querySaveChanges();
}

void TfrmMain::closeEvent(QCloseEvent* eventP)
{
    commitEdits();
    if (!OnCloseQuery()) {
        eventP->ignore();
        return;
    }
    OnClose();
    eventP->accept();
}

void TfrmMain::showEvent(QShowEvent* eventP)
{
    QMainWindow::showEvent(eventP);
    if (!m_shown) {
        m_shown = true;
        // Watches, until the window is first active, whether the user chooses where to begin.
        m_startFocusDue = true;
        qApp->installEventFilter(this);
        applyImages();
        FormShow();
    }
}

void TfrmMain::FormShow()
{
    showConfigurationIfAutomatic();
}

// The image module comes after the window: the tool bars take their images when the window is first
// shown.
void TfrmMain::applyImages()
{
    if (!dmResources) {
        return;
    }
    QAction* const mainButtons[] = {buttonNew, buttonOpen, buttonSave, buttonPrint, buttonConfig, buttonHelp};
    for (int i = 0; i < static_cast<int>(std::size(mainButtons)); ++i) {
        mainButtons[i]->setIcon(
            dmResources->imageListMainEnabled.icon(i, &dmResources->imageListMainDisabled));
    }
    buttonUndo->setIcon(dmResources->imageListDiveEnabled.icon(0, &dmResources->imageListDiveDisabled));
    buttonRedo->setIcon(dmResources->imageListDiveEnabled.icon(1, &dmResources->imageListDiveDisabled));
}

void TfrmMain::receive(int deleteFlagP, Halvex::SwToolkit::FunctorAbs* functorP)
{
    QCoreApplication::postEvent(this, new FunctorEvent(deleteFlagP, functorP));
}

bool TfrmMain::event(QEvent* eventP)
{
    if (eventP->type() == QEvent::WindowActivate && m_startFocusDue) {
        m_startFocusDue = false;
        qApp->removeEventFilter(this);
        focusWhereTheUserBegins();
    }
    // A shortcut of a document command comes here unless the focused control takes the key itself; its
    // command then runs on the plan as edited, also Save on a new plan whose only value is still in
    // its cell editor.
    if (eventP->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(eventP)->keyCombination());
        for (const QAction* each : {New, Open, Save, SaveAs, Print, Exit}) {
            if (!each->shortcut().isEmpty() && each->shortcut() == pressed) {
                commitEdits();
                break;
            }
        }
    }
    return FunctorEvent::runIfFunctor(eventP) || QMainWindow::event(eventP);
}

void TfrmMain::onPopup(const PopupEvent& eventP)
{
    const Popup& popup = eventP.getValue();
    QMessageBox box(this);
    switch (popup.type) {
    case Popup::WARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case Popup::ERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case Popup::INFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    case Popup::CONFIRMATION:
        box.setIcon(QMessageBox::Question);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setText(QString::fromStdString(popup.text));
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    if (popup.buttons & Popup::OK) {
        ok = box.addButton(uiText(TextId::OK), QMessageBox::AcceptRole);
    }
    if (popup.buttons & Popup::CANCEL) {
        cancel = box.addButton(uiText(TextId::CANCEL), QMessageBox::RejectRole);
    }
    // Enter presses the button the popup names.
    if (cancel && popup.defaultButton == Popup::CANCEL) {
        box.setDefaultButton(cancel);
    } else if (ok) {
        box.setDefaultButton(ok);
    }
    box.exec();
    if (!popup.answer) {
        return;
    }
    if (ok && box.clickedButton() == ok) {
        *popup.answer = Popup::ANSWER_OK;
    } else if (cancel && box.clickedButton() == cancel) {
        *popup.answer = Popup::ANSWER_CANCEL;
    }
}

void TfrmMain::setHelp(std::unique_ptr<IHelpViewer> viewerP, const QString& folderP)
{
    m_helpViewer = std::move(viewerP);
    m_helpFolder = folderP;
}

bool TfrmMain::FormHelp(int commandP, int dataP, bool& callHelpP)
{
    callHelpP = false;
    const QString file = QDir(m_helpFolder).filePath(uiText(TextId::HELP_FILE));
    if (commandP != HELP_CONTEXT && commandP != HELP_CONTEXTPOPUP) {
        return true;
    }
    if (!QFileInfo(file).isFile()) {
        const QString text = QString::fromStdString(Halvex::SwToolkit::formatString(
            Halvex::SwToolkit::loadString(TextId::NO_HELP), {QDir::toNativeSeparators(file).toStdString()}));
        QWidget* const active = QApplication::activeWindow();
        QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(), text,
                        QMessageBox::NoButton, active ? active : this);
        box.addButton(uiText(TextId::OK), QMessageBox::AcceptRole);
        box.exec();
        return false;
    }
    m_helpViewer->showContext(file, dataP);
    m_helpViewer->showContents(file, dataP);
    return true;
}

// The help context of the active window; a window carries its own as the property "helpContext", the
// main window has 0.
void TfrmMain::showHelpContext()
{
    const QWidget* active = QApplication::activeWindow();
    const int context = active ? active->property("helpContext").toInt() : 0;
    bool callHelp = true;
    FormHelp(HELP_CONTEXT, context, callHelp);
}

void TfrmMain::ContentsClick()
{
    showHelpContext();
}

void TfrmMain::buttonHelpClick()
{
    showHelpContext();
}

void TfrmMain::AboutClick()
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(),
                    captionPrefix + QString::fromStdString(m_versionInfo.getFileVersion()),
                    QMessageBox::NoButton, this);
    box.addButton(uiText(TextId::OK), QMessageBox::AcceptRole);
    box.exec();
}

void TfrmMain::fraMenuImportClick()
{
    if (fraImport && fraImport->metaObject()->indexOfMethod("refresh()") >= 0) {
        QMetaObject::invokeMethod(fraImport, "refresh");
    }
}

void TfrmMain::updateCaption()
{
    setWindowTitle(captionPrefix + QString::fromStdString(m_versionInfo.getFileVersion()) +
                   QStringLiteral(" - ") +
                   QString::fromStdString(appManager().getFileSaveFacade().getTitle().getValue()));
}

// The states of Save, Undo and Redo stay as built (disabled) until their models first change.
void TfrmMain::attachDocumentCommands()
{
    Halvex::Diving::IFileSaveFacade& file = appManager().getFileSaveFacade();
    Halvex::Diving::IUndoFacade& undo = appManager().getUndoFacade();
    m_modifiedObserver.emplace(file.getModified(), *this, &TfrmMain::onModifiedChanged);
    m_titleObserver.emplace(file.getTitle(), *this, &TfrmMain::onTitleChanged);
    m_canUndoObserver.emplace(undo.getCanUndo(), *this, &TfrmMain::onCanUndoChanged);
    m_canRedoObserver.emplace(undo.getCanRedo(), *this, &TfrmMain::onCanRedoChanged);
    for (QAction* ready : {buttonNew, buttonOpen, buttonPrint, New, Open, SaveAs, Print, Exit}) {
        ready->setEnabled(true);
    }
}

void TfrmMain::onModifiedChanged(FlagEvent eventP)
{
    const bool modified = eventP.source->getValue();
    buttonSave->setEnabled(modified);
    Save->setEnabled(modified);
}

void TfrmMain::onTitleChanged(TitleEvent)
{
    updateCaption();
}

void TfrmMain::onCanUndoChanged(FlagEvent eventP)
{
    buttonUndo->setEnabled(eventP.source->getValue());
    Undo->setEnabled(eventP.source->getValue());
}

void TfrmMain::onCanRedoChanged(FlagEvent eventP)
{
    buttonRedo->setEnabled(eventP.source->getValue());
    Repeatcommand->setEnabled(eventP.source->getValue());
}

// The answer is read from the facade after the save: a save that failed, or whose file dialog was
// cancelled, leaves the plan modified and the pending command abandoned.
bool TfrmMain::querySaveChanges()
{
    Halvex::Diving::IFileSaveFacade& file = appManager().getFileSaveFacade();
    if (!file.getModified().getValue()) {
        return true;
    }
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
                    QString::fromStdString(file.getSaveChangesQuestion()), QMessageBox::NoButton, this);
    QAbstractButton* yes = box.addButton(uiText(TextId::YES), QMessageBox::YesRole);
    box.addButton(uiText(TextId::NO), QMessageBox::NoRole);
    QAbstractButton* cancel = box.addButton(uiText(TextId::CANCEL), QMessageBox::RejectRole);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == cancel) {
        return false;
    }
    if (box.clickedButton() == yes) {
        SaveFileClicked();
        return !file.getModified().getValue();
    }
    return true;
}

// The dialog asks before it replaces an existing file.
QString TfrmMain::choosePlanFile(bool saveP)
{
    Halvex::Diving::IFileSaveFacade& file = appManager().getFileSaveFacade();
    QFileDialog dialog(this, uiText(saveP ? TextId::TITLE_SAVE_AS : TextId::TITLE_OPEN));
    dialog.setObjectName(saveP ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saveP ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saveP ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(toNameFilters(file.getFilter()));
    if (saveP) {
        dialog.setDefaultSuffix(QString::fromStdString(file.getExtension()));
    }
    fitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().front();
}

void TfrmMain::OnNew()
{
    commitEdits();
    if (querySaveChanges()) {
        appManager().getFileSaveFacade().newDocument();
        showConfigurationIfAutomatic();
    }
}

void TfrmMain::OpenFileClicked()
{
    commitEdits();
    const QString path = choosePlanFile(false);
    if (!path.isEmpty() && querySaveChanges()) {
        appManager().getFileSaveFacade().open(path.toStdString());
    }
}

void TfrmMain::SaveFileClicked()
{
    commitEdits();
    Halvex::Diving::IFileSaveFacade& file = appManager().getFileSaveFacade();
    if (file.getFileName().empty()) {
        SaveFileAsClicked();
    } else {
        file.save(file.getFileName());
    }
}

void TfrmMain::SaveFileAsClicked()
{
    commitEdits();
    const QString path = choosePlanFile(true);
    if (!path.isEmpty()) {
        appManager().getFileSaveFacade().save(path.toStdString());
    }
}

void TfrmMain::OnPrintClick()
{
    commitEdits();
    TqrSlatePrintout::preview(this, appManager().getDiveProfileFacade());
}

void TfrmMain::ExitClick()
{
    close();
}

void TfrmMain::undoClick()
{
    appManager().getUndoFacade().getUndoCommand()();
}

void TfrmMain::redoClick()
{
    appManager().getUndoFacade().getRedoCommand()();
}

void TfrmMain::ConfigurationClick()
{
    showConfigurationDeferred();
}

void TfrmMain::buttonConfigClick()
{
    showConfigurationDeferred();
}

// Until the user ticks "Don't show again automatically" and confirms it, the dialog opens by itself.
void TfrmMain::showConfigurationIfAutomatic()
{
    if (!appManager().getSettings().getShowAutomatically().getValue()) {
        showConfigurationDeferred();
    }
}

// The dialog opens once the event at hand has been handled: at start-up after the window is shown.
void TfrmMain::showConfigurationDeferred()
{
    Halvex::Os::FunctorMgr::instance().postAndDelete(
        new Halvex::SwToolkit::TMemberFunctor0<TfrmMain, void>(*this, &TfrmMain::showConfiguration));
}

void TfrmMain::showConfiguration()
{
    TfrmConfiguration dialog(this, &appManager().getConfigurationFacade());
    dialog.exec();
}
