#pragma once
// On every bubble: switched on when the bubble starts to fall, it hands the
// bubble to the bucket it drops into. The buckets stand on layers 12 to 16
// (one each, by their names MT1..MT5), their edges on layer 17; a falling
// bubble stands on layer 9 and meets nothing else, not even another falling
// bubble, so a large fall stays cheap.
#include "engine/Node.h"
#include "engine/physics/CollisionListener.h"

namespace engine {
class PhysicsWorld;
}

class BubbleFall : public engine::Component, public engine::CollisionListener {
public:
    static constexpr int fallLayer = 9;
    static constexpr int firstBucketLayer = 12;
    static constexpr int lastBucketLayer = 16;
    static constexpr int bucketEdgeLayer = 17;

    // Lets the falling layer meet only the buckets and their edges.
    static void SetUpLayers(engine::PhysicsWorld& world);

    void onCollisionEnter(const engine::Collision& collision) override;

private:
    // Within this of an edge's middle and slower than rollSpeed sideways, a
    // bubble is sent off the edge at rollSpeed.
    static constexpr float balanceReach = 0.15f;
    static constexpr float rollSpeed = 0.8f;
    void rollOff(const engine::Collision& collision);
};
