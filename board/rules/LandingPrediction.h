#pragma once
// Where a shot lands: the straight line marched in steps of a tenth of its
// direction, folded at the side walls, until it touches a bubble or rises past
// the top row. The one prediction the shot, its flight, the aim line and the
// beam share.
#include <array>

#include "board/rules/BoardGeometry.h"
#include "board/rules/BubbleBoard.h"
#include "engine/Math.h"

struct LandingPrediction {
    enum class End {
        Hit,        // touched a bubble
        TopRow,     // rose past row 0
        StepBound,  // marched the whole bound; lands as at the top row
    };
    End end = End::TopRow;
    bool sword = false;
    // The bubble that stopped the shot (-1, -1 when it rose past row 0).
    Cell hit{};
    // The cell the shot lands in; (-1, -1) for a sword, which lands nowhere, or
    // when the board has no free cell at all.
    Cell landing{};
    // The landing cell still holds a "G" or pass-through bubble, which must go
    // before the shot is written there.
    bool replaces = false;
    engine::Vec2 stop{};      // folded march point of the last step
    engine::Vec2 previous{};  // folded march point of the step before
    engine::Vec2 unfolded{};  // the last step's point on the unbounded line
    int steps = 0;
    // The folded line for drawing: the start, each wall bounce, the stop point.
    // Bounces beyond the capacity are not recorded.
    static constexpr int maxPathPoints = 16;
    std::array<engine::Vec2, maxPathPoints> path{};
    int pathCount = 0;
};

class LandingPredictor {
public:
    static constexpr int maxSteps = 20000;
    // The shooter fires only along a direction whose upward part is at least this.
    static constexpr float minAimY = 0.3f;
    static bool Fires(engine::Vec2 direction) { return direction.y >= minAimY; }
    static constexpr float touchRadius = 0.4f;
    // A march past x = +-3.2 reaches an odd row's edge bubble from this far.
    static constexpr float edgeTouchRadius = 0.6f;

    // `start` and `direction` in the board's frame; a sword passes what it touches
    // low on the board. Never allocates.
    static void Predict(const BubbleBoard& board, engine::Vec2 start, engine::Vec2 direction, bool sword,
                        LandingPrediction& out, int stepLimit = maxSteps);

    // The cell the side rule tries next to hit cell (r, c) for an approach at
    // alpha degrees, after its own fallback; it may be invalid.
    static Cell SideRuleCell(int r, int c, float alpha);
    // alpha of the approach: from the previous march point to the hit bubble.
    static float ApproachAngle(engine::Vec2 hitCentre, engine::Vec2 previous);
    // Radius at which a bubble in `cell` is touched from march point q.
    static float TouchRadius(Cell cell, engine::Vec2 q) {
        if (cell.row % 2 == 1 &&
            ((q.x < -BoardGeometry::outerCentreX && cell.col == 0) || (q.x > BoardGeometry::outerCentreX && cell.col == 9))) {
            return edgeTouchRadius;
        }
        return touchRadius;
    }
    // A bubble in `cell`, centred at `centre`, is touched from march point q when
    // it lies nearer than its touch radius.
    static bool Touches(Cell cell, engine::Vec2 centre, engine::Vec2 q) {
        const float dx = q.x - centre.x;
        const float dy = q.y - centre.y;
        const float r = TouchRadius(cell, q);
        return dx * dx + dy * dy < r * r;
    }
};
