/*
 * Reduces a depth series of one value per second to its corners, merges gas changes into them, and
 * expands timed samples back into such a series. A series holds no times itself: depths[i] belongs
 * to the second startTime + i. applyGasChanges runs simplify first and then walks corners and
 * changes together by time, so the changes must be sorted.
 */
#include "core/plan/DepthSampler.h"

#include "toolkit/ErrorLog.h"

#include <cmath>

namespace Halvex::Diving::DepthSampler {

namespace {

const double CORNER_TOLERANCE = 0.01;
const double LINE_TOLERANCE = 0.001;

} // namespace

// Neither t nor t1 may lie before t0, as the unsigned differences would wrap round.
double interpolate(std::uint32_t t, std::uint32_t t0, double d0, std::uint32_t t1, double d1)
{
    if (t1 == t0) {
        return d0;
    }
    return d0 + static_cast<double>(t - t0) * (d1 - d0) / static_cast<double>(t1 - t0);
}

// Tests each second c against the straight line from the anchor to c. For depths 3, 3, 3, 4, 5 the
// line to c = 3 passes 0.33 m from the middle point at second 1, which is level with the anchor,
// so the corner is second 2, where the level stretch ends. The result is seconds 0, 2 and 4.
void simplify(std::vector<ProfileSample>& corners, const std::vector<double>& depths, std::uint32_t startTime)
{
    if (depths.empty()) {
        return;
    }
    corners.emplace_back(startTime, depths[0]);
    const std::uint32_t last = static_cast<std::uint32_t>(depths.size() - 1);
    if (last == 0) {
        return;
    }
    std::uint32_t anchor = 0;
    std::uint32_t middle = 0;
    for (std::uint32_t c = 1; c <= last; ++c) {
        // Along a level stretch both tests below come out 0 (the line's slope is 0): no corner.
        const double level = depths[anchor];
        if (depths[c] == level && depths[c - 1] == level && depths[middle] == level) {
            middle = anchor + (c - anchor) / 2;
            continue;
        }
        bool found = false;
        std::uint32_t corner = 0;
        const double offLine =
            std::fabs(interpolate(middle, anchor, depths[anchor], c, depths[c]) - depths[middle]);
        if (offLine > CORNER_TOLERANCE) {
            found = true;
            corner = std::fabs(depths[middle] - depths[anchor]) >= CORNER_TOLERANCE ? c : c - 1;
        } else {
            // A bend in the latest second shows most at c - 1 and less at the middle, hence a
            // second test there with the finer tolerance.
            const double step =
                std::fabs(interpolate(c - 1, anchor, depths[anchor], c, depths[c]) - depths[c - 1]);
            if (step > LINE_TOLERANCE) {
                found = true;
                corner = std::fabs(depths[c] - depths[anchor]) >= CORNER_TOLERANCE ? c : c - 1;
            }
        }
        if (found) {
            corners.emplace_back(startTime + corner, depths[corner]);
            // The next line starts at c even when the corner was set at c - 1.
            anchor = c;
        }
        middle = anchor + (c - anchor) / 2;
    }
    corners.emplace_back(startTime + last, depths[last]);
}

void applyGasChanges(std::vector<PlanSample>& samples, const std::vector<double>& depths,
                     const std::vector<GasChange>& gasChanges, const PlannerMixture* startMix,
                     std::uint32_t startTime)
{
    std::vector<ProfileSample> corners;
    applyGasChanges(samples, depths, gasChanges, startMix, startTime, corners);
}

void applyGasChanges(std::vector<PlanSample>& samples, const std::vector<double>& depths,
                     const std::vector<GasChange>& gasChanges, const PlannerMixture* startMix,
                     std::uint32_t startTime, std::vector<ProfileSample>& corners)
{
    corners.clear();
    simplify(corners, depths, startTime);
    // On failure the corners are already filled, but no samples are added.
    if (!VERIFY(gasChanges.size() || startMix)) {
        return;
    }
    auto next = gasChanges.begin();
    const PlannerMixture* inUse = startMix;
    if (inUse == nullptr) {
        // Without a start gas the first change supplies it from the first corner on, whatever its
        // time, and gets no sample of its own.
        inUse = next->mixture;
        ++next;
    }
    for (const ProfileSample& corner : corners) {
        // A change exactly on a corner needs no extra sample; the corner's own carries the new
        // gas.
        if (next != gasChanges.end() && next->time == corner.time) {
            inUse = next->mixture;
            ++next;
        } else {
            while (next != gasChanges.end() && next->time < corner.time) {
                inUse = next->mixture;
                // A change before the series starts has no depth to show; it only sets the gas.
                if (next->time >= startTime) {
                    // The index stays in range because the change lies before a corner, and no
                    // corner lies past the last depth.
                    samples.emplace_back(next->time, depths[next->time - startTime], next->mixture);
                }
                ++next;
            }
        }
        samples.emplace_back(corner.time, corner.depth, inUse);
    }
}

// Each pair fills the seconds from its first time up to but excluding its second, and the last
// depth closes the series: 0 m at 0 s, 30 m at 3 s and 30 m at 5 s give 0, 10, 20, 30, 30, 30. A
// pair whose time does not increase adds nothing.
void toSecondDepths(std::vector<double>& depths, const std::vector<PlanSample>& samples)
{
    if (samples.empty()) {
        return;
    }
    std::size_t count = 1;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i].time > samples[i - 1].time) {
            count += samples[i].time - samples[i - 1].time;
        }
    }
    depths.reserve(depths.size() + count);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const PlanSample& p = samples[i - 1];
        const PlanSample& q = samples[i];
        if (q.depth == p.depth && q.time > p.time) {
            // A level stretch: every second's interpolation adds 0 to the depth.
            depths.insert(depths.end(), q.time - p.time,
                          interpolate(p.time, p.time, p.depth, q.time, q.depth));
            continue;
        }
        for (std::uint32_t t = p.time; t < q.time; ++t) {
            depths.push_back(interpolate(t, p.time, p.depth, q.time, q.depth));
        }
    }
    depths.push_back(samples.back().depth);
}

} // namespace Halvex::Diving::DepthSampler
