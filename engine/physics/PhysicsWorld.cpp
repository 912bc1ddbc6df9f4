/*
 * Keeps a Box2D world in step with the node tree and answers point and ray tests against it.
 * Bodies and colliders register themselves here; each registered collider becomes one fixture,
 * carried by the nearest live rigid body at or above its node or by a static body of its own. A
 * fixed step pushes hand-made node changes into Box2D, steps, copies poses back and only then runs
 * callbacks, from a queue that the contact listener fills. Queries run the same push first.
 * Lengths are multiplied by metresPerUnit_ on the way into Box2D and divided by it on the way out.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kMinShape = 0.001f;  // metres; Box2D cannot take shapes of no area
// Longer rays are cut to this, so that the default or an infinite distance still gives Box2D a
// finite end point.
constexpr float kMaxRay = 1e6f;      // world units
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// rebuildCollider stores the collider's address in the fixture's user data; this reads it back,
// giving null for a fixture that carries none.
Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

bool validLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

// Gives null both for a missing key and for a value that is no object, so lookups can be chained
// through settings of the wrong shape without throwing.
const nlohmann::json* child(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

}  // namespace

// ------------------------------------------------------------------ Box2D hooks

struct PhysicsWorld::PendingEvent {
    bool trigger = false;
    bool enter = false;
    // Weak links, because either side may be destroyed between the contact being recorded and its
    // delivery.
    Weak<Collider> a, b;
    Weak<Node> nodeA, nodeB;
    Weak<RigidBody> bodyA, bodyB;
    // Plain copies, so an exit can still tell the layer of a side that no longer exists.
    int layerA = 0, layerB = 0;
    int count = 0;
    Vec2 points[2];
    Vec2 normal;  // from A towards B
    Vec2 velocityA, velocityB;
};

// Box2D calls this from inside Step, when the world is locked against adding or removing bodies
// and shapes, and from DestroyFixture. Callbacks may want to do just that, so contacts are queued
// in events_ and handed out by deliverEvents.
class PhysicsWorld::ContactListener final : public b2ContactListener {
public:
    explicit ContactListener(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override { record(contact, true); }
    void EndContact(b2Contact* contact) override { record(contact, false); }

private:
    // Called inside the step (or while a shape is destroyed): only note it down.
    void record(b2Contact* contact, bool enter) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider* a = colliderOf(fa);
        Collider* b = colliderOf(fb);
        if (!a || !b) return;
        // World units per metre: at 0.5 metres per unit this is 2, so a body moving at 3 m/s is
        // recorded at 6 units per second.
        const float units = 1.0f / world_.metresPerUnit_;
        PendingEvent e;
        // One sensor is enough to make the pair a trigger, since Box2D gives such a pair no
        // collision response.
        e.trigger = fa->IsSensor() || fb->IsSensor();
        e.enter = enter;
        e.a = a;
        e.b = b;
        e.nodeA = &a->node();
        e.nodeB = &b->node();
        e.bodyA = a->attachedRigidBody();
        e.bodyB = b->attachedRigidBody();
        e.layerA = a->layer_;
        e.layerB = b->layer_;
        // Velocities are copied now because solving the contact may change them before the event
        // is delivered.
        const b2Vec2 va = fa->GetBody()->GetLinearVelocity();
        const b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
        e.velocityA = {va.x * units, va.y * units};
        e.velocityB = {vb.x * units, vb.y * units};
        // Sensors have no manifold points and an ended contact has none left to report, so count
        // stays 0 for both.
        if (enter && !e.trigger) {
            b2WorldManifold m;
            contact->GetWorldManifold(&m);
            // Two is the most points a Box2D manifold holds and the size of the points array; a
            // circle touching gives just one.
            e.count = std::min(2, contact->GetManifold()->pointCount);
            e.normal = {m.normal.x, m.normal.y};
            for (int i = 0; i < e.count; ++i) e.points[i] = {m.points[i].x * units, m.points[i].y * units};
        }
        world_.events_.push_back(std::move(e));
    }

    PhysicsWorld& world_;
};

// Replaces Box2D's own category, mask and group test with the layer table. A fixture without a
// collider meets everything.
class PhysicsWorld::ContactFilter final : public b2ContactFilter {
public:
    explicit ContactFilter(PhysicsWorld& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider* a = colliderOf(fa);
        const Collider* b = colliderOf(fb);
        return !a || !b || world_.layersCollide(a->layer_, b->layer_);
    }

private:
    PhysicsWorld& world_;
};

// ------------------------------------------------------------------ set-up

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    const Settings& s = engine.settings();
    const double mpu = s.getDouble("physics.metresPerUnit", 1.0);
    // Zero would make every later division by the scale fail and a negative or non-finite value
    // would corrupt all poses, so such a setting is logged and the default of 1 stays.
    if (std::isfinite(mpu) && mpu > 0) {
        metresPerUnit_ = static_cast<float>(mpu);
    } else {
        Log::error("Physics: physics.metresPerUnit must be above 0; using 1");
    }
    // Every layer meets every other until physics.ignore or ignoreLayerCollision clears a pair.
    collides_.fill(kAllLayers);
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[kIgnoreRaycastLayer] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";

    world_ = std::make_unique<b2World>(b2Vec2(0, 0));
    // Goes through setGravity so the settings' world units are scaled to metres; metresPerUnit_
    // must be set by now.
    setGravity({static_cast<float>(s.getDouble("physics.gravity.x", 0.0)),
                static_cast<float>(s.getDouble("physics.gravity.y", -9.81))});
    listener_ = std::make_unique<ContactListener>(*this);
    filter_ = std::make_unique<ContactFilter>(*this);
    // b2World keeps bare pointers to both hooks, so listener_ and filter_ have to live as long as
    // it uses them.
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());

    const nlohmann::json* physics = child(s.all(), "physics");
    if (const nlohmann::json* layers = physics ? child(*physics, "layers") : nullptr; layers && layers->is_object()) {
        for (auto it = layers->begin(); it != layers->end(); ++it) {
            // Stays -1 when the key is no number, so the range check below rejects it along with
            // numbers outside 0 to 31.
            int index = -1;
            try {
                index = std::stoi(it.key());
            } catch (const std::exception&) {
            }
            if (!validLayer(index) || !it.value().is_string()) {
                Log::error("Physics: bad layer entry \"", it.key(), "\" in physics.layers");
                continue;
            }
            setLayerName(index, it.value().get<std::string>());
        }
    }
    if (const nlohmann::json* ignore = physics ? child(*physics, "ignore") : nullptr; ignore && ignore->is_array()) {
        for (const auto& pair : *ignore) {
            if (pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() && pair[1].is_number_integer()) {
                // Layer numbers out of range are logged and dropped by the call itself.
                ignoreLayerCollision(pair[0].get<int>(), pair[1].get<int>());
            } else {
                Log::error("Physics: physics.ignore takes pairs of layer numbers");
            }
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world only when the engine is torn down oddly; let
    // them forget it rather than reach into a freed world.
    for (RigidBody* b : bodies_) {
        // With both links null, RigidBody's destructor and onDisable do nothing instead of calling
        // back into this object.
        b->body_ = nullptr;
        b->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->body_ = nullptr;
        c->world_ = nullptr;
    }
    // The world goes before the members that hold the hooks are destroyed, as world_ would
    // otherwise outlast them in member order.
    world_->SetContactListener(nullptr);
    world_.reset();
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    if (auto* w = engine.system<PhysicsWorld>()) return *w;
    return engine.addSystem<PhysicsWorld>(engine);
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x / metresPerUnit_, g.y / metresPerUnit_};
}

void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity(b2Vec2(g.x * metresPerUnit_, g.y * metresPerUnit_)); }

// ------------------------------------------------------------------ layers

void PhysicsWorld::setLayerName(int layer, std::string name) {
    if (validLayer(layer)) layerNames_[layer] = std::move(name);
}

const std::string& PhysicsWorld::layerName(int layer) const {
    static const std::string none;
    return validLayer(layer) ? layerNames_[layer] : none;
}

int PhysicsWorld::layerFromName(std::string_view name) const {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them. When two layers share a name the lowest number wins.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames_[i] == name) return i;
    return -1;
}

// Sets one bit per named layer: "Default" and "UI" under their built-in names give 1 | 32 = 33. An
// unknown name is logged and adds nothing, so a list of unknown names gives 0, which matches no
// layer.
std::uint32_t PhysicsWorld::maskOf(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (auto n : names) {
        const int layer = layerFromName(n);
        if (layer < 0) Log::warning("Physics: no layer is named \"", n, "\"");
        else mask |= 1u << layer;
    }
    return mask;
}

// Numbers out of range are skipped without a log entry; shifting by them would be undefined.
std::uint32_t PhysicsWorld::maskOf(std::initializer_list<int> layers) {
    std::uint32_t mask = 0;
    for (int l : layers)
        if (validLayer(l)) mask |= 1u << l;
    return mask;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        Log::error("Physics: no layer pair ", a, ", ", b);
        return;
    }
    // Both rows are changed to keep the table symmetric, which lets layersCollide read just one of
    // them. Ignoring 0 and 2 clears bit 2 in row 0 and bit 0 in row 2.
    if (ignore) {
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    } else {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    }
    // Box2D asks the filter only for new pairs; existing ones are asked again.
    for (Collider* c : colliders_)
        if (c->fixture_ && (c->layer_ == a || c->layer_ == b)) c->fixture_->Refilter();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return validLayer(a) && validLayer(b) && (collides_[a] & (1u << b)) != 0;
}

// ------------------------------------------------------------------ bodies and shapes

namespace {

// Starts at the node itself and climbs to the root. Disabled bodies and those on nodes awaiting
// destruction are passed over, so a collider can belong to a body further up.
RigidBody* nearestBody(Node& node) {
    for (Node* n = &node; n; n = n->parent())
        for (RigidBody* b : n->getComponents<RigidBody>())
            if (b->isActiveAndEnabled() && !n->pendingDestroy()) return b;
    return nullptr;
}

// Where a shape sits relative to what carries it: the world pose for a collider
// with its own static body, the pose on the body for one below its body's node.
void relativePose(const Collider& c, const RigidBody* body, Vec3& position, float& rotation) {
    const Node& n = c.node();
    if (!body) {
        position = n.position();
        rotation = n.rotation();
    } else if (&body->node() == &n) {
        // On the body's own node the two poses coincide by definition, so exact zeros are used and
        // no rounding can look like a move.
        position = {};
        rotation = 0;
    } else {
        const Node& bn = body->node();
        const Vec3 d = n.position() - bn.position();
        // Turns the offset back by the body's rotation. With the body at (1, 0) turned 90 degrees
        // and the collider's node at (1, 2), the offset (0, 2) becomes (2, 0) in the body's frame.
        const float r = -bn.rotation() * kDegToRad;
        position = {d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r), 0};
        rotation = n.rotation() - bn.rotation();
    }
}

}  // namespace

void PhysicsWorld::attachBody(RigidBody& rb) {
    if (rb.body_) return;
    rb.world_ = this;
    Node& n = rb.node();
    const Vec3 p = n.position();
    b2BodyDef def;
    def.position.Set(p.x * metresPerUnit_, p.y * metresPerUnit_);
    def.angle = n.rotation() * kDegToRad;
    // The definition leaves the type at Box2D's default, static; applySettings below sets the real
    // one.
    rb.body_ = world_->CreateBody(&def);
    // Recording the pose the body was made with keeps syncTransforms from taking it for a move by
    // hand.
    rb.lastPosition_ = p;
    rb.lastRotation_ = n.rotation();
    bodies_.push_back(&rb);
    rb.applySettings();
    // Must come after body_ is set, as colliders ignore a rigid body that has no Box2D body yet.
    // Colliders at or below the node that now have this as their nearest body leave their old
    // carrier here.
    rehome(n);
}

void PhysicsWorld::detachBody(RigidBody& rb) {
    if (!rb.body_) return;
    // Collected first because the steps below change c->body_ and erase from colliders_, which
    // would upset a loop over that list.
    std::vector<Collider*> carried;
    for (Collider* c : colliders_)
        if (c->body_ == &rb) carried.push_back(c);
    for (Collider* c : carried) {
        // Fixtures go one by one before the body: DestroyBody would free them as well, but leave
        // the colliders with dangling fixture pointers.
        c->fixture_->GetBody()->DestroyFixture(c->fixture_);
        c->fixture_ = nullptr;
        c->body_ = nullptr;
    }
    world_->DestroyBody(rb.body_);
    // Cleared before the rebuilding below, so that nearestBody returning this body cannot attach a
    // collider to it again.
    rb.body_ = nullptr;
    std::erase(bodies_, &rb);
    // What it carried falls to the next body up, or stands alone.
    for (Collider* c : carried) {
        // A collider that is itself going away or switched off is dropped from the list instead of
        // getting a new shape.
        if (c->node().pendingDestroy() || !c->isActiveAndEnabled()) {
            std::erase(colliders_, c);
            c->world_ = nullptr;
        } else {
            rebuildCollider(*c);
        }
    }
}

// Registering twice has no effect. The order number only grows, so among colliders at equal depth
// or equal ray distance the one attached first wins in queries.
void PhysicsWorld::attachCollider(Collider& c) {
    if (c.world_ == this && (c.fixture_ || std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()))
        return;
    c.world_ = this;
    c.order_ = nextOrder_++;
    colliders_.push_back(&c);
    rebuildCollider(c);
}

void PhysicsWorld::detachCollider(Collider& c) {
    // Kept because body_ is cleared before the mass is put right at the end.
    RigidBody* body = c.body_;
    // Removing a touching fixture makes Box2D call EndContact at once, so it is done while the
    // collider's links are still in place for record to read.
    if (c.fixture_) c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    if (c.ownBody_) world_->DestroyBody(c.ownBody_);
    c.fixture_ = nullptr;
    c.ownBody_ = nullptr;
    c.body_ = nullptr;
    std::erase(colliders_, &c);
    c.world_ = nullptr;
    // Box2D reweighs a body by its remaining shapes when one is removed; this restores the mass
    // that was asked for.
    if (body && body->body_) body->applyMass();
}

// Makes the collider's fixture anew from the node's present pose, scale and layer, and picks its
// carrier again. It is the one place that creates fixtures, and serves first attachment, a changed
// scale, a move relative to the body and a change of body. Destroying the old fixture queues exits
// for whatever it was touching.
void PhysicsWorld::rebuildCollider(Collider& c) {
    RigidBody* oldBody = c.body_;
    if (c.fixture_) c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    if (c.ownBody_) world_->DestroyBody(c.ownBody_);
    c.fixture_ = nullptr;
    c.ownBody_ = nullptr;

    Node& n = c.node();
    RigidBody* rb = nearestBody(n);
    // The nearest body may be one that is being detached or not attached yet. The collider then
    // gets a static body, and attachBody moves it over through rehome.
    if (rb && !rb->body_) rb = nullptr;
    c.body_ = rb;
    b2Body* body = nullptr;
    if (rb) {
        body = rb->body_;
        // The body may lag a node moved by hand since the last step.
        const Vec3 p = rb->node().position();
        if (p != rb->lastPosition_ || rb->node().rotation() != rb->lastRotation_) {
            // The fixture's local pose is worked out below from the node's world pose and the
            // body's transform, so a stale transform would put the shape in the wrong place.
            body->SetTransform(b2Vec2(p.x * metresPerUnit_, p.y * metresPerUnit_), rb->node().rotation() * kDegToRad);
            rb->lastPosition_ = p;
            rb->lastRotation_ = rb->node().rotation();
        }
    } else {
        const Vec3 p = n.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x * metresPerUnit_, p.y * metresPerUnit_);
        def.angle = n.rotation() * kDegToRad;
        c.ownBody_ = world_->CreateBody(&def);
        body = c.ownBody_;
    }
    c.layer_ = n.layer();
    // The scale, layer and relative pose used here are remembered; syncTransforms compares them
    // with the node to see when the fixture is out of date.
    c.builtScale_ = n.lossyScale();
    relativePose(c, rb, c.builtPosition_, c.builtRotation_);

    // The offset goes through the node's full transform to a world point and from there into the
    // body's frame, so scale and rotation of parents count. An offset of (1, 0) on an unrotated
    // node at (5, 0) with scale 2 has its centre at (7, 0).
    const Vec3 centre = n.transformPoint(Vec3(c.offset_.x, c.offset_.y, 0));
    const b2Vec2 local = body->GetLocalPoint(b2Vec2(centre.x * metresPerUnit_, centre.y * metresPerUnit_));
    const float angle = n.rotation() * kDegToRad - body->GetAngle();
    const Vec3 s = c.builtScale_;

    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (c.shape_ == Collider::Shape::Circle) {
        circle.m_p = local;
        // A Box2D circle cannot be stretched, so the larger axis decides: radius 0.5 under scale
        // (2, -3) becomes 1.5 units. Absolute values let mirrored nodes keep a positive size.
        circle.m_radius =
            std::max(kMinShape, std::abs(c.radius_) * std::max(std::abs(s.x), std::abs(s.y)) * metresPerUnit_);
        def.shape = &circle;
    } else {
        // SetAsBox takes half extents: size 2 under scale 3 gives 3 units to each side of the
        // centre.
        const float hx = std::max(kMinShape, std::abs(c.size_.x * s.x) * 0.5f * metresPerUnit_);
        const float hy = std::max(kMinShape, std::abs(c.size_.y * s.y) * 0.5f * metresPerUnit_);
        box.SetAsBox(hx, hy, local, angle);
        def.shape = &box;
    }
    // Density only gives the shapes their share of the body's mass by area; applyMass then scales
    // the total to the mass set on the body.
    def.density = 1.0f;
    def.friction = std::max(0.0f, c.material_.friction);
    def.restitution = std::max(0.0f, c.material_.bounciness);
    def.isSensor = c.trigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = body->CreateFixture(&def);

    // Adding or removing a shape resets Box2D's mass data, so the new carrier, and the old one if
    // it differs and still exists, get theirs set again.
    if (rb) rb->applyMass();
    if (oldBody && oldBody != rb && oldBody->body_) oldBody->applyMass();
}

void PhysicsWorld::refilter(Collider& c) {
    c.layer_ = c.node().layer();
    if (c.fixture_) c.fixture_->Refilter();
}

// Compares each collider's nearest body with its present carrier and rebuilds only those that
// differ. Colliders not registered here or without a fixture are left alone.
void PhysicsWorld::rehome(Node& root) {
    for (Collider* c : root.getComponentsInChildren<Collider>(true)) {
        if (c->world_ != this || !c->fixture_) continue;
        RigidBody* rb = nearestBody(c->node());
        if (rb && !rb->body_) rb = nullptr;
        if (rb != c->body_) rebuildCollider(*c);
    }
}

// ------------------------------------------------------------------ the step

void PhysicsWorld::syncTransforms() {
    for (RigidBody* rb : bodies_) {
        Node& n = rb->node();
        const Vec3 p = n.position();
        const float r = n.rotation();
        // The last known pose is what writeBack, attachment or an earlier sync left, so a
        // difference means the node was moved from outside the simulation.
        if (p != rb->lastPosition_ || r != rb->lastRotation_) {
            rb->body_->SetTransform(b2Vec2(p.x * metresPerUnit_, p.y * metresPerUnit_), r * kDegToRad);
            // SetTransform does not wake a sleeping body, which would then hang where it was put.
            // Its velocity is kept.
            rb->body_->SetAwake(true);
            rb->lastPosition_ = p;
            rb->lastRotation_ = r;
        }
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        if (!c->fixture_) continue;
        Node& n = c->node();
        if (n.layer() != c->layer_) refilter(*c);
        // Box2D shapes have a fixed size, so a new scale needs a new fixture; the rebuild takes in
        // any move as well.
        if (n.lossyScale() != c->builtScale_) {
            rebuildCollider(*c);
            continue;
        }
        Vec3 p;
        float r = 0;
        relativePose(*c, c->body_, p, r);
        if (p == c->builtPosition_ && r == c->builtRotation_) continue;
        if (c->ownBody_) {
            // A standalone collider moved with its node (a tweened button, a scrolled map).
            c->ownBody_->SetTransform(b2Vec2(p.x * metresPerUnit_, p.y * metresPerUnit_), r * kDegToRad);
            c->builtPosition_ = p;
            c->builtRotation_ = r;
        } else {
            // A carried fixture's pose is part of its shape in the body's frame, so moving it
            // within the body means making it again.
            rebuildCollider(*c);
        }
    }
}

void PhysicsWorld::writeBack() {
    const float units = 1.0f / metresPerUnit_;
    for (RigidBody* rb : bodies_) {
        // Static bodies are never moved by the step and sleeping ones have not moved, so their
        // nodes keep their exact values.
        if (rb->type_ == BodyType::Static || !rb->body_->IsAwake()) continue;
        Node& n = rb->node();
        const b2Vec2 p = rb->body_->GetPosition();
        // Box2D knows nothing of depth, so the node's own z is passed through.
        n.setPosition({p.x * units, p.y * units, n.position().z});
        if (!rb->freezeRotation_) {
            const float world = rb->body_->GetAngle() / kDegToRad;
            // Box2D gives a world angle while the node takes a local one: a body at 90 degrees
            // under a parent at 30 gets 60.
            n.setLocalRotation(world - (n.parent() ? n.parent()->rotation() : 0.0f));
        }
        // Read back, so rounding in the node's transform is not taken for a move by hand.
        rb->lastPosition_ = n.position();
        rb->lastRotation_ = n.rotation();
    }
}

void PhysicsWorld::fixedStep(Engine& /*engine*/, float dt) {
    // Moves made since the last step have to reach the bodies first, or writeBack would overwrite
    // them with the old simulated pose.
    syncTransforms();
    // Time-of-impact solving is costly and off by default, as on the phone
    // engine; it runs only while some body asks for continuous collision.
    world_->SetContinuousPhysics(
        std::any_of(bodies_.begin(), bodies_.end(), [](const RigidBody* b) { return b->continuous_; }));
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    writeBack();
    // Comes last, so callbacks see nodes at their new places and may create or destroy bodies, the
    // world being unlocked again.
    deliverEvents();
}

void PhysicsWorld::deliverEvents() {
    // The swap gives the loop a list of its own: a callback that destroys a touching shape appends
    // to events_, which would invalidate a loop running over it.
    if (events_.empty()) return;
    // Callbacks may end contacts (by destroying shapes); those wait for the next step.
    delivering_.swap(events_);
    for (const PendingEvent& e : delivering_) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        // Each event is told twice, once from either side; side 0 speaks to A about B. A side
        // whose collider is gone is skipped, while the other still hears of the exit.
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? a : b;
            if (!self) continue;
            Collision c;
            c.collider = side == 0 ? b : a;
            c.node = (side == 0 ? e.nodeB : e.nodeA).get();
            c.rigidBody = (side == 0 ? e.bodyB : e.bodyA).get();
            c.layer = side == 0 ? e.layerB : e.layerA;
            c.otherCollider = self;
            const Vec2 mine = side == 0 ? e.velocityA : e.velocityB;
            const Vec2 theirs = side == 0 ? e.velocityB : e.velocityA;
            // Seen from this side: moving at (2, 0) into something at rest gives (-2, 0).
            c.relativeVelocity = theirs - mine;
            c.contactCount = e.count;
            // Recorded from A towards B, but a listener is given the direction from the other
            // collider towards its own, so A's copy is reversed. With B to the right, A gets (-1,
            // 0) and B gets (1, 0).
            const Vec2 normal = side == 0 ? e.normal * -1.0f : e.normal;
            for (int i = 0; i < e.count; ++i) c.contacts[i] = {e.points[i], normal};
            RigidBody* body = (side == 0 ? e.bodyA : e.bodyB).get();
            // Left null when the body sits on the collider's own node, or its listeners would be
            // called twice.
            Node* bodyNode = body && &body->node() != &self->node() ? &body->node() : nullptr;
            deliver(&self->node(), bodyNode, c, e.trigger, e.enter);
        }
    }
    delivering_.clear();
}

void PhysicsWorld::deliver(Node* node, Node* bodyNode, const Collision& collision, bool trigger, bool enter) {
    // Receivers are gathered before the first call, since a callback may add or remove components
    // on the nodes being walked. Those destroyed meanwhile read null in the second loop and are
    // passed over.
    receivers_.clear();
    for (Node* n : {node, bodyNode}) {
        if (!n) continue;
        for (Component* comp : n->getComponents<Component>())
            if (dynamic_cast<CollisionListener*>(comp)) receivers_.emplace_back(comp);
    }
    for (const Weak<Component>& w : receivers_) {
        auto* listener = dynamic_cast<CollisionListener*>(w.get());
        if (!listener) continue;
        // A standard exception from one listener is logged and the remaining listeners still get
        // their call.
        try {
            if (trigger) enter ? listener->onTriggerEnter(collision) : listener->onTriggerExit(collision);
            else enter ? listener->onCollisionEnter(collision) : listener->onCollisionExit(collision);
        } catch (const std::exception& ex) {
            Log::exception("Physics: a contact callback on ", w->node().name(), " failed: ", ex.what());
        }
    }
}

// ------------------------------------------------------------------ queries

Collider* PhysicsWorld::overlapPoint(Vec2 point, std::uint32_t layerMask) {
    const auto all = overlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> PhysicsWorld::overlapPointAll(Vec2 point, std::uint32_t layerMask) {
    syncTransforms();
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        std::uint32_t mask;
        bool triggers;
        std::vector<Collider*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider* c = colliderOf(f);
            // The tree query reports fixtures whose bounding boxes overlap, so TestPoint makes the
            // exact decision, after the cheaper layer and trigger checks.
            if (c && (mask & (1u << c->layer_)) && (triggers || !f->IsSensor()) && f->TestPoint(p)) found.push_back(c);
            return true;
        }
    } q;
    q.p = b2Vec2(point.x * metresPerUnit_, point.y * metresPerUnit_);
    q.mask = layerMask;
    q.triggers = queriesHitTriggers;
    b2AABB box;
    // A tiny box around the point, in metres, is enough to find candidates in Box2D's tree.
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&q, box);
    // Box2D reports in tree order, which can vary; depth and then attachment order make the result
    // repeatable.
    std::sort(q.found.begin(), q.found.end(), [](const Collider* x, const Collider* y) {
        const float zx = x->node().position().z, zy = y->node().position().z;
        return zx < zy || (zx == zy && x->order_ < y->order_);
    });
    return q.found;
}

RayHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    const float len = direction.length();
    // Written as negations so that NaN is turned away along with zero and negative values.
    if (!(len > 0) || !(distance > 0)) return {};
    const Vec2 d = direction * (1.0f / len);
    distance = std::min(distance, kMaxRay);
    if (queriesStartInColliders) {
        // Box2D's ray test does not report a shape the ray starts in, so that case is asked
        // separately. The hit is at distance 0 with a normal facing back along the ray.
        if (Collider* inside = overlapPoint(origin, layerMask)) {
            RayHit hit;
            hit.collider = inside;
            hit.node = &inside->node();
            hit.point = origin;
            hit.normal = d * -1.0f;
            return hit;
        }
    } else {
        // The branch above syncs through overlapPoint; without that call the nodes have to be
        // synced here.
        syncTransforms();
    }
    struct Ray final : b2RayCastCallback {
        std::uint32_t mask;
        bool triggers;
        Collider* best = nullptr;
        b2Vec2 point, normal;
        // Above the largest possible fraction of 1, so the first accepted hit always replaces it
        // and best is set before a tie is compared.
        float fraction = 2;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            Collider* c = colliderOf(f);
            if (!c || !(mask & (1u << c->layer_)) || (!triggers && f->IsSensor())) return -1;  // look past it
            if (fr < fraction || (fr == fraction && c->order_ < best->order_)) {
                best = c;
                point = p;
                normal = n;
                fraction = fr;
            }
            // Returning the fraction shortens the ray to this hit, so Box2D drops anything
            // farther. Fixtures arrive in no order of distance, which is why the nearest is
            // tracked here too.
            return fr;
        }
    } ray;
    ray.mask = layerMask;
    ray.triggers = queriesHitTriggers;
    const b2Vec2 p1(origin.x * metresPerUnit_, origin.y * metresPerUnit_);
    const b2Vec2 p2((origin.x + d.x * distance) * metresPerUnit_, (origin.y + d.y * distance) * metresPerUnit_);
    world_->RayCast(&ray, p1, p2);
    if (!ray.best) return {};
    RayHit hit;
    hit.collider = ray.best;
    hit.node = &ray.best->node();
    hit.point = {ray.point.x / metresPerUnit_, ray.point.y / metresPerUnit_};
    hit.normal = {ray.normal.x, ray.normal.y};
    hit.fraction = ray.fraction;
    // The fraction is of the capped length: 0.25 along a ray of 10 units is 2.5 units.
    hit.distance = ray.fraction * distance;
    return hit;
}

}  // namespace engine
