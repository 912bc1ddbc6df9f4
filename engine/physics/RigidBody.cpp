/*
 * Holds a rigid body's settings and passes them to its Box2D body, which exists only while the
 * component is attached to the physics world. Setters store their value first, so one changed
 * while detached takes effect when attachBody calls applySettings. Velocities, forces and impulses
 * are not stored: without a body setting them does nothing and reading gives zero.
 */
#include "engine/physics/RigidBody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

b2BodyType toBox2d(BodyType t) {
    switch (t) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        case BodyType::Dynamic: break;
    }
    // Dynamic lands here, as does a value outside the enum.
    return b2_dynamicBody;
}
}  // namespace

RigidBody::~RigidBody() {
    if (world_ && body_) world_->detachBody(*this);
}

void RigidBody::onEnable() { PhysicsWorld::of(engine()).attachBody(*this); }

void RigidBody::onDisable() {
    if (world_) world_->detachBody(*this);
}

void RigidBody::applySettings() {
    if (!body_) return;
    body_->SetType(toBox2d(type_));
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(std::max(0.0f, linearDrag_));
    body_->SetAngularDamping(std::max(0.0f, angularDrag_));
    body_->SetFixedRotation(freezeRotation_);
    body_->SetBullet(continuous_);
    body_->SetAwake(true);
    // Last, because changing the type or the rotation lock makes Box2D recompute the mass from the
    // shapes.
    applyMass();
}

void RigidBody::applyMass() {
    if (!body_ || type_ != BodyType::Dynamic) return;
    // Box2D weighs shapes by area; the body's mass is what was asked for.
    body_->ResetMassData();
    b2MassData m;
    body_->GetMassData(&m);
    const float mass = std::max(1e-4f, mass_);
    // Inertia grows in proportion to mass: shapes weighing 2 with an asked mass of 5 have theirs
    // multiplied by 2.5. A body without weighted shapes skips this, avoiding a division by zero.
    if (m.mass > 0) m.I *= mass / m.mass;
    m.mass = mass;
    body_->SetMassData(&m);
}

void RigidBody::setBodyType(BodyType type) {
    type_ = type;
    applySettings();
}

void RigidBody::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void RigidBody::setMass(float mass) {
    mass_ = mass;
    applyMass();
}

void RigidBody::setLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(std::max(0.0f, drag));
}

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(std::max(0.0f, drag));
}

void RigidBody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) body_->SetFixedRotation(freeze);
    // Box2D resets the mass data when the lock changes, so the asked mass is set again.
    applyMass();
}

void RigidBody::setContinuous(bool on) {
    continuous_ = on;
    if (body_) body_->SetBullet(on);
}

Vec2 RigidBody::velocity() const {
    if (!body_) return {};
    const b2Vec2 v = body_->GetLinearVelocity();
    const float units = 1.0f / world_->metresPerUnit();
    return {v.x * units, v.y * units};
}

void RigidBody::setVelocity(Vec2 v) {
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x * world_->metresPerUnit(), v.y * world_->metresPerUnit()));
}

// Box2D works in radians per second, this class in degrees.
float RigidBody::angularVelocity() const { return body_ ? body_->GetAngularVelocity() / kDegToRad : 0.0f; }

void RigidBody::setAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void RigidBody::addForce(Vec2 force) {
    // The final true wakes a sleeping body, which would otherwise ignore the force.
    if (body_) body_->ApplyForceToCenter(b2Vec2(force.x * world_->metresPerUnit(), force.y * world_->metresPerUnit()), true);
}

void RigidBody::addImpulse(Vec2 impulse) {
    if (body_)
        body_->ApplyLinearImpulseToCenter(
            b2Vec2(impulse.x * world_->metresPerUnit(), impulse.y * world_->metresPerUnit()), true);
}

bool RigidBody::isAwake() const { return body_ && body_->IsAwake(); }

}  // namespace engine
