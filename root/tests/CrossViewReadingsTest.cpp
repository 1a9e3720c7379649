#include "core/plan/Cylinder.h"
#include "core/plan/DivePlan.h"
#include "core/plan/DivePlanSerie.h"
#include "core/plan/PlannerMixture.h"
#include "core/settings/IFathomixSettings.h"
#include "core/simulation/Alarm.h"
#include "core/simulation/DepthSampleContainer.h"
#include "facades/DiveProfileFacade.h"
#include "facades/DiveReadings.h"
#include "facades/IAdjusterFacade.h"
#include "facades/IChartFacade.h"
#include "facades/IDepthPlanFacade.h"
#include "facades/IDisplayFacade.h"
#include "facades/IDiveProfileFacade.h"
#include "facades/IPropertiesFacade.h"
#include "facades/MixtureText.h"
#include "facades/ProfileColors.h"
#include "root/AppManagerImp.h"
#include "testsupport/FakeMainThread.h"
#include "testsupport/TempDir.h"
#include "toolkit/ITextModel.h"
#include "toolkit/TSharedVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::ModelToolkit::ITextModel;
using Halvex::TestSupport::FakeMainThread;
using Halvex::TestSupport::TempDir;
using Row = IDiveProfileFacade::ProfileData;

namespace {

const int METRIC = 0;
const int IMPERIAL = 1;

std::string text(ITextModel& modelP)
{
    return ITextModel::getString(modelP);
}

std::string lower(std::string textP)
{
    std::transform(textP.begin(), textP.end(), textP.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return textP;
}

// The leading whole number of a text such as "163 ft".
int number(const std::string& textP)
{
    return std::stoi(textP);
}

struct Gas
{
    int oxygen;
    int helium;
    int type;
    double size; // m3
};

// A level of the depth-plan table as a diver types it, in the unit shown: depth, bottom minutes, and
// the index of its gas among the plan's gases.
struct Level
{
    int depth;
    int minutes;
    std::size_t gas = 0;
};

// A plan as a diver enters it: the gases, then the levels.
struct Plan
{
    const char* name;
    std::vector<Gas> gases;
    std::vector<Level> metricLevels;
    std::vector<Level> imperialLevels;
};

const Plan PLANS[] = {
    {"trimix with two deco gases",
     {{18, 45, Cylinder::BOTTOM, 0.024}, {50, 0, Cylinder::DECO, 0.011}, {100, 0, Cylinder::DECO, 0.007}},
     {{50, 25}},
     {{163, 25}}},
    {"air multilevel",
     {{21, 0, Cylinder::BOTTOM, 0.024}},
     {{35, 15}, {20, 10}, {10, 10}},
     {{115, 15}, {66, 10}, {33, 10}}},
    // The ascent to the air level announces a deep stop a second before it reaches the level, where the
    // diver switches to air: the stop is breathed on air, not on the trimix of its announcement. The
    // levels are chosen in each unit so that the switch falls there.
    {"trimix, then a level on air",
     {{18, 45, Cylinder::BOTTOM, 0.024}, {21, 0, Cylinder::BOTTOM, 0.024}},
     {{50, 15}, {30, 10, 1}},
     {{161, 15}, {96, 10, 1}}},
};

// The planner over one root, as the window shows it: every view's facade, and the seconds the profile
// table lists.
class Views
{
public:
    Views(AppManagerImp& rootP, FakeMainThread& mainThreadP) : m_root(rootP), m_mainThread(mainThreadP) {}

    void plan(const Plan& planP, int unitP)
    {
        const std::shared_ptr<DivePlan> current = m_root.getSerie().getCurrentPlan();
        for (std::uint32_t i = 0; i < planP.gases.size(); ++i) {
            const Gas& gas = planP.gases[i];
            current->setMixture(i, PlannerMixture(PlannerMixture::PRIMARY, gas.oxygen, gas.helium,
                                                  Cylinder("", gas.type, gas.size, 232000)));
        }
        m_root.getSettings().getUnit().setValue(unitP);
        IDepthPlanFacade& table = m_root.getDepthPlanFacade();
        const IDepthPlanFacade::Names gasNames = table.getMixtureNames().getValue();
        std::vector<IDepthPlanFacade::DepthPlanData> levels;
        for (const Level& level : unitP == METRIC ? planP.metricLevels : planP.imperialLevels) {
            levels.push_back({level.depth, level.minutes, gasNames->at(level.gas)});
        }
        table.getRows().setValue(Halvex::SwToolkit::makeSharedVector(levels));
        table.getApplyCommand()();
        DepthSampleContainer& samples = m_root.getSamples();
        do {
            ASSERT_TRUE(m_mainThread.waitForPosted(1)) << "no simulation completed";
            m_mainThread.runPending();
        } while (samples.getMode() != DepthSampleContainer::NONE ||
                 *samples.getSamples().getValue() != current->getSamples());
        rows = *m_root.getDiveProfileFacade().getProfile().getValue();
    }

    std::string unit() const { return ITextModel::getString(m_root.getUnits().getLengthUnitText()); }

    // A number of the length unit with the unit, as the table writes a depth.
    std::string depth(int valueP) const { return std::to_string(valueP) + " " + unit(); }

    struct Display
    {
        std::string depth;
        std::string tankPressure;
        std::string gas;
        std::string maxDepth;
        std::string po2;
        std::string oxygenToxicity;
    };
    // The display panel at a second, each field in the mode that shows the quantity.
    Display display(std::uint32_t secondP)
    {
        IDisplayFacade& display = m_root.getDisplayFacade();
        m_root.getSamples().getSelectedSecond().setValue(secondP);
        Display shown;
        // "DEPTH FT": the unit is the caption's last word.
        const std::string caption = text(display.getDepthUnit());
        shown.depth = text(display.getDepth()) + " " + lower(caption.substr(caption.rfind(' ') + 1));
        display.getLeftMode().setValue(0);
        shown.tankPressure = text(display.getLeftValue()) + " " + lower(text(display.getLeftCaption()));
        display.getLeftMode().setValue(1);
        shown.gas = text(display.getLeftValue());
        display.getLeftMode().setValue(2);
        shown.maxDepth = text(display.getLeftValue()) + " " + unit();
        display.getLeftMode().setValue(0);
        display.getRightMode().setValue(1);
        shown.po2 = text(display.getRightValue());
        display.getRightMode().setValue(2);
        shown.oxygenToxicity = text(display.getRightValue());
        display.getRightMode().setValue(0);
        return shown;
    }

    // The chart's marks of one kind, at a second or (none) of the whole dive, in time order.
    std::vector<std::string> marks(int kindP, std::optional<std::uint32_t> secondP = std::nullopt)
    {
        std::vector<std::string> texts;
        for (const IChartFacade::Mark& mark : *m_root.getChartFacade().getMarks().getValue()) {
            if (mark.kind == kindP && (!secondP || mark.time == *secondP)) {
                texts.push_back(mark.text);
            }
        }
        return texts;
    }

    // The chart's marks of the deep stop the diver arrives at at a second.
    std::vector<std::string> deepStopMarks(std::uint32_t arrivalP)
    {
        std::vector<std::string> texts;
        for (const IChartFacade::Mark& mark : *m_root.getChartFacade().getMarks().getValue()) {
            if (mark.kind == Alarm::DEEP_STOP && deepStopArrival(mark.time) == arrivalP) {
                texts.push_back(mark.text);
            }
        }
        return texts;
    }

    AppManagerImp& root() { return m_root; }

    std::vector<Row> rows;

private:
    AppManagerImp& m_root;
    FakeMainThread& m_mainThread;
};

bool isDeepStop(const Row& rowP)
{
    return rowP.alarm == eventName(Alarm::DEEP_STOP);
}

// "Deep stop 31m 18/45 1min" names the depth where the diver waits, "31m", and the gas breathed there,
// "18/45".
struct DeepStopMark
{
    std::string depth;
    std::string gas;
};

DeepStopMark deepStopMark(const std::string& markP)
{
    std::istringstream words(markP.substr(eventName(Alarm::DEEP_STOP).size()));
    DeepStopMark mark;
    words >> mark.depth >> mark.gas;
    return mark;
}

// The chart's mark of the deep stop a row names; none for another row, or where the chart has no single
// mark for the stop (the test counts the marks).
std::optional<DeepStopMark> deepStopMarkOf(Views& viewsP, std::size_t rowP)
{
    if (!isDeepStop(viewsP.rows[rowP])) {
        return std::nullopt;
    }
    const std::vector<std::string> marks = viewsP.deepStopMarks(viewsP.rows[rowP].second);
    return marks.size() == 1 ? std::optional(deepStopMark(marks.front())) : std::nullopt;
}

// "Mix 2 - 18%/45%" is the gas "18/45".
std::string markGas(const std::string& markP)
{
    std::string gas = markP.substr(markP.find(" - ") + 3);
    gas.erase(std::remove(gas.begin(), gas.end(), '%'), gas.end());
    return gas;
}

// One view's reading of a quantity at the second of a profile row; none where the view does not show
// it there. Each quantity at each second must read the same in every view that shows it.
struct RowReading
{
    const char* quantity;
    const char* view;
    std::function<std::optional<std::string>(Views&, std::size_t)> read;
};

const RowReading AT_EACH_ROW[] = {
    // Where the diver is at that second; a row is the moment it describes, a deep stop row the arrival
    // at the stop it names.
    {"depth", "profile table", [](Views& v, std::size_t i) { return std::optional(v.rows[i].depth); }},
    {"depth", "display",
     [](Views& v, std::size_t i) { return std::optional(v.display(v.rows[i].second).depth); }},
    {"gas", "profile table", [](Views& v, std::size_t i) { return std::optional(v.rows[i].gas); }},
    {"gas", "display",
     [](Views& v, std::size_t i) { return std::optional(v.display(v.rows[i].second).gas); }},
    {"gas", "chart",
     [](Views& v, std::size_t i) -> std::optional<std::string> {
         const std::vector<std::string> marks = v.marks(Alarm::GAS_CHANGED, v.rows[i].second);
         return marks.empty() ? std::nullopt : std::optional(markGas(marks.front()));
     }},
    {"gas", "chart's deep stop mark",
     [](Views& v, std::size_t i) -> std::optional<std::string> {
         const std::optional<DeepStopMark> mark = deepStopMarkOf(v, i);
         return mark ? std::optional(mark->gas) : std::nullopt;
     }},
    {"tank pressure", "profile table",
     [](Views& v, std::size_t i) { return std::optional(v.rows[i].tankPressure); }},
    {"tank pressure", "display",
     [](Views& v, std::size_t i) { return std::optional(v.display(v.rows[i].second).tankPressure); }},
    {"pO2", "profile table", [](Views& v, std::size_t i) { return std::optional(v.rows[i].po2); }},
    // The display's two decimals as the table shows a pO2.
    {"pO2", "display",
     [](Views& v, std::size_t i) {
         return std::optional(DiveProfileFacade::po2Text(std::stod(v.display(v.rows[i].second).po2)));
     }},
    // The display's OLF% is the larger of the table's OTU and CNS.
    {"oxygen toxicity", "profile table",
     [](Views& v, std::size_t i) {
         return std::optional(std::to_string(static_cast<int>(std::max(v.rows[i].otu, v.rows[i].cns))));
     }},
    {"oxygen toxicity", "display",
     [](Views& v, std::size_t i) { return std::optional(v.display(v.rows[i].second).oxygenToxicity); }},
    // The depth where the diver waits at a deep stop: the row, the chart's mark and the stop's first row.
    {"deep stop", "profile table",
     [](Views& v, std::size_t i) -> std::optional<std::string> {
         return isDeepStop(v.rows[i]) ? std::optional(v.rows[i].depth) : std::nullopt;
     }},
    // The chart marks a deep stop where it is announced, a moment before the diver arrives.
    {"deep stop", "chart",
     [](Views& v, std::size_t i) -> std::optional<std::string> {
         const std::optional<DeepStopMark> mark = deepStopMarkOf(v, i);
         return mark ? std::optional(std::to_string(number(mark->depth)) + " " + v.unit()) : std::nullopt;
     }},
    {"deep stop", "profile table, next row",
     [](Views& v, std::size_t i) -> std::optional<std::string> {
         return isDeepStop(v.rows[i]) && i + 1 < v.rows.size() ? std::optional(v.rows[i + 1].depth)
                                                               : std::nullopt;
     }},
};

// The quantities of the whole dive, "quantity" -> view -> value.
using Readings = std::map<std::string, std::map<std::string, std::string>>;

void readWholeDive(Views& viewsP, Readings& readingsP)
{
    AppManagerImp& root = viewsP.root();
    const std::vector<Row>& rows = viewsP.rows;

    const auto deepest = std::max_element(rows.begin(), rows.end(), [](const Row& aP, const Row& bP) {
        return number(aP.depth) < number(bP.depth);
    });
    readingsP["maximum depth"]["profile table"] = deepest->depth;
    readingsP["maximum depth"]["properties"] = text(root.getPropertiesFacade().getMaxDepth());
    readingsP["maximum depth"]["display"] = viewsP.display(root.getSamples().getDiveTime()).maxDepth;
    int deepestLevel = 0;
    for (const IDepthPlanFacade::DepthPlanData& level : *root.getDepthPlanFacade().getRows().getValue()) {
        deepestLevel = std::max(deepestLevel, level.depth);
    }
    readingsP["maximum depth"]["depth plan"] = viewsP.depth(deepestLevel);

    // The gas page's "END @ deepest use" of each gas, and the table's deepest row on that gas.
    const std::vector<PlannerMixture>& gases = root.getSerie().getCurrentPlan()->getMixtures();
    for (unsigned int i = 0; i < gases.size(); ++i) {
        if (gases[i].getState() != PlannerMixture::PRIMARY) {
            continue;
        }
        const std::string name = "END at the deepest use of " + mixtureText(gases[i]);
        const Row* deepestOnGas = nullptr;
        for (const Row& row : rows) {
            if (row.gas == mixtureText(gases[i]) &&
                (deepestOnGas == nullptr || number(row.depth) > number(deepestOnGas->depth))) {
                deepestOnGas = &row;
            }
        }
        readingsP[name]["gas plan"] = text(root.getAdjusterFacade().getEnd(i));
        readingsP[name]["profile table"] =
            deepestOnGas != nullptr ? deepestOnGas->end + " @ " + deepestOnGas->depth : "-";
    }
}

std::string disagreement(const std::map<std::string, std::string>& byViewP)
{
    std::string text;
    for (const auto& [view, value] : byViewP) {
        text += "\n  " + view + ": " + value;
    }
    return text;
}

// Each quantity that several views show at one second, or for the whole dive, reads one value in all of
// them, for plans with trimix and deco gases, with air on several levels, and with a switch from trimix to
// air on the way to a deep stop, in both unit systems.
TEST(CrossViewReadings, EveryViewShowsOneValueOfAQuantity)
{
    for (const Plan& plan : PLANS) {
        for (const int unit : {METRIC, IMPERIAL}) {
            SCOPED_TRACE(std::string(plan.name) + (unit == METRIC ? ", metric" : ", imperial"));
            FakeMainThread mainThread;
            const TempDir folder;
            AppManagerImp root(folder.path());
            Views views(root, mainThread);
            views.plan(plan, unit);
            ASSERT_GT(views.rows.size(), 5u);
            // The chart marks each deep stop of the table once, and nothing else as one.
            for (const Row& row : views.rows) {
                if (isDeepStop(row)) {
                    EXPECT_EQ(views.deepStopMarks(row.second).size(), 1u)
                        << "deep stop at " << row.second << " s";
                }
            }
            EXPECT_EQ(
                views.marks(Alarm::DEEP_STOP).size(),
                static_cast<std::size_t>(std::count_if(views.rows.begin(), views.rows.end(), isDeepStop)));

            Readings readings;
            for (std::size_t i = 0; i < views.rows.size(); ++i) {
                for (const RowReading& reading : AT_EACH_ROW) {
                    if (const std::optional<std::string> value = reading.read(views, i)) {
                        const std::string at = std::string(reading.quantity) + " at " +
                                               std::to_string(views.rows[i].second) + " s";
                        // Several rows of one second read the same.
                        std::map<std::string, std::string>& byView = readings[at];
                        const auto [held, fresh] = byView.emplace(reading.view, *value);
                        EXPECT_TRUE(fresh || held->second == *value)
                            << at << ": " << reading.view << " reads " << held->second << " and " << *value;
                    }
                }
            }
            readWholeDive(views, readings);

            for (const auto& [quantity, byView] : readings) {
                // A reading of one view only compares a value with itself.
                EXPECT_GE(byView.size(), 2u) << quantity << disagreement(byView);
                std::vector<std::string> values;
                for (const auto& [view, value] : byView) {
                    values.push_back(value);
                }
                EXPECT_TRUE(std::all_of(values.begin(), values.end(),
                                        [&](const std::string& v) { return v == values[0]; }))
                    << quantity << disagreement(byView);
            }
            // The dive ends at the surface, in every unit.
            EXPECT_EQ(views.rows.back().depth, views.depth(0));
        }
    }
}

} // namespace
