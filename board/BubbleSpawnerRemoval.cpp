// The board's side of taking bubbles away: the core decides what leaves the
// grid and what it scores; each bubble that left then plays its removal under
// "-Remove", which holds it until the removal is over.
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "engine/Engine.h"
#include "engine/anim/ParticleEffect.h"
#include "level/PassLevel.h"

bool BubbleSpawner::RemoveBubble(Cell cell, float delay, bool bboss3Kill, bool isFallBubble) {
    std::vector<RemovalRecord> removed;
    BubbleObj* bubble = BubbleArray(cell);
    const BubbleBoard::Removal result = board_->RemoveBubble(cell, removed, isFallBubble);
    // A chain that took a plain hit breaks; the bubble stays. A bucket filler
    // under it still sends its charge for the hit, as it does ahead of any
    // other overlay when it goes.
    if (result == BubbleBoard::Removal::Stayed && bubble && board_->has(cell) && !board_->at(cell).chain &&
        bubble->fx().fx_lian_obj) {
        if (bubble->state().isTianChong && !isFallBubble && !board_->at(cell).isFall)
            if (PassLevel* flow = PassLevel::action.get()) flow->playTianChong(&bubble->node(), bubble->iTianChongIndex);
        bubble->breakChain();
    }
    if (result != BubbleBoard::Removal::Removed) return false;
    PlayRemovals(removed, delay, bboss3Kill, isFallBubble);
    return true;
}

void BubbleSpawner::PlayRemovals(const std::vector<RemovalRecord>& records, float delay, bool bboss3Kill,
                                 bool isFallBubble) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const RemovalRecord& r = records[i];
        BubbleObj* bubble = BubbleArray(r.cell);
        SetBubbleArray(r.cell, nullptr);
        if (bubble) bubble->StartRemoval(r, i == 0 ? delay : 0.0f, bboss3Kill, isFallBubble);
    }
}

engine::Node* BubbleSpawner::PlayEffect(std::string_view fx, engine::Vec3 world, float seconds, engine::Node* parent) {
    if (!parent) parent = FXParent.get();
    engine::Node* n = engine().createNode(std::string(fx), parent);
    n->setPosition(world);
    auto* burst = n->addComponent<engine::ParticleEffect>();
    burst->duration = seconds;
    burst->count = 10;
    burst->spread = 1.2f;
    burst->dotSize = 0.16f;
    burst->sortingOrder = 5;
    engine().destroy(n, seconds);
    return n;
}
