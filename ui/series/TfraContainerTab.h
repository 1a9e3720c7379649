#pragma once

#include "facades/INextDiveFacade.h"
#include "toolkit/IValueModel.h"
#include "toolkit/TSubscription.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QScrollArea;
class QToolButton;
class TfraTab;

// The strip of dive tabs above the chart, one tab per dive of the series in series order, the current
// dive's tab active. Tabs are made anew only when the number of dives changes; otherwise they take the
// new names and looks in place. A tab grows to show a long name whole, up to the strip's width. When the
// tabs are wider than the strip, arrows at its ends scroll them.
class TfraContainerTab : public QWidget
{
    Q_OBJECT
public:
    using RowsEvent =
        const Halvex::ModelToolkit::IValueModel<Halvex::Diving::INextDiveFacade::DiveSeries>::Event&;
    using SelectedEvent = const Halvex::ModelToolkit::IValueModel<int>::Event&;

    TfraContainerTab(QWidget* ownerP, Halvex::Diving::INextDiveFacade* facadeP);
    ~TfraContainerTab() override;

    TfraContainerTab(const TfraContainerTab&) = delete;
    TfraContainerTab& operator=(const TfraContainerTab&) = delete;

    void rebuildTabs(const Halvex::Diving::INextDiveFacade::DiveSeries& rowsP);
    void onDivesChanged(RowsEvent eventP);
    void onSelectedChanged(SelectedEvent eventP);

    // Posts the removal of the current dive to the main window, unless one is already on its way: a
    // second close click that arrives before the first removal ran removes nothing more.
    void postRemove();
    bool isRemovePending() const { return m_removePending; }

    // The tab of a dive; null when there is none.
    TfraTab* tab(int diveIndexP) const;

    QScrollArea* pageScroller;
    QWidget* panelContens;
    QToolButton* buttonScrollLeft;
    QToolButton* buttonScrollRight;

protected:
    bool eventFilter(QObject* watchedP, QEvent* eventP) override;
    void resizeEvent(QResizeEvent* eventP) override;

private:
    class RemoveDive;

    int tabRoom() const;
    void removePosted();
    void scrollBy(int pixelsP);
    void updateScrollButtons();

    Halvex::Diving::INextDiveFacade* m_facade;
    QHBoxLayout* m_tabLayout;
    // From the last dive to the first.
    std::vector<std::shared_ptr<TfraTab>> m_tabs;
    bool m_removePending = false;
    std::optional<Halvex::SwToolkit::TSubscription<TfraContainerTab, RowsEvent>> m_rowsSubscription;
    std::optional<Halvex::SwToolkit::TSubscription<TfraContainerTab, SelectedEvent>> m_selectedSubscription;
};
