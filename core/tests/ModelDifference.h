#pragma once

#include "core/simulation/TrimixDataList.h"
#include "trimix/TrimixAscent.h"
#include "trimix/TrimixRGBM.h"
#include "trimix/TrimixTissueSet.h"

#include <string>

namespace Halvex::Diving::Testing {

// The first field in which two copies of the model differ, or "" when every field is equal.
std::string difference(const TrimixTissueSet& aP, const TrimixTissueSet& bP);
std::string difference(const TrimixRGBM& aP, const TrimixRGBM& bP);
std::string difference(const TrimixAscent& aP, const TrimixAscent& bP);
// The first second at which two snapshot lists read differently, or "".
std::string difference(const TrimixDataList& aP, const TrimixDataList& bP);

} // namespace Halvex::Diving::Testing
