/*
 * Turns mouse presses, drags and releases on the profile chart into edits of a copied list of plan
 * points, and hands the result back as an Outcome for the caller to carry out. press() records the
 * button and the point, dragStep() marks the gesture as a drag, and release() decides between
 * moving a point, opening the menu and adding a point. A release that opens the menu also
 * remembers its point, which chooseMixture() and deletePoint() then work on. The lists passed in
 * are never changed.
 */
#include "ui/chart/ChartEditor.h"

#include "ui/chart/MixtureRuns.h"

#include <algorithm>
#include <cmath>

namespace Halvex::Diving {

namespace {

// The largest value of a 32-bit unsigned integer, the type a sample's time is cast to.
const double LAST_SECOND = 4294967295.0;

bool within(int indexP, const ChartEditor::Points& pointsP)
{
    return indexP >= 0 && static_cast<std::size_t>(indexP) < pointsP.size();
}

ChartEditor::Outcome write(ChartEditor::Points pointsP, bool sortP, bool clearStaleP)
{
    if (sortP) {
        // Stable, so points that compare equal keep their former order.
        std::stable_sort(pointsP.begin(), pointsP.end());
    }
    ChartEditor::Outcome outcome;
    outcome.kind = ChartEditor::Outcome::WRITE;
    outcome.points = std::move(pointsP);
    outcome.clearStale = clearStaleP;
    return outcome;
}

} // namespace

void ChartEditor::press(Button buttonP, int pointP)
{
    m_buttonDown = true;
    m_withoutDrag = true;
    m_left = buttonP == Button::LEFT;
    // Only a left press can take hold of a point; with another button a drag moves nothing and
    // release() goes on to the menu check.
    m_pressedPoint = m_left ? std::max(pointP, -1) : -1;
}

bool ChartEditor::isDragging() const
{
    // m_pressedPoint keeps its value after the release, so it is m_buttonDown that ends the drag.
    return m_buttonDown && m_left && m_pressedPoint >= 0;
}

ChartPoint ChartEditor::dragStep(ChartPoint atP)
{
    // A single step is enough to make the coming release a move instead of a click.
    m_withoutDrag = false;
    return {std::max(atP.x, 0.0), std::max(atP.y, 0.0)};
}

ChartEditor::Outcome ChartEditor::release(Button buttonP, ChartPoint atP, int pointP, double timeMaxP,
                                          double depthMaxP, const Points& pointsP, const Names& namesP)
{
    if (!m_buttonDown) {
        return {};
    }
    m_buttonDown = false;
    // Truncation goes towards zero, so a release at -0.4 still counts as 0 and passes the checks
    // against 0.0 below, while -1.2 becomes -1 and adds no point.
    const double time = std::trunc(atP.x);
    const double depth = std::trunc(atP.y);

    if (!m_withoutDrag && m_pressedPoint >= 0) {
        // The list may have become shorter since the press, so the index is checked again before
        // it is used.
        if (!within(m_pressedPoint, pointsP)) {
            return {};
        }
        Points points = pointsP;
        IChartFacade::Sample& moved = points[static_cast<std::size_t>(m_pressedPoint)];
        moved.time = static_cast<std::uint32_t>(std::clamp(time, 0.0, LAST_SECOND));
        moved.depth = std::max(depth, 0.0);
        return write(std::move(points), true, true);
    }
    if (within(pointP, pointsP)) {
        if (buttonP != Button::RIGHT) {
            return {};
        }
        m_menuPoint = pointP;
        const std::vector<int> entries = menuMixtures(namesP);
        // The point may only carry the mark for the running gas, so the gas to check in the menu
        // is worked out from the whole list.
        const int mixture = breathedMixture(pointsP, static_cast<std::size_t>(pointP));
        const auto entry = std::find(entries.begin(), entries.end(), mixture);
        Outcome outcome;
        outcome.kind = Outcome::MENU;
        outcome.checkedEntry = entry == entries.end() ? -1 : static_cast<int>(entry - entries.begin());
        return outcome;
    }
    // The limit at LAST_SECOND keeps the cast to 32 bits below within range, whatever the axis
    // maximum is.
    if (buttonP == Button::LEFT && time >= 0.0 && time <= std::min(timeMaxP, LAST_SECOND) && depth >= 0.0 &&
        depth <= depthMaxP) {
        Points points = pointsP;
        points.emplace_back(static_cast<std::uint32_t>(time), depth, IChartFacade::RUNNING_MIXTURE);
        return write(std::move(points), true, true);
    }
    return {};
}

std::vector<int> ChartEditor::menuMixtures(const Names& namesP)
{
    std::vector<int> mixtures;
    for (std::size_t i = 0; i < namesP.size(); ++i) {
        if (!namesP[i].empty()) {
            mixtures.push_back(static_cast<int>(i));
        }
    }
    return mixtures;
}

ChartEditor::Outcome ChartEditor::chooseMixture(int entryP, const Points& pointsP, const Names& namesP) const
{
    const std::vector<int> mixtures = menuMixtures(namesP);
    // Both indices are checked against the present lists, since points and gas names can change
    // while the menu is open.
    if (!within(m_menuPoint, pointsP) || entryP < 0 || static_cast<std::size_t>(entryP) >= mixtures.size()) {
        return {};
    }
    Points points = pointsP;
    points[static_cast<std::size_t>(m_menuPoint)].mixture = mixtures[static_cast<std::size_t>(entryP)];
    // Time and depth stay as they were, so the order holds and no sorting is needed.
    return write(std::move(points), false, false);
}

ChartEditor::Outcome ChartEditor::deletePoint(const Points& pointsP) const
{
    if (!within(m_menuPoint, pointsP)) {
        return {};
    }
    Points points = pointsP;
    points.erase(points.begin() + m_menuPoint);
    // Taking out one point leaves the others in order.
    return write(std::move(points), false, true);
}

} // namespace Halvex::Diving
