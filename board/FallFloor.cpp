/*
 * Each physics step gathers the falling bubbles that are under this node's height, then removes
 * them in a second pass.
 */
#include "board/FallFloor.h"

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"

void FallFloor::fixedUpdate(float /*dt*/) {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    engine::Node* falling = board ? board->FallParent.get() : nullptr;
    if (!falling || falling->childCount() == 0) return;
    const float floorY = node().position().y;
    // Gathered first: a removal moves the bubble out of the container being walked.
    below_.clear();
    for (std::size_t i = 0; i < falling->childCount(); ++i) {
        engine::Node* n = falling->child(i);
        // A bubble exactly at floor height stays until it is strictly below.
        if (n->position().y >= floorY) continue;
        // One whose removal has already begun is left out.
        if (BubbleObj* b = n->getComponent<BubbleObj>(); b && !b->state().isRemove) below_.push_back(b);
    }
    for (const engine::Weak<BubbleObj>& b : below_)
        if (BubbleObj* bubble = b.get()) bubble->RemoveBubble(true, 0, false, true);
}
