#pragma once

#include "facades/IDiveProfileFacade.h"
#include "toolkit/IValueModel.h"
#include "toolkit/TSubscription.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class DiveProfileGridModel;
class HeaderImage;
class ListImage;
class QAction;
class QLabel;
class QMenu;
class QModelIndex;
class QStyleOptionViewItem;
class QTableView;
class TfraDiveProfileAdapter;

// The profile table: the simulated dive as rows of events, with the colours of the mixture and of every
// value out of its limits. Its header switches between the dive profile and the backup profile (the
// plan without the lost deco gases, offered while the dive has some) and prints the slate; Ctrl+C and
// the popup menu copy the table. The focused row selects its second of the dive for the display and
// the tissues; new rows keep the row of the selected second current. The column layout the user makes is kept
// in "settings.ini".
class TfraDiveProfile : public QWidget
{
    Q_OBJECT
public:
    using RowsEvent =
        const Halvex::ModelToolkit::IValueModel<Halvex::Diving::IDiveProfileFacade::Rows>::Event&;

    // The layout file beside the executable, or in the user's configuration folder when the
    // executable's folder cannot be written.
    TfraDiveProfile(QWidget* ownerP, Halvex::Diving::IDiveProfileFacade& facadeP,
                    const QString& iniFileP = defaultIniFile());
    ~TfraDiveProfile() override;

    TfraDiveProfile(const TfraDiveProfile&) = delete;
    TfraDiveProfile& operator=(const TfraDiveProfile&) = delete;

    static QString defaultIniFile();

    void refreshTable();
    void showDiveProfile(bool commitP);
    void showBackupProfile(bool commitP);

    // The bindings' properties: whether the backup profile is shown, whether it can be.
    bool getViewMode() const { return m_viewMode; }
    void setViewMode(bool viewModeP);
    void setBackupEnabled(bool enabledP);

    // All rows as text: a line of the column captions, then one line per row, the cells separated by
    // tabs, in the order the columns are shown.
    QString tableText() const;

    // The cell as it is drawn: an exact "0" blank, and the cells that signal a problem in their own
    // colour, also in the selected row.
    static void dxDiveProfileCustomDrawCell(QStyleOptionViewItem& optionP, const QModelIndex& indexP);
    void dxDiveProfileChangeNode(const QModelIndex& currentP);
    void labelDiveProfileMouseDown();
    void labelBackupProfileMouseDown();
    void labelPrintSlateMouseDown();
    void Copytoclipboard1Click();

    QWidget* panelContainer;
    QWidget* panelHeader;
    HeaderImage* imageToolbar;
    ListImage* imageDiveProfile;
    QLabel* labelDiveProfile;
    ListImage* imageBackupProfile;
    QLabel* labelBackupProfile;
    QLabel* labelPrintSlate;
    QWidget* panelGrid;
    QTableView* dxDiveProfile;
    QMenu* PopupMenu1;
    QAction* Copytoclipboard1;

protected:
    bool eventFilter(QObject* watchedP, QEvent* eventP) override;

private:
    void notify(RowsEvent eventP);
    void showProfile(bool backupP, bool commitP);
    void styleHeader();
    void saveLayout() const;
    void restoreLayout();
    void fitLastColumn();
    void keepSelectedMoment(int rowP, int columnP);
    std::vector<int> shownColumns() const;

    Halvex::Diving::IDiveProfileFacade& m_facade;
    QString m_iniFile;
    DiveProfileGridModel* m_grid;
    bool m_viewMode = false;
    bool m_backupEnabled = false;
    // Set while the table makes the row of the selected moment current, which selects nothing new.
    bool m_keepingMoment = false;
    std::unique_ptr<TfraDiveProfileAdapter> m_adapter;
    Halvex::ModelToolkit::IValueModel<unsigned int>& m_selectedSecond;
    Halvex::SwToolkit::TSubscription<TfraDiveProfile, RowsEvent> m_rowsSubscription;
};
