/*
 * Builds the gas-plan page: a strip of tiles on top and, below it, a scrolled stack with one sheet
 * per gas, each holding that gas's editor. The constructor takes the adjuster facade from the
 * application manager, creates tiles and sheets, then fills the sheets and connects each tile to
 * its sheet, and finally selects the first tile. From then on a tile switches the stack by itself;
 * the page has no part in it.
 */
#include "ui/gases/TfraGasPlan.h"

#include "facades/IAdjusterFacade.h"
#include "root/AppManager.h"
#include "ui/FrameHost.h"
#include "ui/PanelColor.h"
#include "ui/TdmAppManager.h"
#include "ui/gases/MixColours.h"
#include "ui/gases/TfraMix.h"
#include "ui/gases/TfraMixItem.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Equals the fixed height a tile gives itself, so the panel's 8 * 16 = 128 pixels hold the eight
// tiles without a gap.
const int TILE_HEIGHT = 16;

Halvex::Diving::IAdjusterFacade& adjusterFacade()
{
    if (!dmAppManager) {
        throw std::logic_error("The gas plan page needs the application manager");
    }
    return dmAppManager->getAppManager().getAdjusterFacade();
}

} // namespace

TfraGasPlan::TfraGasPlan(QWidget* ownerP) : QWidget(ownerP)
{
    // Fetched before any child is created: without the application manager the constructor throws
    // here, with nothing built yet.
    Halvex::Diving::IAdjusterFacade& facade = adjusterFacade();
    setObjectName(QStringLiteral("fraGasPlan"));
    setPanelColor(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    panelMixItems = new QWidget(this);
    panelMixItems->setObjectName(QStringLiteral("panelMixItems"));
    setPanelColor(*panelMixItems);
    panelMixItems->setFixedHeight(MIXTURES * TILE_HEIGHT);
    auto* tiles = new QVBoxLayout(panelMixItems);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(0);
    layout->addWidget(panelMixItems);

    panelMixes = new QWidget(this);
    panelMixes->setObjectName(QStringLiteral("panelMixes"));
    setPanelColor(*panelMixes);
    layout->addWidget(panelMixes, 1);
    // A window too small for the editor scrolls it.
    auto* scroller = hostFrame(panelMixes, new QScrollArea(panelMixes));
    scroller->setFrameShape(QFrame::NoFrame);
    // The mixtures' fields are the Tab stops, not the area that scrolls them.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    // Created without a parent; the scroll area takes ownership in setWidget.
    pageControlMixes = new QStackedWidget;
    pageControlMixes->setObjectName(QStringLiteral("pageControlMixes"));
    scroller->setWidget(pageControlMixes);

    // The object names of tiles and sheets count from 1, those of the editors below from 0: gas 0
    // has fraMixItem1, tabMix1 and fraMix0.
    for (int i = 0; i < MIXTURES; ++i) {
        fraMixItem[i] = new TfraMixItem(panelMixItems);
        fraMixItem[i]->setObjectName(QStringLiteral("fraMixItem%1").arg(i + 1));
        tiles->addWidget(fraMixItem[i]);
        tabMix[i] = new QWidget(pageControlMixes);
        tabMix[i]->setObjectName(QStringLiteral("tabMix%1").arg(i + 1));
        setPanelColor(*tabMix[i]);
        pageControlMixes->addWidget(tabMix[i]);
    }
    for (int i = 0; i < MIXTURES; ++i) {
        const auto index = static_cast<unsigned int>(i);
        TfraMix* mix = hostFrame(tabMix[i], new TfraMix(tabMix[i], &facade, i));
        mix->setObjectName(QStringLiteral("fraMix%1").arg(i));
        // Appended in index order, which is what lets mix() use the gas index as the position in
        // the vector.
        m_mixes.push_back(mix);
        const MixColour& colour = mixColours[i];
        // The tile gets the stack and its own sheet here, so it can bring the editor forward
        // without knowing the page.
        fraMixItem[i]->setup(facade.getCaption(index), facade.getEnabled(index), pageControlMixes, tabMix[i],
                             colour.red, colour.green, colour.blue);
    }
    // Must follow setup(): a tile that has no stack yet shows a message instead of its sheet.
    fraMixItem[0]->select();
}

// The editors go first: their bindings leave the facade's models before anything else of the page.
TfraGasPlan::~TfraGasPlan()
{
    // Deleting a child widget takes it out of its parent's list of children, so Qt does not delete
    // the editors a second time when the page itself goes.
    for (TfraMix* mix : m_mixes) {
        delete mix;
    }
}
