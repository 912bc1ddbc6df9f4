/*
 * Ties a collider to the physics world: enabling attaches it, disabling or destruction detaches
 * it. Setters store the new value first, then have the world rebuild the fixture if there is one.
 */
#include "engine/physics/Collider.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->detachCollider(*this);
}

void Collider::onEnable() { PhysicsWorld::of(engine()).attachCollider(*this); }

void Collider::onDisable() {
    if (world_) world_->detachCollider(*this);
}

void Collider::reshape() {
    if (world_ && fixture_) world_->rebuildCollider(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    reshape();
}

void Collider::setMaterial(const PhysicsMaterial& material) {
    if (material_ == material) return;
    material_ = material;
    reshape();
}

void Collider::setOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    reshape();
}

bool Collider::overlapPoint(Vec2 world) const {
    if (!world_ || !fixture_) return false;
    world_->syncTransforms();
    // The first test was made before the sync, so the pointer is checked again before use.
    if (!fixture_) return false;
    // Box2D works in metres: at 0.01 metres per unit, x = 250 is tested at 2.5.
    const float m = world_->metresPerUnit();
    return fixture_->TestPoint(b2Vec2(world.x * m, world.y * m));
}

}  // namespace engine
