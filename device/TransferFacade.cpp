/*
 * Forwards each call of the transfer page to the one TransferFacadeImp that the facade owns, which
 * holds the state and does the work. Keeping that class behind a pointer spares users of the
 * header its observers and models.
 */
#include "device/TransferFacade.h"

#include "device/TransferFacadeImp.h"

namespace Halvex::Diving {

// The implementation subscribes to the device, settings, units, plans and samples while it is
// being built, so the facade follows them from here on without a separate start call.
TransferFacade::TransferFacade(IDiveComputer& deviceP, IFathomixSettings& settingsP, DivePlanSerie& serieP,
                               IDiveUnitManager& unitsP, DepthSampleContainer& samplesP)
    : m_imp(std::make_unique<TransferFacadeImp>(deviceP, settingsP, serieP, unitsP, samplesP))
{}

// Defaulted here and not in the header, because std::unique_ptr needs the complete
// TransferFacadeImp to delete it and the header only declares that class.
TransferFacade::~TransferFacade() = default;

ModelToolkit::IValueModel<ITransferFacade::Rows>& TransferFacade::getTransferData()
{
    return m_imp->getTransferData();
}

ModelToolkit::IValueModel<bool>& TransferFacade::getDepthAlarmEnabled()
{
    return m_imp->getDepthAlarmEnabled();
}

ModelToolkit::IValueModel<bool>& TransferFacade::getTimeAlarmEnabled()
{
    return m_imp->getTimeAlarmEnabled();
}

ModelToolkit::ISelectionModel& TransferFacade::getDepthAlarm()
{
    return m_imp->getDepthAlarm();
}

ModelToolkit::ISelectionModel& TransferFacade::getTimeAlarm()
{
    return m_imp->getTimeAlarm();
}

ModelToolkit::ITextModel& TransferFacade::getDepthUnit()
{
    return m_imp->getDepthUnit();
}

ModelToolkit::ITextModel& TransferFacade::getPersonalMode()
{
    return m_imp->getPersonalMode();
}

ModelToolkit::ITextModel& TransferFacade::getAltitudeMode()
{
    return m_imp->getAltitudeMode();
}

SwToolkit::FunctorAbs& TransferFacade::getTransferCommand()
{
    return m_imp->getTransferCommand();
}

ModelToolkit::IValueModel<bool>& TransferFacade::getConnected()
{
    return m_imp->getConnected();
}

ModelToolkit::ITextModel& TransferFacade::getStatusText()
{
    return m_imp->getStatusText();
}

ModelToolkit::ITextModel& TransferFacade::getStatusLine()
{
    return m_imp->getStatusLine();
}

} // namespace Halvex::Diving
