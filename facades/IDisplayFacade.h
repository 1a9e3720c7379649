#pragma once

#include "toolkit/ITextModel.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"

namespace Halvex::Diving {

// The texts of a simulated dive-computer display at the selected second: the depth, the ceiling, the
// ascent or no-decompression time, and two fields whose contents the user switches (left: tank
// pressure, mix, maximum depth; right: dive time, ppO2, oxygen load). The captions are the display's
// own fixed texts, the same in every language. The facade never publishes its own event: views follow
// the text models, and switch a field by writing (mode + 1) mod 3 into its mode model.
class IDisplayFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    virtual ModelToolkit::ITextModel& getDepth() = 0;
    virtual ModelToolkit::ITextModel& getDepthUnit() = 0;
    virtual ModelToolkit::ITextModel& getAscentTime() = 0;
    virtual ModelToolkit::ITextModel& getAscentTimeCaption() = 0;
    virtual ModelToolkit::ITextModel& getCeiling() = 0;
    virtual ModelToolkit::ITextModel& getCeilingCaption() = 0;
    virtual ModelToolkit::ITextModel& getLeftCaption() = 0;
    virtual ModelToolkit::ITextModel& getLeftValue() = 0;
    virtual ModelToolkit::ITextModel& getRightCaption() = 0;
    virtual ModelToolkit::ITextModel& getRightValue() = 0;
    // 0..2; any other value is refused.
    virtual ModelToolkit::IValueModel<int>& getLeftMode() = 0;
    virtual ModelToolkit::IValueModel<int>& getRightMode() = 0;
};

} // namespace Halvex::Diving
