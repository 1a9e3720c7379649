#pragma once

#include "toolkit/IValueModel.h"
#include "toolkit/NullType.h"
#include "toolkit/TModelFacadeBase.h"
#include "toolkit/TSharedVector.h"

#include <cstdint>
#include <string>

namespace Halvex::Diving {

// The deco gases of the current dive, each with a mark for a gas lost during the dive. The view marks
// gases by setting the list to a new one holding the same entries with changed marks; the facade then
// writes the marked gases into the dive and switches the profile views to the backup plan.
class IBackupPlanFacade : public Adapters::TModelFacadeBase<SwToolkit::NullType>
{
public:
    struct BackupPlanData
    {
        bool lost = false;
        std::string name;          // "Mix 3 : 50"
        std::uint32_t mixture = 0; // index among the dive's eight gases

        bool operator==(const BackupPlanData& otherP) const = default;
    };
    using BackupPlans = SwToolkit::TSharedVector<BackupPlanData>;

    virtual ModelToolkit::IValueModel<BackupPlans>& getBackupPlans() = 0;
};

} // namespace Halvex::Diving
