#include "board/BubbleFall.h"

#include <cmath>

#include "board/BubbleObj.h"
#include "engine/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "level/MuTong.h"
#include "core/sound/SoundController.h"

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
        rollOff(collision);
    }
}

void BubbleFall::rollOff(const engine::Collision& collision) {
    // A bubble dropping straight onto the middle of an edge would balance there
    // for ever; it is sent to the side it leans to (either, when it does not).
    engine::RigidBody* body = node().getComponent<engine::RigidBody>();
    if (!collision.node || !body) return;
    const float dx = node().position().x - collision.node->position().x;
    const engine::Vec2 v = body->velocity();
    if (std::abs(dx) >= balanceReach || std::abs(v.x) >= rollSpeed) return;
    const float side = dx > 0 ? 1.0f : dx < 0 ? -1.0f : (engine().random().range(0, 2) ? 1.0f : -1.0f);
    body->setVelocity({side * rollSpeed, v.y});
}
