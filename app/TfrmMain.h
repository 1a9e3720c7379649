#pragma once

#include "app/IHelpViewer.h"
#include "core/popup/PopupEvent.h"
#include "os/IFunctorReceiver.h"
#include "os/TVersionInfo.h"
#include "toolkit/IValueModel.h"
#include "toolkit/TSubscription.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>

class QAction;
class QFrame;
class QMenu;
class QSplitter;
class QStackedWidget;
class QToolBar;
class TfraContainerDisplay;
class TfraFathomixBase;
class TfraMenuItem;

namespace Halvex::Diving {
class AppManager;
}

// The main window: the navigation column with its seven pages on the left, the dive tabs, chart and
// profile table in the centre and the three panels on the right, each given its facade from the
// composition root (dmAppManager must exist). It runs the functors that workers post to the main
// thread, shows the facades' popups as message boxes, keeps its placement in the settings and shows
// help.
class TfrmMain : public QMainWindow, public Halvex::Os::IFunctorReceiver
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* ownerP = nullptr);
    // Unregisters from main-thread dispatch first: functors posted from then on, and those still
    // waiting in the event queue, are dropped without running.
    ~TfrmMain() override;

    // "Halvex Fathomix ", the start of the caption and of the About text.
    static const QString captionPrefix;

    // Any thread: queues the functor as an event to this window, which runs it in whatever event loop
    // the main thread is in, modal dialogs' loops included.
    void receive(int deleteFlagP, Halvex::SwToolkit::FunctorAbs* functorP) override;

    // Shows the popup as a modal message box before it returns, and writes the answer.
    void onPopup(const Halvex::Diving::PopupEvent& eventP);

    // The help commands a window can ask for.
    enum HelpCommand
    {
        HELP_CONTEXT = 1,
        HELP_CONTEXTPOPUP = 8
    };
    // Shows the help file at the context (dataP) for the two context commands and says whether it did;
    // without the file, a message says that no help is installed. Other commands are answered true and
    // do nothing. callHelpP is cleared: no other help engine runs.
    bool FormHelp(int commandP, int dataP, bool& callHelpP);

    // Where help is shown and the folder of the help file (the executable's by default).
    void setHelp(std::unique_ptr<IHelpViewer> viewerP, const QString& folderP);

    const Halvex::Os::TVersionInfo& getVersionInfo() const { return m_versionInfo; }

    // The left column: tool bar, navigation items and the pages.
    QWidget* panelMenuContainer;
    QWidget* panelToolbarLeft;
    QToolBar* toobarMain;
    QWidget* panelMenu;
    TfraMenuItem* fraMenuImport;
    TfraMenuItem* fraMenuDepthPlan;
    TfraMenuItem* fraMenuGasPlan;
    TfraMenuItem* fraMenuBackup;
    TfraMenuItem* fraMenuGasMix;
    TfraMenuItem* fraMenuTransfer;
    TfraMenuItem* fraMenuNextDive;
    QWidget* panelMenuArea;
    QFrame* panelStreck;
    QStackedWidget* pageControlMenu;
    QWidget* tabImport;
    QWidget* tabDepthPlan;
    QWidget* tabGasPlan;
    QWidget* tabBackupPlans;
    QWidget* tabGasMixing;
    QWidget* tabTransfer;
    QWidget* tabNextDive;
    // Between the left column and the rest.
    QSplitter* splitterLeft;
    // The rest: its tool bar, the right column and the centre.
    QWidget* panelContainer;
    QWidget* panelToolbarCenter;
    QToolBar* toobarDive;
    QSplitter* splitterRight;
    QWidget* panelRightContainer;
    TfraContainerDisplay* fraContainerDisplay;
    TfraFathomixBase* fraContainerTissue;
    TfraFathomixBase* fraContainerDiveProperties;
    QWidget* panelCenterContainer;
    QSplitter* splitterCenter;
    QWidget* panelChartContainer;
    QWidget* panelChartTabs;
    QWidget* panelChart;
    QWidget* panelProfileGrid;

    // Tool bar buttons.
    QAction* buttonNew;
    QAction* buttonOpen;
    QAction* buttonSave;
    QAction* buttonPrint;
    QAction* buttonConfig;
    QAction* buttonHelp;
    QAction* buttonUndo;
    QAction* buttonRedo;

    // The main menu.
    QMenu* menuFile;
    QAction* New;
    QAction* Open;
    QAction* Save;
    QAction* SaveAs;
    QAction* Print;
    QAction* Exit;
    QMenu* menuEdit;
    QAction* Undo;
    QAction* Repeatcommand;
    QAction* Configuration;
    QMenu* menuHelp;
    QAction* Contents;
    QAction* About;

    // The import page, read again each time its navigation item is clicked.
    QWidget* fraImport = nullptr;

public slots:
    // The document, undo and configuration commands.
    void OnNew();
    void OpenFileClicked();
    void SaveFileClicked();
    void SaveFileAsClicked();
    void OnPrintClick();
    void ExitClick();
    void undoClick();
    void redoClick();
    void ConfigurationClick();
    void buttonConfigClick();

    void ContentsClick();
    void buttonHelpClick();
    void AboutClick();
    void fraMenuImportClick();

protected:
    bool event(QEvent* eventP) override;
    bool eventFilter(QObject* watchedP, QEvent* eventP) override;
    void closeEvent(QCloseEvent* eventP) override;
    void showEvent(QShowEvent* eventP) override;

    // Whether the window may close.
    bool OnCloseQuery();
    // The window closes: its placement goes into the settings.
    void OnClose();
    // The window is shown for the first time.
    void FormShow();

private:
    static Halvex::Diving::AppManager& appManager();

    void buildLayout();
    void buildCommands();
    void orderTabStops();
    void focusWhereTheUserBegins();
    // Whether the event is the user choosing where the keyboard is in this window: a key, or a press of
    // the mouse that gives a control the focus.
    bool choosesFocus(QObject& receiverP, const QEvent& eventP) const;
    // Before a command that acts on the whole plan: the value in an open cell editor goes in as when its
    // cell is left, and every edit reaches the plan.
    void commitEdits();
    void restorePlacement();
    void applyImages();
    void showHelpContext();
    void updateCaption();
    // On the first show and after a New that went through: opens the configuration dialog unless the
    // user asked not to.
    void showConfigurationIfAutomatic();
    // Posts showConfiguration to this window's queue.
    void showConfigurationDeferred();
    // The configuration dialog, modal, on the configuration facade.
    void showConfiguration();

    // The document and undo commands follow the file and undo facades.
    void attachDocumentCommands();
    // Whether the pending New, Open or close may go on: asks to save unsaved changes first.
    bool querySaveChanges();
    // A file dialog of the plan files, owned by the window while it is open.
    QString choosePlanFile(bool saveP);
    using FlagEvent = const Halvex::ModelToolkit::IValueModel<bool>::Event&;
    using TitleEvent = const Halvex::ModelToolkit::IValueModel<std::string>::Event&;
    void onModifiedChanged(FlagEvent eventP);
    void onTitleChanged(TitleEvent eventP);
    void onCanUndoChanged(FlagEvent eventP);
    void onCanRedoChanged(FlagEvent eventP);

    Halvex::Os::TVersionInfo m_versionInfo;
    std::unique_ptr<IHelpViewer> m_helpViewer;
    QString m_helpFolder;
    bool m_shown = false;
    // From the first show until the window is first active: where the keyboard begins is still to be
    // given, unless the user chooses first.
    bool m_startFocusDue = false;
    std::optional<Halvex::SwToolkit::TSubscription<TfrmMain, const Halvex::Diving::PopupEvent&>>
        m_popupObserver;
    std::optional<Halvex::SwToolkit::TSubscription<TfrmMain, FlagEvent>> m_modifiedObserver;
    std::optional<Halvex::SwToolkit::TSubscription<TfrmMain, TitleEvent>> m_titleObserver;
    std::optional<Halvex::SwToolkit::TSubscription<TfrmMain, FlagEvent>> m_canUndoObserver;
    std::optional<Halvex::SwToolkit::TSubscription<TfrmMain, FlagEvent>> m_canRedoObserver;
};

extern TfrmMain* frmMain;
