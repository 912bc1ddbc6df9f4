#pragma once
// The ready queue of the board: two bubbles, or three once the third-bubble
// booster has been used. It is dealt when play begins, moves up after every
// landing and is refilled behind, can be swapped, and is refilled or cut back
// when the shots left change.
//
// The queue's bubbles stay in the board's `ready_1` to `ready_3`, where the
// shooter and the boosters look for them; this class moves and refills them.
#include <string>

#include "engine/Math.h"

class BubbleObj;
class BubbleSpawner;

namespace engine {
class Node;
}

class ReadyQueue {
public:
    explicit ReadyQueue(BubbleSpawner& board) : board_(board) {}

    // Deals the missing bubbles, or (with `cut`) takes away those the shots left cannot fire.
    void deal(bool cut);
    // The second bubble moves to the front after a shot, the third to second.
    void moveUp();
    // The ends of a move up: the space behind is refilled while shots remain.
    void refillSecond();
    void refillThird();
    // A copy of a booster bubble (its key and its booster marks) at the front.
    void putAtFront(BubbleObj* source);
    // The swap control: the front goes to the back and the others move up.
    void swap();
    BubbleObj* createBall(engine::Vec3 world);
    // The key of the level's preset colour `index`.
    std::string presetKey(int index) const;
    // A colour drawn from the board as it stands.
    std::string drawnKey();

private:
    BubbleObj* newBubble(const char* spot, const std::string& key);
    engine::Node* spot(const char* name) const;
    void moveToSpot(BubbleObj* bubble, const char* spotName, void (BubbleSpawner::*onEnd)());
    // The level's next preset colour for the back of the queue, else a drawn one.
    std::string nextPresetOrDrawnKey();

    BubbleSpawner& board_;
};
