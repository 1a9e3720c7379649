#pragma once

#include "toolkit/ITextModel.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"

namespace Halvex::Diving {

// What the plan-properties panel shows: the current dive's time and maximum depth and the personal
// settings that shape the plan, each as ready-made text in the user's units, and the font colours
// (0x00BBGGRR) that flag a low gas reserve. Read-only; the panel takes every model once, when it is
// built, and follows the models, never the facade's own event.
class IPropertiesFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    virtual ModelToolkit::ITextModel& getDiveTime() = 0;
    virtual ModelToolkit::ITextModel& getMaxDepth() = 0;
    virtual ModelToolkit::IValueModel<int>& getGasReserveBottomColor() = 0;
    virtual ModelToolkit::IValueModel<int>& getGasReserveDecoColor() = 0;
    virtual ModelToolkit::ITextModel& getPersonalMode() = 0;
    virtual ModelToolkit::ITextModel& getAltitudeMode() = 0;
    virtual ModelToolkit::ITextModel& getBottomSac() = 0;
    virtual ModelToolkit::ITextModel& getDecoSac() = 0;
    virtual ModelToolkit::ITextModel& getMaxPpo2Bottom() = 0;
    virtual ModelToolkit::ITextModel& getMaxPpo2Deco() = 0;
    virtual ModelToolkit::ITextModel& getGasReserveBottom() = 0;
    virtual ModelToolkit::ITextModel& getGasReserveDeco() = 0;
    virtual ModelToolkit::ITextModel& getMaxEnd() = 0;
    virtual ModelToolkit::ITextModel& getGasSwitchStop() = 0;
    virtual ModelToolkit::ITextModel& getDescentRate() = 0;
};

} // namespace Halvex::Diving
