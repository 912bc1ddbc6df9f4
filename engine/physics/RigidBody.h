#pragma once
// A physical body on a node. Colliders on the node and below it (down to the
// next body) are its shapes; a collider with no body above it is static.
// Dynamic and kinematic bodies write their position (and rotation, unless
// frozen) back to the node after each physics step; moving the node by hand
// moves the body there.
#include "engine/Math.h"
#include "engine/Node.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

class RigidBody : public Component {
public:
    RigidBody() = default;
    explicit RigidBody(BodyType type) : type_(type) {}
    ~RigidBody() override;

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // Kilograms; the shapes share it by their areas.
    float mass() const { return mass_; }
    void setMass(float mass);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Continuous collision, so a fast body cannot pass through a thin collider.
    // Bodies are discrete by default, as on the phone engine.
    bool continuous() const { return continuous_; }
    void setContinuous(bool on);

    // World units per second; degrees per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    void addForce(Vec2 force);
    void addImpulse(Vec2 impulse);
    bool isAwake() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void applySettings();
    void applyMass();

    BodyType type_ = BodyType::Dynamic;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool continuous_ = false;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    Vec3 lastPosition_;
    float lastRotation_ = 0;
};

}  // namespace engine
