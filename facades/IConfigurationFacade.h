#pragma once

#include "core/plan/Cylinder.h"
#include "toolkit/FunctorAbs.h"
#include "toolkit/ISelectionModel.h"
#include "toolkit/ITextModel.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"
#include "toolkit/TSharedVector.h"

namespace Halvex::Diving {

// What the configuration dialog edits: a copy of every user setting in the display units of the unit
// system being edited, number pickers that offer only allowed values, the cylinder templates and the
// commands of the dialog. Nothing reaches the settings before the OK command; Cancel reloads the copy.
// Views take each model once, when they are built.
class IConfigurationFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    // Limits of the cylinder table in display units.
    struct CylinderMinMaxData
    {
        double minSize = 0.0;
        double maxSize = 0.0;
        double minPressure = 0.0;
        double maxPressure = 0.0;

        bool operator==(const CylinderMinMaxData& otherP) const = default;
    };

    using CylinderList = SwToolkit::TSharedVector<Cylinder>;

    virtual ModelToolkit::ISelectionModel& getUnitSystem() = 0;
    virtual ModelToolkit::ISelectionModel& getBottomSac() = 0;
    virtual ModelToolkit::ISelectionModel& getDecoSac() = 0;
    virtual ModelToolkit::ISelectionModel& getMaxEnd() = 0;
    virtual ModelToolkit::ISelectionModel& getGasSwitchStop() = 0;
    virtual ModelToolkit::ISelectionModel& getLastDecoStop() = 0;
    virtual ModelToolkit::ISelectionModel& getDescentRate() = 0;
    virtual ModelToolkit::ISelectionModel& getMaxPpo2Bottom() = 0;
    virtual ModelToolkit::ISelectionModel& getMaxPpo2Deco() = 0;
    virtual ModelToolkit::ISelectionModel& getGasReserveBottom() = 0;
    virtual ModelToolkit::ISelectionModel& getGasReserveDeco() = 0;
    virtual ModelToolkit::ISelectionModel& getPersonalMode() = 0;
    virtual ModelToolkit::ISelectionModel& getAltitudeMode() = 0;
    virtual ModelToolkit::IValueModel<bool>& getIncludesDescent() = 0;
    virtual ModelToolkit::IValueModel<bool>& getShowAutomatically() = 0;
    // Colours (0x00BBGGRR) of the reserve fields while editing, and as of the last OK.
    virtual ModelToolkit::IValueModel<int>& getGasReserveBottomColor() = 0;
    virtual ModelToolkit::IValueModel<int>& getGasReserveDecoColor() = 0;
    virtual ModelToolkit::IValueModel<int>& getAppliedGasReserveBottomColor() = 0;
    virtual ModelToolkit::IValueModel<int>& getAppliedGasReserveDecoColor() = 0;
    virtual SwToolkit::FunctorAbs& getOkCommand() = 0;
    virtual SwToolkit::FunctorAbs& getAddCylinderCommand() = 0;
    virtual SwToolkit::FunctorAbs& getCancelCommand() = 0;
    virtual ModelToolkit::ITextModel& getLengthUnitText() = 0;
    virtual ModelToolkit::ITextModel& getVolumePerTimeUnitText() = 0;
    virtual ModelToolkit::ITextModel& getSpeedUnitText() = 0;
    // The templates in display units: whole litres of water volume and bar, or whole cubic feet of free
    // gas and psi. The view sets a new list to change or remove templates.
    virtual ModelToolkit::IValueModel<CylinderList>& getCylinders() = 0;
    virtual ModelToolkit::IValueModel<CylinderMinMaxData>& getCylinderMinMax() = 0;
};

} // namespace Halvex::Diving
