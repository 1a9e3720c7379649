/*
 * Holds the event handling that the two blending frames share. A derived constructor builds its
 * controls with addLeftover and addButtons, hooks its inputs up with watch, and calls setAdapter
 * at the end. From then on an edit runs through selectionChanged, and a button through its click
 * handler, to the adapter, which looks up the handler by control and event kind. Teardown drops
 * the sheet and the adapter before the controls.
 */
#include "gasblending/ui/TfraGasMixFrame.h"

#include "gasblending/ui/BlendingForm.h"
#include "gasblending/ui/TqrGasMixSheet.h"
#include "toolkit/EventHandlerMap.h"
#include "toolkit/TextIds.h"
#include "toolkit/ViewAdapterBase.h"
#include "ui/UiText.h"
#include "ui/widgets/ControlEvents.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

using Halvex::Adapters::EventHandlerMap;
using Halvex::Adapters::ViewAdapterBase;

namespace {

const int HELP_USE_GAS = 730;
const int HELP_PRINT = 740;

} // namespace

TfraGasMixFrame::TfraGasMixFrame(QWidget* ownerP) : QWidget(ownerP) {}

// The controls go while the adapter is already gone: a spin edit that loses the focus as it is
// destroyed commits into nothing.
TfraGasMixFrame::~TfraGasMixFrame()
{
    m_sheet.reset();
    m_adapter.reset();
    // Deleting the children in this body keeps m_adapter readable, as null, while they go;
    // ~QWidget would delete them only after the members are destroyed.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void TfraGasMixFrame::setAdapter(std::unique_ptr<ViewAdapterBase> adapterP,
                                 std::unique_ptr<TqrGasMixSheet> sheetP)
{
    m_adapter = std::move(adapterP);
    m_sheet = std::move(sheetP);
}

void TfraGasMixFrame::selectionChanged(const void* senderP)
{
    if (!m_adapter) {
        return;
    }
    ViewAdapterBase::handleEvent(m_adapter.get(), senderP, EventHandlerMap::EDIT);
}

void TfraGasMixFrame::buttonUseGasClick()
{
    ViewAdapterBase::handleEvent(m_adapter.get(), buttonUseGas, EventHandlerMap::COMMAND);
}

void TfraGasMixFrame::clicked()
{
    if (!m_adapter) {
        return;
    }
    ViewAdapterBase::handleEvent(m_adapter.get(), buttonPrint, EventHandlerMap::COMMAND);
    // The preview opens on the state that the print command leaves behind, so the command has to
    // run first.
    m_sheet->previewModal(this);
}

void TfraGasMixFrame::watch(QDoubleSpinBox& spinP)
{
    Halvex::Adapters::relayEvents(spinP, EventHandlerMap::EDIT,
                                  [this](const void* senderP, int) { selectionChanged(senderP); });
    // The filter lets the frame see the mouse released over the spin box, for which the relay
    // alone is not relied on.
    spinP.installEventFilter(this);
}

void TfraGasMixFrame::watch(QComboBox& comboP)
{
    Halvex::Adapters::relayEvents(comboP, EventHandlerMap::EDIT,
                                  [this](const void* senderP, int) { selectionChanged(senderP); });
}

QLabel* TfraGasMixFrame::addLeftover(BlendingForm& formP, int helpContextP)
{
    const BlendingForm::GasInputs leftover = formP.gas(uiText(TextId::LEFTOVER_OLD_MIX), helpContextP);
    labelLeftoverPressure = leftover.pressureLabel;
    spinLeftoverPressure = leftover.pressure;
    labelLeftoverO2 = leftover.o2Label;
    spinLeftoverO2 = leftover.o2;
    labelLeftoverHe = leftover.heLabel;
    spinLeftoverHe = leftover.he;
    // The heading is returned and not stored, because the derived frames keep it under different
    // names.
    return leftover.heading;
}

void TfraGasMixFrame::addButtons(BlendingForm& formP)
{
    buttonUseGas = formP.button(uiText(TextId::USE_THIS_GAS), HELP_USE_GAS);
    buttonPrint = formP.button(uiText(TextId::PRINT), HELP_PRINT);
    formP.buttons(buttonUseGas, buttonPrint);
    connect(buttonUseGas, &QPushButton::clicked, this, &TfraGasMixFrame::buttonUseGasClick);
    connect(buttonPrint, &QPushButton::clicked, this, &TfraGasMixFrame::clicked);
}

bool TfraGasMixFrame::eventFilter(QObject* watchedP, QEvent* eventP)
{
    if (eventP->type() == QEvent::MouseButtonRelease) {
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(watchedP)) {
            spinMouseUp(*spin);
        }
    }
    // The release is only observed: the base class returns false, so the spin box still gets it
    // and can end its own stepping.
    return QWidget::eventFilter(watchedP, eventP);
}

void TfraGasMixFrame::spinMouseUp(QDoubleSpinBox& spinP)
{
    selectionChanged(&spinP);
}
