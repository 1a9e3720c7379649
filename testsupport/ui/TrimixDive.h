#pragma once

#include "core/plan/DivePlan.h"
#include "facades/IDepthPlanFacade.h"
#include "facades/IPropertiesFacade.h"
#include "root/AppManager.h"
#include "testsupport/TempDir.h"
#include "toolkit/ITextModel.h"
#include "toolkit/TSharedVector.h"

#include <string>
#include <vector>

namespace TrimixDive {

// The default gases of a fresh start over the folder: trimix 21/35 in a 24-litre bottom cylinder and
// nitrox 50 in an 11-litre deco cylinder (both 232 bar), oxygen in a 3-litre cylinder kept as a spare,
// the other five off.
inline void writeGases(const Halvex::TestSupport::TempDir& folderP)
{
    std::string gases =
        "<?xml version=\"1.0\" ?>\n<HalvexDivePlanMixtures version=\"1\">\n<Mixtures>\n"
        "<Mixture state=\"1\" o2=\"21\" he=\"35\" cyl_name=\"\" cyl_type=\"1\" cyl_size=\"0.024\" "
        "cyl_pressure=\"232000\" />\n"
        "<Mixture state=\"1\" o2=\"50\" he=\"0\" cyl_name=\"\" cyl_type=\"2\" cyl_size=\"0.011\" "
        "cyl_pressure=\"232000\" />\n"
        "<Mixture state=\"2\" o2=\"100\" he=\"0\" cyl_name=\"\" cyl_type=\"2\" cyl_size=\"0.003\" "
        "cyl_pressure=\"200000\" />\n";
    for (std::size_t i = 3; i < Halvex::Diving::DivePlan::NUMBER_OF_MIXTURES; ++i) {
        gases += "<Mixture state=\"0\" o2=\"21\" he=\"0\" cyl_name=\"\" cyl_type=\"1\" cyl_size=\"0.024\" "
                 "cyl_pressure=\"232000\" />\n";
    }
    gases += "</Mixtures>\n</HalvexDivePlanMixtures>\n";
    folderP.write("DefaultPlannerGases.xml", gases);
}

// 40 m for 25 minutes on the first gas, entered as the depth-plan page enters it.
inline void planDive(Halvex::Diving::AppManager& appP)
{
    Halvex::Diving::IDepthPlanFacade& plan = appP.getDepthPlanFacade();
    const std::string gas = plan.getMixtureNames().getValue()->front();
    plan.getRows().setValue(Halvex::SwToolkit::makeSharedVector(
        std::vector<Halvex::Diving::IDepthPlanFacade::DepthPlanData>{{40, 25, gas}}));
    plan.getApplyCommand()();
}

// The dive has been simulated once its properties show a dive time.
inline bool simulated(Halvex::Diving::AppManager& appP)
{
    return Halvex::ModelToolkit::ITextModel::getString(appP.getPropertiesFacade().getDiveTime()) !=
           "00:00:00";
}

} // namespace TrimixDive
