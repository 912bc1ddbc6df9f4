#include "board/BubbleFall.h"

#include "board/BubbleObj.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/MuTong.h"
#include "presentation/sound/SoundController.h"

void BubbleFall::SetUpLayers(engine::PhysicsWorld& world) {
    for (int layer = 0; layer < engine::PhysicsWorld::kLayerCount; ++layer) {
        const bool bucket = layer >= firstBucketLayer && layer <= bucketEdgeLayer;
        world.ignoreLayerCollision(fallLayer, layer, !bucket);
    }
}

void BubbleFall::onCollisionEnter(const engine::Collision& collision) {
    // Contacts reach switched-off behaviours too: only a falling bubble is handed over,
    // and only once (a bucket and an edge may be met in the same step).
    if (!enabled()) return;
    BubbleObj* bubble = node().getComponent<BubbleObj>();
    if (!bubble || bubble->state().isRemove) return;
    if (collision.layer >= firstBucketLayer && collision.layer <= lastBucketLayer) {
        setEnabled(false);
        if (collision.node)
            if (MuTong* bucket = collision.node->getComponentInParent<MuTong>()) {
                const engine::Vec3 at = node().position();
                bucket->RuDai(at.x, at.y, at.z);
            }
        // A caught bubble scores in its bucket; its own removal adds nothing.
        bubble->RemoveBubble(true, 0, false, true);
    } else if (collision.layer == bucketEdgeLayer) {
        if (SoundController* sound = SoundController::action.get()) sound->playNow("b_bounce_bucket_hit", false, 300);
    }
}
