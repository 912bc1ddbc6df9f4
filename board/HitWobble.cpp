/*
 * Resolves a landed shot and then animates the impact on the bubbles that remain. play runs the
 * removal first, since it can drop or destroy bubbles, and then looks at the board afresh to
 * choose the two rings. Each push is a tween sequence that ends on the cell's centre, so the
 * wobble leaves the bubbles it moves where the grid has them.
 */
#include "board/HitWobble.h"

#include <algorithm>
#include <cmath>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/RemoveController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/TweenSystem.h"

namespace {

// Ring 1 is pushed 0.24 away in 0.1 s and returns in 0.35 s; ring 2 0.12 in 0.12 s, back in 0.3 s.
constexpr float pushDistance = 0.15f;
struct Ring {
    float elasticity, time1, time2;
};
constexpr Ring ring1{1.6f, 0.1f, 0.35f};
constexpr Ring ring2{0.8f, 0.12f, 0.3f};

bool contains(const std::vector<Cell>& list, Cell c) { return std::find(list.begin(), list.end(), c) != list.end(); }

}  // namespace

// The arguments are held by value, and the bubble by a weak reference, because the coroutine
// outlives its caller and the bubble may be gone after the removal or the wait.
engine::Routine HitWobble::play(engine::Weak<BubbleObj> obj, BUBBLEDATA data, engine::Vec3 endpos, std::string key) {
    engine::Log::info("HitAnim!! obj:", obj ? obj->node().name() : std::string("(gone)"));
    if (RemoveController* resolver = RemoveController::Instance.get()) resolver->CheckRemove(obj.get(), key);
    BubbleObj* landed = obj.get();
    // An elf shot neither settles nor pushes; a bubble the resolution dropped is spared.
    if (!landed || landed->state().isFall || !key.empty()) co_return;

    const engine::Vec3 c = board_.GetSquare(data.row, data.col)->position();
    engine::TweenSystem& tweens = engine::TweenSystem::of(board_.engine());
    engine::Node* n = &landed->node();
    // The shot reaches its contact point, glides to the cell's centre one unit lower in z, then
    // returns to the resting depth: 0.05 + 0.15 + 0.01 = 0.21 s in all.
    tweens.sequence()
        .append(tweens.move(n, endpos, 0.05f))
        .append(tweens.move(n, {c.x, c.y, BubbleSpawner::restZ - 1.0f}, 0.15f))
        .append(tweens.move(n, {c.x, c.y, BubbleSpawner::restZ}, 0.01f))
        .setTarget(n);  // so that a fall stops the wobble

    std::vector<Cell> around;
    for (const Cell& nb : BoardGrid::GetAround(data.row, data.col)) {
        // Empty cells go into the list as well; nextRing skips them when it looks for the second
        // ring.
        around.push_back(nb);
        push(landed, board_.BubbleArray(nb), ring1.elasticity, ring1.time1, ring1.time2);
    }
    std::vector<Cell> second;
    nextRing(second, around, data.row, data.col);
    for (const Cell& nb : second) push(landed, board_.BubbleArray(nb), ring2.elasticity, ring2.time1, ring2.time2);

    co_await engine::wait(0.2);
    if (BubbleObj* b = obj.get()) b->node().setLocalScale({1, 1, 1});
}

void HitWobble::push(BubbleObj* landed, BubbleObj* pushed, float elasticity, float time1, float time2) {
    // The neighbour may have gone in the resolution: look before reading it.
    if (!landed || !pushed) return;
    const BubbleObjData& d = pushed->state();
    if (d.isFall || d.isRemove) return;
    const int r = d.mBubbleData.row, c = d.mBubbleData.col;
    if (!BoardGrid::IsValidPos(r, c)) return;
    const engine::Vec3 p1 = landed->node().position();
    const engine::Vec3 p2 = pushed->node().position();
    // The angle points from the neighbour to the shot, so subtracting its cosine and sine moves
    // the neighbour away. With the shot at (0, 0) and a neighbour at (1, 0) the angle is pi, the
    // cosine -1, and a first-ring push goes to x = 1.24.
    const float a = std::atan2(p1.y - p2.y, p1.x - p2.x);
    // Offsets are taken from the cell's centre rather than the bubble's present position, so
    // pushes that overlap do not add up to a drift.
    const engine::Vec3 centre = board_.GetSquare(r, c)->position();
    const float away = pushDistance * elasticity;
    engine::TweenSystem& tweens = engine::TweenSystem::of(board_.engine());
    engine::Node* n = &pushed->node();
    tweens.sequence()
        .append(tweens.move(n, {centre.x - std::cos(a) * away, centre.y - std::sin(a) * away, BubbleSpawner::restZ},
                            time1))
        .append(tweens.move(n, {centre.x, centre.y, BubbleSpawner::restZ}, time2))
        .setTarget(n);
}

// Cells of the first ring share outer neighbours, so without the check against out a bubble would
// be pushed once for each of them.
void HitWobble::nextRing(std::vector<Cell>& out, const std::vector<Cell>& ring, int row, int col) const {
    for (const Cell& from : ring) {
        if (!board_.BubbleArray(from)) continue;
        for (const Cell& nb : BoardGrid::GetAround(from.row, from.col)) {
            if (!board_.BubbleArray(nb) || (nb.row == row && nb.col == col)) continue;
            if (contains(ring, nb) || contains(out, nb)) continue;
            out.push_back(nb);
        }
    }
}

// Spreads through empty cells too, so the result depends on the cell layout alone and not on which
// bubbles are left.
void HitWobble::nextRingAll(std::vector<Cell>& out, const std::vector<Cell>& ring, int row, int col) const {
    for (const Cell& from : ring) {
        for (const Cell& nb : BoardGrid::GetAround(from.row, from.col)) {
            if ((nb.row == row && nb.col == col) || contains(ring, nb) || contains(out, nb)) continue;
            out.push_back(nb);
        }
    }
}
