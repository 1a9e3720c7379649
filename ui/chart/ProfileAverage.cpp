/*
 * Chooses how many samples to merge from the drawn width, then averages time and depth over runs
 * of that length.
 */
#include "ui/chart/ProfileAverage.h"

#include "toolkit/Rounding.h"

#include <algorithm>

namespace Halvex::Diving {

namespace {

const double NARROW = 150.0;

} // namespace

int averagePeriod(std::size_t countP, double lastPixelP)
{
    const int count = static_cast<int>(std::min<std::size_t>(countP, 100000000));
    if (lastPixelP > NARROW) {
        // Half of more than 150 is at least 75, so the divisor is never 0. With 3000 samples over
        // 800 pixels: 6100 / 400 + 1 = 16 samples a point, about 187 points.
        const int halfWidth = SwToolkit::toWholeNumber(lastPixelP) / 2;
        return (2 * count + 100) / halfWidth + 1;
    }
    return count / 20 + 1;
}

std::vector<ChartPoint> averagedProfile(const std::vector<ProfileSample>& samplesP, int periodP)
{
    std::vector<ChartPoint> points;
    if (samplesP.empty()) {
        return points;
    }
    const std::size_t period = static_cast<std::size_t>(std::max(periodP, 1));
    const std::size_t count = samplesP.size();
    points.reserve(count / period + 2);
    points.push_back({static_cast<double>(samplesP.front().time), samplesP.front().depth});
    if (count == 1) {
        return points;
    }
    // The samples between the first and the last, in runs.
    for (std::size_t begin = 1; begin < count - 1; begin += period) {
        // Stops short of the last sample, which is added unaveraged below: 10 samples in threes
        // give runs 1-3, 4-6 and 7-8, five points in all.
        const std::size_t end = std::min(begin + period, count - 1);
        double time = 0.0;
        double depth = 0.0;
        for (std::size_t i = begin; i < end; ++i) {
            time += samplesP[i].time;
            depth += samplesP[i].depth;
        }
        const double size = static_cast<double>(end - begin);
        points.push_back({time / size, depth / size});
    }
    points.push_back({static_cast<double>(samplesP.back().time), samplesP.back().depth});
    return points;
}

} // namespace Halvex::Diving
