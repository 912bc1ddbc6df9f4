#pragma once
// A 2D shape on a node: solid or a trigger, on the node's physics layer. Its
// size follows the node's scale; z plays no part except in ordering point tests.
#include <cstdint>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/physics/PhysicsMaterial.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);
    // Centre offset in the node's own units.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);

    // The body this collider is a shape of, or null when it stands alone (static).
    RigidBody* attachedRigidBody() const { return body_; }
    // Whether a world point lies inside (false while disabled).
    bool overlapPoint(Vec2 world) const;

    void onEnable() override;
    void onDisable() override;

protected:
    enum class Shape { Circle, Box };
    explicit Collider(Shape shape) : shape_(shape) {}
    // Changes rebuild the shape at once when it exists (a setter that changes
    // nothing rebuilds nothing).
    void reshape();

    Shape shape_;
    float radius_ = 0.5f;  // circles
    Vec2 size_{1, 1};      // boxes

private:
    friend class PhysicsWorld;

    bool trigger_ = false;
    PhysicsMaterial material_;
    Vec2 offset_;

    PhysicsWorld* world_ = nullptr;
    RigidBody* body_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigid body
    b2Fixture* fixture_ = nullptr;
    std::uint64_t order_ = 0;  // attach order, the tie-break of queries
    int layer_ = 0;            // the layer the fixture was filtered with
    Vec3 builtScale_;          // the node scale the shape was built for
    Vec3 builtPosition_;       // the node's world pose when the shape was placed
    float builtRotation_ = 0;
};

}  // namespace engine
