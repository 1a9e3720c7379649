#pragma once

#include "toolkit/ITextModel.h"
#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"
#include "toolkit/TSharedVector.h"

#include <string>

namespace Halvex::Diving {

// The simulated dive as the rows of the profile table, the switch between the plan and its backup
// variant without the lost deco gases, the names of the current dive's lost gases and the second of
// the dive the views point at. Views take every model once, when they are built, and follow the
// models; the facade never publishes its own event.
class IDiveProfileFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    // One event of the shown profile: texts ready in the user's units and, for every cell that can
    // signal a problem, its background colour (0x00BBGGRR). Every figure of a row is that of one moment,
    // its second, which a view selects with the row: the event's, and for a deep stop the diver's
    // arrival at the stop.
    struct ProfileData
    {
        std::string runtime; // "hh:mm"
        std::string depth;
        std::string gas; // oxygen, or oxygen/helium
        int gasColor = 0;
        std::string po2; // bar
        int po2Color = 0;
        double otu = 0.0; // whole percent of the daily dose
        int otuColor = 0;
        double cns = 0.0; // whole percent
        int cnsColor = 0;
        std::string end;
        int endColor = 0;
        std::string tankPressure;
        int tankPressureColor = 0;
        std::string alarm;
        int alarmColor = 0;
        unsigned int second = 0;

        bool operator==(const ProfileData& otherP) const = default;
    };
    using Rows = SwToolkit::TSharedVector<ProfileData>;

    virtual ModelToolkit::IValueModel<Rows>& getProfile() = 0;
    // False: the plan with all its deco gases; true: the backup plan without the lost ones.
    virtual ModelToolkit::IValueModel<bool>& getLostDecoShown() = 0;
    // "Mix 3 : 50, Mix 4 : 21/35"; empty when the current dive has no lost deco gases.
    virtual ModelToolkit::ITextModel& getLostGasesText() = 0;
    virtual ModelToolkit::IValueModel<bool>& getHasLostGases() = 0;
    virtual ModelToolkit::IValueModel<unsigned int>& getSelectedSecond() = 0;
};

} // namespace Halvex::Diving
