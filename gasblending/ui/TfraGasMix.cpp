/*
 * Builds a page with the mixture choice and two method items on top, and below them a stack that
 * holds one input frame per method. A choice in the combo box goes through comboSelectedMixChange
 * to the page's adapter, which is bound to the selected mixture of the gas-mix facade. The two
 * frames bring adapters of their own. The constructor lays out the page's controls first, then
 * makes the adapter, then the frames, and selects partial pressure last; the destructor drops the
 * adapter before the widgets.
 */
#include "gasblending/ui/TfraGasMix.h"

#include "gasblending/ui/TfraGasMixAdapter.h"
#include "gasblending/ui/TfraGasMixContinious.h"
#include "gasblending/ui/TfraGasMixPartial.h"
#include "gasblending/ui/TfraGasmixingItem.h"
#include "root/AppManager.h"
#include "toolkit/EventHandlerMap.h"
#include "toolkit/TextIds.h"
#include "ui/FrameHost.h"
#include "ui/PanelColor.h"
#include "ui/TdmAppManager.h"
#include "ui/UiText.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/TWrapComboBox.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const int HELP_PAGE = 700;
// The method items' colour.
const int ITEM_RED = 230;
const int ITEM_GREEN = 216;
const int ITEM_BLUE = 216;

} // namespace

TfraGasMix::TfraGasMix(QWidget* ownerP)
    : QWidget(ownerP), panelContainer(new QWidget(this)), panelSelectMix(new QWidget(panelContainer)),
      labelSelectMix(new QLabel(uiText(TextId::SELECT_MIX), panelSelectMix)),
      comboSelectedMix(new TWrapComboBox(panelSelectMix)),
      fraGasmixingPartial(new TfraGasmixingItem(panelSelectMix)),
      fraGasmixingContinuous(new TfraGasmixingItem(panelSelectMix)),
      panelContens(new QWidget(panelContainer)), pageControlGasmixing(new QStackedWidget(panelContens)),
      tabGasMixPartial(new QWidget), tabGasMixContinuous(new QWidget)
{
    setObjectName(QStringLiteral("fraGasMix"));
    setProperty("helpContext", HELP_PAGE);
    comboSelectedMix->setProperty("helpContext", HELP_PAGE);
    // A mixture's long entry writes in two lines in a narrow column: the box keeps that height, so the
    // frame below stays where it is as a mixture is chosen.
    comboSelectedMix->setKeepsTallestHeight(true);
    // The cast gives the list's elements one type: without it "this" is a TfraGasMix* among
    // QWidget* and the list's type cannot be deduced.
    for (QWidget* panel : {static_cast<QWidget*>(this), panelContainer, panelSelectMix, panelContens}) {
        setPanelColor(*panel);
    }
    fraGasmixingPartial->labelGasmixItem->setText(uiText(TextId::PARTIAL_PRESSURE));
    fraGasmixingContinuous->labelGasmixItem->setText(uiText(TextId::CONTINUOUS_FLOW));
    for (TfraGasmixingItem* item : {fraGasmixingPartial, fraGasmixingContinuous}) {
        item->labelGasmixItem->adjustSize();
    }

    auto* selectLayout = new QVBoxLayout(panelSelectMix);
    selectLayout->setContentsMargins(8, 6, 8, 4);
    selectLayout->setSpacing(4);
    selectLayout->addWidget(labelSelectMix);
    selectLayout->addWidget(comboSelectedMix);
    selectLayout->addStretch(1);
    selectLayout->addWidget(fraGasmixingPartial);
    selectLayout->addWidget(fraGasmixingContinuous);
    panelSelectMix->setMinimumHeight(81);

    // The two tabs were made without a parent; addWidget makes the stack their owner, so they are
    // deleted with it.
    pageControlGasmixing->addWidget(tabGasMixPartial);
    pageControlGasmixing->addWidget(tabGasMixContinuous);
    hostFrame(panelContens, pageControlGasmixing);
    auto* containerLayout = new QVBoxLayout(panelContainer);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(0);
    containerLayout->addWidget(panelSelectMix);
    // The stretch of 1 gives the page's spare height to the method's frame, not to the choice
    // above it.
    containerLayout->addWidget(panelContens, 1);
    hostFrame(this, panelContainer);

    Halvex::Adapters::relayEvents(*comboSelectedMix, Halvex::Adapters::EventHandlerMap::EDIT,
                                  [this](const void*, int) { comboSelectedMixChange(); });
    // The adapter binds to comboSelectedMix in its constructor, so the combo box has to exist by
    // now.
    m_adapter = std::make_unique<TfraGasMixAdapter>(*this, dmAppManager->getAppManager().getGasMixFacade());

    fraGasMixPartial = hostFrame(tabGasMixPartial, new TfraGasMixPartial(this));
    fraGasmixingPartial->setup(pageControlGasmixing, tabGasMixPartial, ITEM_RED, ITEM_GREEN, ITEM_BLUE);
    fraGasMixContinious = hostFrame(tabGasMixContinuous, new TfraGasMixContinious(this));
    fraGasmixingContinuous->setup(pageControlGasmixing, tabGasMixContinuous, ITEM_RED, ITEM_GREEN, ITEM_BLUE);
    // Selecting comes last, when both items know their tab and both frames are in place.
    fraGasmixingPartial->select();
}

// Without its adapter a combo box that changes as it goes reaches nothing.
TfraGasMix::~TfraGasMix()
{
    m_adapter.reset();
    // The children are deleted here and not left to ~QWidget, which runs after m_adapter itself is
    // destroyed: a late change of the combo box would then read a dead member through the relay,
    // where here it finds a null pointer.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void TfraGasMix::comboSelectedMixChange()
{
    // The combo box and the event kind are the same pair under which the adapter registered its
    // handler.
    Halvex::Adapters::ViewAdapterBase::handleEvent(m_adapter.get(), comboSelectedMix,
                                                   Halvex::Adapters::EventHandlerMap::EDIT);
}
