#pragma once
// 2D physics on Box2D: the world, its layers, its queries and the step.
//
// Place in the frame: the engine's fixed step (step 3 of Engine::step), after
// the behaviours' fixedUpdate of that step. Each step moves nodes that were
// moved by hand onto their bodies, steps the world, writes the bodies back to
// their nodes and then delivers the contact and trigger callbacks it found.
//
// Units: world units everywhere in this API; Box2D works in metres, one world
// unit being metresPerUnit() metres ("physics.metresPerUnit", 1 by default).
// Settings: "physics.gravity.x", "physics.gravity.y" (world units per second
// squared, default 0, -9.81), "physics.layers" (an object of layer number to
// name), "physics.ignore" (a list of [layer, layer] pairs that never collide).
//
// Box2D lets bodies touch only when one of them is dynamic, so a kinematic or
// static body meets neither static nor kinematic colliders, triggers included.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/RayHit.h"

class b2World;

namespace engine {

class Collider;
class RigidBody;

class PhysicsWorld final : public EngineSystem {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr int kIgnoreRaycastLayer = 2;
    // Ray and point tests look at every layer but "Ignore Raycast" unless told otherwise.
    static constexpr std::uint32_t kDefaultQueryLayers = ~(1u << kIgnoreRaycastLayer);

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The engine's physics world, added on first use.
    static PhysicsWorld& of(Engine& engine);

    float metresPerUnit() const { return metresPerUnit_; }
    Vec2 gravity() const;
    void setGravity(Vec2 unitsPerSecondSquared);

    // ---- layers
    void setLayerName(int layer, std::string name);
    const std::string& layerName(int layer) const;
    int layerFromName(std::string_view name) const;  // -1 when unknown
    std::uint32_t maskOf(std::initializer_list<std::string_view> names) const;
    static std::uint32_t maskOf(std::initializer_list<int> layers);
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layersCollide(int a, int b) const;

    // ---- queries (against where the nodes are now)
    // Whether ray and point tests see triggers, and whether a ray that starts
    // inside a collider reports it (at distance 0).
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    RayHit raycast(Vec2 origin, Vec2 direction, float distance = 1e6f,
                   std::uint32_t layerMask = kDefaultQueryLayers);
    // The collider under a world point with the lowest z, or null.
    Collider* overlapPoint(Vec2 point, std::uint32_t layerMask = kDefaultQueryLayers);
    // Every collider under the point, lowest z first.
    std::vector<Collider*> overlapPointAll(Vec2 point, std::uint32_t layerMask = kDefaultQueryLayers);

    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }

    void fixedStep(Engine& engine, float dt) override;

private:
    friend class Collider;
    friend class RigidBody;
    class ContactListener;
    class ContactFilter;
    struct PendingEvent;

    void attachBody(RigidBody& body);
    void detachBody(RigidBody& body);
    void attachCollider(Collider& collider);
    void detachCollider(Collider& collider);
    void rebuildCollider(Collider& collider);
    void refilter(Collider& collider);
    // Colliders whose nearest body (or none) has changed are moved to it.
    void rehome(Node& root);
    void syncTransforms();
    void writeBack();
    void deliverEvents();
    void deliver(Node* node, Node* bodyNode, const Collision& collision, bool trigger, bool enter);

    Engine& engine_;
    float metresPerUnit_ = 1.0f;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactListener> listener_;
    std::unique_ptr<ContactFilter> filter_;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;
    std::uint64_t nextOrder_ = 1;
    std::array<std::uint32_t, kLayerCount> collides_{};
    std::array<std::string, kLayerCount> layerNames_{};
    std::vector<PendingEvent> events_;
    std::vector<PendingEvent> delivering_;
    std::vector<Weak<Component>> receivers_;
};

}  // namespace engine
