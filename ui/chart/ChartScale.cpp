/*
 * Computes the numbers behind the chart's two axes: how far they reach, where ticks and labels
 * stand, what the labels say and how the cursor moves. tickStep() does the common work of finding
 * a label distance, and the depth and time versions only supply their desired step, label size and
 * multiples. All functions are free of state. Depths go in as hundredths of a metre and are
 * converted to the length unit only for the label text and the five-foot step.
 */
#include "ui/chart/ChartScale.h"

#include "toolkit/IUnit.h"
#include "toolkit/Rounding.h"

#include <algorithm>
#include <cmath>

namespace Halvex::Diving {

namespace {

const double CONTENT_MARGIN = 100.0;
const double METRE = 100.0;
const double FIVE = 5.0;
const int FEET = 5; // the length unit's selection
const double MINUTE = 60.0;
// Label steps as multiples of the desired one: 1, 2, 5, 10 ... metres or five feet; 5, 10, 15, 30 ...
// minutes.
const std::vector<double> DEPTH_MULTIPLES{1, 2, 5, 10, 20, 50};
const std::vector<double> TIME_MULTIPLES{1, 2, 3, 6, 12, 24, 48};

// Qt draws a text a whole pixel high or wide.
double labelShare(double textP)
{
    // Rounds the text up to whole pixels before the margin is added: a height of 12.3 needs a
    // share of 23.
    return std::ceil(textP) + LABEL_MARGIN;
}

} // namespace

int grownPosition(double contentMaxP, const ScaleBar& barP)
{
    const int content = SwToolkit::toWholeNumber(contentMaxP) + static_cast<int>(CONTENT_MARGIN);
    // On the depth scale at its first position, content of 1500 gives 1600 and stays at 2000, 3000
    // gives 3100, and 11950 gives 12050, which is cut to 12000.
    return std::clamp(std::max({content, barP.min, barP.position}), barP.min, barP.max);
}

double tickStep(double rangeP, double pixelsP, double desiredP, double minShareP,
                const std::vector<double>& multiplesP)
{
    double step = desiredP;
    for (double multiple : multiplesP) {
        step = desiredP * multiple;
        // For a range of 2000 on 300 pixels with a desired step of 100 and a share of 22, step 100
        // has 21 ticks and leaves 300 / 22 = 13.6, too little; step 200 has 11 and leaves 300 / 12
        // = 25, so 200 is taken. An empty range takes the first multiple.
        if (rangeP <= 0.0 ||
            pixelsP / static_cast<double>(tickValues(rangeP, step).size() + 1) >= minShareP) {
            break;
        }
    }
    return step;
}

std::vector<double> tickValues(double maxP, double stepP)
{
    std::vector<double> values;
    // A step of 0 would never get past the maximum and the loop would not end.
    if (stepP <= 0.0) {
        return values;
    }
    // A whisker of tolerance keeps a last tick that lands on the maximum by way of rounding errors.
    for (int i = 0; i * stepP <= maxP + stepP * 1e-9; ++i) {
        values.push_back(i * stepP);
    }
    return values;
}

std::vector<double> minorTickValues(double maxP, double stepP, int countP)
{
    std::vector<double> values;
    if (countP <= 0) {
        return values;
    }
    // countP ticks cut a step into countP + 1 parts: four ticks in a step of 100 stand 20 apart.
    const double minor = stepP / (countP + 1);
    for (double major : tickValues(maxP, stepP)) {
        for (int i = 1; i <= countP; ++i) {
            const double value = major + i * minor;
            if (value > maxP + minor * 1e-9) {
                // The values ascend, so the first one beyond the maximum ends the whole list: with
                // a maximum of 250 the example stops after 240.
                return values;
            }
            values.push_back(value);
        }
    }
    return values;
}

double depthTickStep(const ModelToolkit::IUnit& lengthUnitP)
{
    // Five feet are 1.524 m, which makes a step of 152.4 chart values.
    return lengthUnitP.getSelection() == FEET ? lengthUnitP.toBase(FIVE) * METRE : METRE;
}

double depthLabelStep(double rangeP, double pixelsP, double fontHeightP,
                      const ModelToolkit::IUnit& lengthUnitP)
{
    return tickStep(rangeP, pixelsP, depthTickStep(lengthUnitP), labelShare(fontHeightP), DEPTH_MULTIPLES);
}

double timeLabelStep(double rangeP, double pixelsP, double labelWidthP)
{
    return tickStep(rangeP, pixelsP, FIVE * MINUTE, labelShare(labelWidthP), TIME_MULTIPLES);
}

std::string depthLabel(double chartValueP, const ModelToolkit::IUnit& lengthUnitP)
{
    // Rounds to the nearest number because the conversion back may end just beside a whole one;
    // cutting off could turn 15 feet into 14.
    return std::to_string(SwToolkit::nearestWhole(lengthUnitP.fromBase(chartValueP / METRE)));
}

std::string timeLabel(double secondsP)
{
    // Integer division: 359 seconds give 5.
    return std::to_string(SwToolkit::toWholeNumber(secondsP) / static_cast<int>(MINUTE));
}

double cursorStep(double cursorP, int directionP, double minP, double maxP)
{
    if (directionP > 0) {
        // From 1470 with the end at 1500 the cursor goes to 1500, not to 1530. Any direction that
        // is not positive steps back.
        return maxP - cursorP < MINUTE ? maxP : cursorP + MINUTE;
    }
    return cursorP - minP < MINUTE ? minP : cursorP - MINUTE;
}

unsigned int cursorSecond(double cursorP)
{
    // The check comes before the cast, since a negative number would wrap round to a huge unsigned
    // one.
    return cursorP < 0.0 ? 0u : static_cast<unsigned int>(SwToolkit::toWholeNumber(cursorP));
}

} // namespace Halvex::Diving
