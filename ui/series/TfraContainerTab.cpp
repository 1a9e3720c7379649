#include "ui/series/TfraContainerTab.h"

#include "os/FunctorMgr.h"
#include "ui/ColorConversion.h"
#include "ui/PanelColor.h"
#include "ui/series/TfraTab.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

const int SCROLLER_COLOR = 0xDADADA;
const int SCROLL_BUTTON_WIDTH = 14;
// One tab's width.
const int SCROLL_STEP = 150;

} // namespace

// Runs the facade's remove command for the strip from the main window's queue. The strip may be gone
// by then (the window closing): then nothing runs.
class TfraContainerTab::RemoveDive : public Halvex::SwToolkit::FunctorAbs
{
public:
    explicit RemoveDive(TfraContainerTab& stripP) : m_strip(&stripP) {}
    void operator()() override
    {
        if (m_strip) {
            m_strip->removePosted();
        }
    }

private:
    QPointer<TfraContainerTab> m_strip;
};

TfraContainerTab::TfraContainerTab(QWidget* ownerP, Halvex::Diving::INextDiveFacade* facadeP)
    : QWidget(ownerP), m_facade(facadeP)
{
    setObjectName(QStringLiteral("fraContainerTab"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pageScroller = new QScrollArea(this);
    pageScroller->setObjectName(QStringLiteral("pageScroller"));
    pageScroller->setFrameShape(QFrame::NoFrame);
    pageScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pageScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pageScroller->setCursor(Qt::PointingHandCursor);
    // The tabs are the mouse's: the strip is no Tab stop.
    pageScroller->setFocusPolicy(Qt::NoFocus);
    QPalette palette = pageScroller->palette();
    palette.setColor(QPalette::Window, Halvex::Adapters::toQColor(SCROLLER_COLOR));
    pageScroller->setPalette(palette);
    pageScroller->setAutoFillBackground(true);
    pageScroller->viewport()->setAutoFillBackground(false);
    pageScroller->viewport()->installEventFilter(this);
    // Its arrows scroll it.
    pageScroller->setProperty("scrollButtons", true);

    panelContens = new QWidget;
    panelContens->setObjectName(QStringLiteral("panelContens"));
    setPanelColor(*panelContens);
    m_tabLayout = new QHBoxLayout(panelContens);
    m_tabLayout->setContentsMargins(0, 0, 0, 0);
    m_tabLayout->setSpacing(0);
    m_tabLayout->setSizeConstraint(QLayout::SetFixedSize);
    pageScroller->setWidget(panelContens);

    // The arrows stand beside the tabs, not over them, while the tabs are wider than the strip.
    for (QToolButton** button : {&buttonScrollLeft, &buttonScrollRight}) {
        *button = new QToolButton(this);
        (*button)->setAutoRaise(true);
        (*button)->setFocusPolicy(Qt::NoFocus);
        (*button)->setAutoRepeat(true);
        (*button)->setFixedWidth(SCROLL_BUTTON_WIDTH);
        (*button)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        (*button)->hide();
    }
    layout->setSpacing(0);
    layout->addWidget(buttonScrollLeft);
    layout->addWidget(pageScroller, 1);
    layout->addWidget(buttonScrollRight);
    buttonScrollLeft->setObjectName(QStringLiteral("buttonScrollLeft"));
    buttonScrollLeft->setArrowType(Qt::LeftArrow);
    buttonScrollRight->setObjectName(QStringLiteral("buttonScrollRight"));
    buttonScrollRight->setArrowType(Qt::RightArrow);
    connect(buttonScrollLeft, &QToolButton::clicked, this, [this] { scrollBy(-SCROLL_STEP); });
    connect(buttonScrollRight, &QToolButton::clicked, this, [this] { scrollBy(SCROLL_STEP); });
    connect(pageScroller->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &TfraContainerTab::updateScrollButtons);
    connect(pageScroller->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &TfraContainerTab::updateScrollButtons);

    m_rowsSubscription.emplace(m_facade->getDiveSeries(), *this, &TfraContainerTab::onDivesChanged);
    m_selectedSubscription.emplace(m_facade->getSelectedDive(), *this, &TfraContainerTab::onSelectedChanged);
    rebuildTabs(m_facade->getDiveSeries().getValue());
}

// The tabs go before the frame's own children, which include their panel.
TfraContainerTab::~TfraContainerTab()
{
    m_selectedSubscription.reset();
    m_rowsSubscription.reset();
    m_tabs.clear();
}

void TfraContainerTab::rebuildTabs(const Halvex::Diving::INextDiveFacade::DiveSeries& rowsP)
{
    const std::size_t count = rowsP->size();
    const bool renew = m_tabs.size() != count;
    if (renew) {
        m_tabs.clear();
        for (std::size_t k = 0; k < count; ++k) {
            const int dive = static_cast<int>(count - 1 - k);
            auto tab = std::make_shared<TfraTab>(this, m_facade, dive);
            tab->setObjectName(QStringLiteral("Tab%1").arg(dive));
            tab->setRoom(tabRoom());
            m_tabs.push_back(std::move(tab));
        }
    }
    const int selected = m_facade->getSelectedDive().getValue();
    for (const std::shared_ptr<TfraTab>& tab : m_tabs) {
        tab->setCaption(QString::fromStdString((*rowsP)[static_cast<std::size_t>(tab->diveIndex())].name));
        if (renew) {
            // Each tab goes to the left of those placed before it: the first dive ends up leftmost.
            tab->setParent(panelContens);
            m_tabLayout->insertWidget(0, tab.get());
            tab->show();
        }
        if (tab->diveIndex() == selected) {
            tab->setActiveLook();
        } else {
            tab->setInactiveLook();
        }
    }
}

void TfraContainerTab::onDivesChanged(RowsEvent eventP)
{
    rebuildTabs(eventP.source->getValue());
}

void TfraContainerTab::onSelectedChanged(SelectedEvent eventP)
{
    const int selected = eventP.source->getValue();
    for (const std::shared_ptr<TfraTab>& tab : m_tabs) {
        if (tab->diveIndex() == selected) {
            tab->setActiveLook();
            pageScroller->ensureWidgetVisible(tab.get(), 0, 0);
        } else {
            tab->setInactiveLook();
        }
    }
}

// A tab may grow as wide as the strip between its arrows, so that its close button never needs scrolling
// to; the arrows are counted whether they show or not, or showing them would narrow the tabs.
int TfraContainerTab::tabRoom() const
{
    return width() - 2 * SCROLL_BUTTON_WIDTH;
}

void TfraContainerTab::resizeEvent(QResizeEvent* eventP)
{
    QWidget::resizeEvent(eventP);
    for (const std::shared_ptr<TfraTab>& tab : m_tabs) {
        tab->setRoom(tabRoom());
    }
}

TfraTab* TfraContainerTab::tab(int diveIndexP) const
{
    for (const std::shared_ptr<TfraTab>& tab : m_tabs) {
        if (tab->diveIndex() == diveIndexP) {
            return tab.get();
        }
    }
    return nullptr;
}

void TfraContainerTab::postRemove()
{
    if (m_removePending) {
        return;
    }
    m_removePending = true;
    Halvex::Os::FunctorMgr::instance().postAndDelete(new RemoveDive(*this));
}

void TfraContainerTab::removePosted()
{
    m_removePending = false;
    m_facade->getRemoveCommand()();
}

void TfraContainerTab::scrollBy(int pixelsP)
{
    QScrollBar* bar = pageScroller->horizontalScrollBar();
    bar->setValue(bar->value() + pixelsP);
}

// Both arrows show while the tabs scroll; each is offered while there is more to see its way. Showing
// them narrows the view and only widens what there is to scroll, so they do not flicker.
void TfraContainerTab::updateScrollButtons()
{
    const QScrollBar* bar = pageScroller->horizontalScrollBar();
    const bool scrolls = bar->maximum() > bar->minimum();
    if (buttonScrollLeft->isHidden() == scrolls) {
        for (QToolButton* button : {buttonScrollLeft, buttonScrollRight}) {
            button->setVisible(scrolls);
        }
        // The range changes while the strip's layout places the scroller, and that layout would then
        // leave the arrows where they were: it places them again once it is done.
        QMetaObject::invokeMethod(
            this, [this] { layout()->invalidate(); }, Qt::QueuedConnection);
    }
    buttonScrollLeft->setEnabled(bar->value() > bar->minimum());
    buttonScrollRight->setEnabled(bar->value() < bar->maximum());
}

// The wheel turns the tabs sideways.
bool TfraContainerTab::eventFilter(QObject* watchedP, QEvent* eventP)
{
    if (watchedP == pageScroller->viewport() && eventP->type() == QEvent::Wheel) {
        const QPoint delta = static_cast<QWheelEvent*>(eventP)->angleDelta();
        scrollBy(-(delta.y() != 0 ? delta.y() : delta.x()) / 4);
        return true;
    }
    return QWidget::eventFilter(watchedP, eventP);
}
