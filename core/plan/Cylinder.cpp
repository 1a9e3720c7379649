/*
 * Fills a cylinder's four fields as given, without range checks, moving the name.
 */
#include "core/plan/Cylinder.h"

#include <utility>

namespace Halvex::Diving {

Cylinder::Cylinder(std::string nameP, int defaultTypeP, double sizeP, int pressureP)
    : name(std::move(nameP)), defaultType(defaultTypeP), size(sizeP), pressure(pressureP)
{}

} // namespace Halvex::Diving
