#pragma once
// The hit wobble: a landed shot is resolved, then (if it is still there)
// settles into its cell with a small overshoot while the bubbles around it are
// pushed away and spring back, in two rings of decreasing strength.
#include <string>
#include <vector>

#include "board/rules/BoardGrid.h"
#include "core/BUBBLEDATA.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class BubbleObj;
class BubbleSpawner;

class HitWobble {
public:
    explicit HitWobble(BubbleSpawner& board) : board_(board) {}

    // Resolves the landing of `obj` in the cell of `data`, then plays the wobble.
    engine::Routine play(engine::Weak<BubbleObj> obj, BUBBLEDATA data, engine::Vec3 endpos, std::string key);
    // Pushes `pushed` away from `landed` and back; nothing for a neighbour gone or leaving.
    void push(BubbleObj* landed, BubbleObj* pushed, float elasticity, float time1, float time2);
    // The occupied neighbours of the occupied cells of `ring`, leaving out the
    // landing cell and `ring` itself, each once.
    void nextRing(std::vector<Cell>& out, const std::vector<Cell>& ring, int row, int col) const;
    // The same over every neighbour, occupied or not.
    void nextRingAll(std::vector<Cell>& out, const std::vector<Cell>& ring, int row, int col) const;

private:
    BubbleSpawner& board_;
};
