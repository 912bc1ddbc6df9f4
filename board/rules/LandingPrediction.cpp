#include "board/rules/LandingPrediction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Log.h"

namespace {

using engine::Vec2;

constexpr float rowSpacing =
    2.0f * static_cast<float>(BoardGeometry::bubbleRadiusPx) * BoardGeometry::rowFactor / BoardGeometry::pixelsPerUnit;

// The bubbles a march point touches: at most two cells in each of four rows.
struct Touched {
    std::array<int, 8> cells{};
    int count = 0;
};

void touchedAround(const BubbleBoard& board, Vec2 q, Touched& out) {
    out.count = 0;
    // Rows are 0.554 apart and cells 0.64, so a touch (0.6 at the most) comes from
    // the rows just above and below the point (a third only when the point lies
    // within 0.046 of one of them), and in each from the two cells flanking it.
    // The four rows are tested alike, without branches on how many there are:
    // the march runs this at every step.
    const float rowGuess = (BoardGrid::RowCentreY(0) - q.y) * (1.0f / rowSpacing);
    if (!(rowGuess > -2.0f) || !(rowGuess < static_cast<float>(BoardGrid::rows + 1))) return;
    const int near = static_cast<int>(rowGuess + 2.0f) - 2;  // floor, for anything above -2
    const float below = rowGuess - static_cast<float>(near);
    constexpr float reachRows = LandingPredictor::edgeTouchRadius / rowSpacing - 1.0f;  // 0.083
    std::uint16_t masks[4];
    for (int k = 0; k < 4; ++k) {
        const int r = near - 1 + k;
        masks[k] = r >= 0 && r < BoardGrid::rows ? board.rowMask(r) : std::uint16_t{0};
    }
    if (below >= reachRows + 1e-3f) masks[0] = 0;
    if (below <= 1.0f - reachRows - 1e-3f) masks[3] = 0;
    if (!(masks[0] | masks[1] | masks[2] | masks[3])) return;
    // The column whose centre lies at or just left of the point, and the next,
    // each only when its centre lies within 0.6 across (0.6 / 0.64 of a cell);
    // the same for every even row and for every odd one.
    unsigned spans[2];
    for (int odd = 0; odd < 2; ++odd) {
        const float colGuess = (q.x + BoardGeometry::outerCentreX - BoardGeometry::halfCellWidth * static_cast<float>(odd)) *
                               (1.0f / BoardGeometry::cellWidth);
        const int c = static_cast<int>(colGuess + 1.0f) - 1;
        const float across = colGuess - static_cast<float>(c);
        const unsigned left = c >= 0 && c < BoardGrid::cols && across < 0.9375f + 1e-3f;
        const unsigned right = c + 1 < BoardGrid::cols && across > 0.0625f - 1e-3f;
        spans[odd] = (left << (c & 15)) | (right << ((c + 1) & 15));
    }
    for (int k = 0; k < 4; ++k) {
        const int r = near - 1 + k;
        const unsigned span = spans[r & 1];
        for (std::uint16_t bits = static_cast<std::uint16_t>(masks[k] & span); bits;
             bits = static_cast<std::uint16_t>(bits & (bits - 1))) {
            const int col = __builtin_ctz(bits);
            const int index = BoardGrid::Index(r, col);
            if (LandingPredictor::Touches({r, col}, BoardGrid::Centre(index), q)) {
                out.cells[static_cast<std::size_t>(out.count++)] = index;
            }
        }
    }
}

// The first touched bubble in the grid's own order, skipping pass-through ones
// unless `passThroughStops`; -1 when none.
int firstTouched(const BubbleBoard& board, const Touched& touched, bool passThroughStops) {
    int best = -1;
    for (int i = 0; i < touched.count; ++i) {
        const int index = touched.cells[static_cast<std::size_t>(i)];
        if (!passThroughStops &&
            board.kinds().kind(board.kindIndexAt(index)).attributes == BubbleAttr::PassThrough) {
            continue;
        }
        if (best < 0 || board.atIndex(index).order < board.atIndex(best).order) best = index;
    }
    return best;
}

bool emptyOrPassThrough(const BubbleBoard& board, Cell c) {
    return !board.has(c) || board.kindAt(c).attributes == BubbleAttr::PassThrough;
}

// The valid empty cell nearest to a point, for a shot no rule found a cell for.
Cell nearestEmpty(const BubbleBoard& board, Vec2 q) {
    Cell best{};
    float bestDistance = std::numeric_limits<float>::max();
    for (int r = 0; r < BoardGrid::rows; ++r) {
        for (int c = 0; c < BoardGrid::cols - (r % 2); ++c) {
            if (board.has(r, c)) continue;
            const float d = engine::distance(q, BoardGrid::GetPosByRowAndCol(r, c));
            if (d < bestDistance) {
                bestDistance = d;
                best = {r, c};
            }
        }
    }
    return best;
}

void landAtTopRow(const BubbleBoard& board, Vec2 q, LandingPrediction& out) {
    out.hit = {};
    Cell best{};
    float bestDistance = std::numeric_limits<float>::max();
    for (int c = 0; c < BoardGrid::cols; ++c) {
        if (!emptyOrPassThrough(board, {0, c})) continue;
        const float d = engine::distance(q, BoardGrid::GetPosByRowAndCol(0, c));
        if (d < bestDistance) {
            bestDistance = d;
            best = {0, c};
        }
    }
    out.landing = best.row >= 0 ? best : nearestEmpty(board, q);
}

void landBesideHit(const BubbleBoard& board, LandingPrediction& out) {
    const Cell hit = out.hit;
    const Vec2 q = out.stop;
    Cell landing{};
    // The free neighbour nearest to the stop point; a "G" bubble counts as free.
    float bestDistance = std::numeric_limits<float>::max();
    const int replaceable = board.kinds().replaceableKind();
    for (const Cell& n : BoardGrid::GetAround(hit.row, hit.col)) {
        const bool free = !board.has(n) || (replaceable >= 0 && board.at(n).kind == replaceable);
        if (!free) continue;
        const float d = engine::distance(q, BoardGrid::GetPosByRowAndCol(n.row, n.col));
        if (d < bestDistance) {
            bestDistance = d;
            landing = n;
        }
    }
    // The side the shot came from wins whenever its cell can take the shot.
    const Vec2 centre = BoardGrid::GetPosByRowAndCol(hit.row, hit.col);
    const float alpha = LandingPredictor::ApproachAngle(centre, out.previous);
    const Cell side = LandingPredictor::SideRuleCell(hit.row, hit.col, alpha);
    if (BoardGrid::IsValidPos(side.row, side.col) && emptyOrPassThrough(board, side)) landing = side;
    out.landing = landing.row >= 0 ? landing : nearestEmpty(board, q);
}

void addPathPoint(LandingPrediction& out, Vec2 p) {
    if (out.pathCount < LandingPrediction::maxPathPoints) out.path[static_cast<std::size_t>(out.pathCount++)] = p;
}

}  // namespace

float LandingPredictor::ApproachAngle(Vec2 hitCentre, Vec2 previous) {
    const Vec2 d = hitCentre - previous;
    if (d.x == 0.0f && d.y == 0.0f) return 0.0f;
    return std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
}

Cell LandingPredictor::SideRuleCell(int r, int c, float alpha) {
    const int odd = r % 2;
    if (alpha > -90.0f && alpha < 30.0f) return {r, c - 1};
    if (alpha >= 30.0f && alpha <= 90.0f) {
        const Cell tried{r + 1, c + odd - 1};
        if (!BoardGrid::IsValidPos(tried.row, tried.col) && tried.col == -1) return {r + 1, 0};
        return tried;
    }
    if (alpha > 90.0f && alpha < 150.0f) {
        const Cell tried{r + 1, c + odd};
        if (!BoardGrid::IsValidPos(tried.row, tried.col)) return {r + 1, c + odd - 1};
        return tried;
    }
    return {r, c + 1};
}

void LandingPredictor::Predict(const BubbleBoard& board, Vec2 start, Vec2 direction, bool sword,
                               LandingPrediction& out, int stepLimit) {
    out = LandingPrediction{};
    out.sword = sword;
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(direction.x) ||
        !std::isfinite(direction.y)) {
        // Nothing to march along: land as a march that never rises would.
        engine::Log::error("LandingPredictor: a shot from (", start.x, ", ", start.y, ") along (", direction.x, ", ",
                           direction.y, ") cannot be marched");
        start = {0.0f, 0.0f};
        direction = {0.0f, 0.0f};
        stepLimit = 0;
    }
    const float offset = board.offsetStep;
    const float topY = BoardGrid::RowCentreY(0);
    // A sword passes what it touches below the row 11 rows above the lowest one.
    const float swordBandY = BoardGrid::RowCentreY(std::max(board.lowestRow() - 11, 0));
    const int lowest = board.lowestRow();
    const float lowestReach = lowest >= 0 ? BoardGrid::RowCentreY(lowest) - edgeTouchRadius : topY;
    const Vec2 step{direction.x / 10.0f, direction.y / 10.0f};

    Vec2 p = start;
    Vec2 q{BoardGrid::FoldX(p.x, offset), p.y};
    Vec2 previous = q;
    int reflections = BoardGrid::Reflections(p.x, offset);
    addPathPoint(out, q);
    Touched touched;
    int steps = 0;
    int hitIndex = -1;
    LandingPrediction::End end = LandingPrediction::End::StepBound;
    // The march works on locals; the result is written once it ends.
    while (steps < stepLimit) {
        ++steps;
        const Vec2 before = p;
        previous = q;
        p = p + step;
        q = {BoardGrid::FoldX(p.x, offset), p.y};
        const int k = BoardGrid::Reflections(p.x, offset);
        if (k != reflections) {
            const float b = BoardGeometry::wallX - offset;
            const float wallX = -b + 2.0f * b * static_cast<float>(std::max(k, reflections));
            const float t = p.x != before.x ? (wallX - before.x) / (p.x - before.x) : 0.0f;
            addPathPoint(out, {BoardGrid::FoldX(wallX, offset), before.y + t * (p.y - before.y)});
            reflections = k;
        }
        if (q.y >= lowestReach) {
            touchedAround(board, q, touched);
            if (sword) {
                const bool passing = p.x > -3.4f && p.x < 3.4f && q.y < swordBandY;
                if (!passing) hitIndex = firstTouched(board, touched, true);
            } else {
                hitIndex = firstTouched(board, touched, false);
            }
            if (hitIndex >= 0) {
                end = LandingPrediction::End::Hit;
                break;
            }
        }
        if (q.y > topY) {
            end = LandingPrediction::End::TopRow;
            break;
        }
    }
    out.end = end;
    out.previous = previous;
    out.stop = q;
    out.unfolded = p;
    out.steps = steps;
    if (end == LandingPrediction::End::Hit) {
        out.hit = BoardGrid::CellOf(hitIndex);
        if (!sword) landBesideHit(board, out);
    } else {
        // Past the top row, or at the end of the bound as if it had got there.
        landAtTopRow(board, q, out);
    }
    addPathPoint(out, q);
    // A sword never lands: the resolution takes it at its hit cell.
    if (sword) out.landing = {};
    out.replaces = out.landing.row >= 0 && board.has(out.landing);
}
