#include "Schedule.h"
#include "testsupport/ReferencePlans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Halvex::Diving;
using namespace Halvex::Diving::Testing;
namespace Plans = Halvex::TestSupport::ReferencePlans;

namespace {

// The schedules this planner gives for the benchmarks' reference plans, with the default settings.
// A change that moves a stop by a second fails here and must be looked at before these are updated.
// Plan C's dives are each the last of a run over the dives up to it.
TEST(ReferenceScheduleTest, TheReferencePlansKeepTheirSchedules)
{
    struct Case
    {
        const char* name;
        void (*plan)(Plans::Series&);
        std::vector<std::string> expected; // per dive; "lost: " lines for the variant without lost gases
    };
    const std::vector<Case> cases{
        {"A",
         Plans::planA,
         {"runtime 3283 s, deco at 400 s, stops 23.62m/60 21.28m/61 15.45m/120 3m/796, switches 1671s/50, "
          "to surface 1602 s",
          "lost: runtime 6566 s, deco at 400 s, stops 23.62m/60 15.45m/120 3m/3473, switches, to surface "
          "4881 s"}},
        {"B",
         Plans::planB,
         {"runtime 8194 s, deco at 229 s, stops 74.17m/61 69.71m/126 51.7m/186 40.71m/186 34.4m/246 "
          "21.37m/61 "
          "6m/61 3m/1274, switches 1354s/18 3012s/50 5808s/100, to surface 6812 s",
          "lost: runtime 11717 s, deco at 229 s, stops 74.17m/61 69.71m/126 51.7m/186 40.71m/186 34.4m/246 "
          "6m/61 "
          "3m/1437, switches 1354s/18 9232s/100, to surface 10331 s"}},
        {"C",
         Plans::planC,
         {"runtime 1618 s, deco at 1152 s, stops 15.03m/60 3m/180, switches, to surface 239 s",
          "runtime 2264 s, deco at 894 s, stops 15.53m/60 3m/826, switches, to surface 882 s",
          "runtime 2606 s, deco at 895 s, stops 15.5m/60 3m/1168, switches, to surface 1221 s",
          "runtime 4204 s, deco at 878 s, stops 15.49m/60 3m/2766, switches, to surface 2820 s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plans::Series series;
        c.plan(series);
        std::vector<std::string> schedules;
        for (std::size_t count = 1; count <= series.dives.size(); ++count) {
            const auto jobs = series.jobs(true, count);
            SimulationResult result;
            TissueSimulator::AscentLengths lengths{};
            TissueSimulator::simulateJobs(jobs, result, lengths);
            schedules.push_back(describeSchedule(result, jobs.back()));
            if (result.hasLostDecoVariant()) {
                schedules.push_back("lost: " + describeSchedule(result, jobs.back(), true));
            }
        }
        EXPECT_EQ(schedules, c.expected);
    }
}

} // namespace
