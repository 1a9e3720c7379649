#pragma once

#include <string>
#include <vector>

namespace Halvex::ModelToolkit {
class IUnit;
}

namespace Halvex::Diving {

// The scales of the profile chart. Both axes start at 0; each maximum is the position of a scroll bar
// that sets the scale (it does not pan). Depths are chart values (hundredths of a metre), times seconds.

struct ScaleBar
{
    int min;
    int max;
    int position;
};

// 20 to 120 m, showing 20 m at first.
inline constexpr ScaleBar DEPTH_SCALE{2000, 12000, 2000};
// 20 to 600 minutes, showing 25 minutes at first.
inline constexpr ScaleBar TIME_SCALE{1200, 36000, 1500};

// The position a scale bar takes for content that reaches contentMaxP: the content plus a margin of
// 100 (1 m, 100 s), never below the bar's minimum or its current position, so the axis grows with the
// plan but never shrinks by itself; never beyond the bar's maximum.
int grownPosition(double contentMaxP, const ScaleBar& barP);

// Qt Charts shares the length of the chart's contents (not only the plot's) out among the labels of an
// axis, one share more than there are labels, and cuts a label to "..." when its text with this margin
// (a few pixels about the text and a padding on either side, measured) is taller (a vertical axis) or
// wider (a horizontal one) than its share.
inline constexpr double LABEL_MARGIN = 10.0;

// The distance between labelled ticks on an axis of rangeP units whose labels share pixelsP pixels: the
// first of desiredP times each of multiplesP (ascending) that gives each label at least minShareP
// pixels; the largest when none does.
double tickStep(double rangeP, double pixelsP, double desiredP, double minShareP,
                const std::vector<double>& multiplesP);
// 0, stepP, 2 stepP, ... up to maxP.
std::vector<double> tickValues(double maxP, double stepP);
// The minor ticks between the labelled ones, countP in each step (the last step may be cut by maxP).
std::vector<double> minorTickValues(double maxP, double stepP, int countP);

// The desired depth step: 1 m, or 5 ft when the length unit is feet.
double depthTickStep(const ModelToolkit::IUnit& lengthUnitP);
// The step of the depth labels on an axis of rangeP chart values sharing pixelsP pixels, for labels in a
// font fontHeightP pixels high: 1, 2, 5, 10, 20 or 50 m (or as many times 5 ft), the first that leaves
// every label whole.
double depthLabelStep(double rangeP, double pixelsP, double fontHeightP,
                      const ModelToolkit::IUnit& lengthUnitP);
// The step of the time labels on an axis of rangeP seconds sharing pixelsP pixels, whose widest label is
// labelWidthP pixels wide: 5, 10, 15, 30, 60, 120 or 240 minutes, the first that leaves every label
// whole.
double timeLabelStep(double rangeP, double pixelsP, double labelWidthP);
// A depth tick's label in the length unit, whole numbers.
std::string depthLabel(double chartValueP, const ModelToolkit::IUnit& lengthUnitP);
// A time tick's label in whole minutes, the seconds dropped.
std::string timeLabel(double secondsP);

// The cursor one minute later (directionP > 0) or earlier, but not past the axis: it stops on the axis
// end when less than a minute remains.
double cursorStep(double cursorP, int directionP, double minP, double maxP);
// The second of the dive at the cursor: whole seconds, 0 left of the start.
unsigned int cursorSecond(double cursorP);

} // namespace Halvex::Diving
