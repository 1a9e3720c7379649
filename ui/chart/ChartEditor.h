#pragma once

#include "facades/IChartFacade.h"
#include "ui/chart/ProfileAverage.h"

#include <string>
#include <vector>

namespace Halvex::Diving {

// Editing the plan's points with the mouse on the profile chart, without the chart: a point pressed
// with the left button and dragged moves; a left click on an empty spot within the axes adds a point
// breathing the gas before it; a right click on a point opens its menu, whose entries set the point's
// gas or delete it. Positions are axis values: seconds and chart values.
//
// Every edit ends in a complete list of points for the plan-point model, sorted by time and depth after
// a move or an add (a moved point takes its gas along). The stale ascent and marks are to be emptied
// while points are dragged, added or deleted, until the new simulation brings them back.
class ChartEditor
{
public:
    enum class Button
    {
        LEFT,
        RIGHT,
        OTHER
    };
    using Points = std::vector<IChartFacade::Sample>;
    using Names = std::vector<std::string>;

    // What the chart does after a release or a menu entry.
    struct Outcome
    {
        enum Kind
        {
            NOTHING,
            WRITE, // write points into the plan-point model
            MENU   // open the point menu with checkedEntry checked (-1: none)
        };
        Kind kind = NOTHING;
        Points points;
        bool clearStale = false;
        int checkedEntry = -1;
    };

    // pointP: the index of the point under the mouse, or -1.
    void press(Button buttonP, int pointP);
    // True from a left press on a point to the release: the point follows the mouse.
    bool isDragging() const;
    int getPressedPoint() const { return m_pressedPoint; }
    // A drag step to atP; the point stays at or after the start and at or below the surface.
    ChartPoint dragStep(ChartPoint atP);
    // pointP: the index of the point under the mouse, or -1; the maxima are those of the axes.
    Outcome release(Button buttonP, ChartPoint atP, int pointP, double timeMaxP, double depthMaxP,
                    const Points& pointsP, const Names& namesP);

    // The plan index of each menu entry before "Delete": the gases that have a name, in plan order.
    static std::vector<int> menuMixtures(const Names& namesP);
    // The menu entry at entryP sets the gas of the point the menu was opened for. Nothing when either
    // is gone meanwhile.
    Outcome chooseMixture(int entryP, const Points& pointsP, const Names& namesP) const;
    // "Delete" removes the point the menu was opened for; any point, the last one too.
    Outcome deletePoint(const Points& pointsP) const;

private:
    bool m_buttonDown = false;
    bool m_left = false;
    bool m_withoutDrag = false;
    int m_pressedPoint = -1;
    int m_menuPoint = -1;
};

} // namespace Halvex::Diving
