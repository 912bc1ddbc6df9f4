/*
 * Checks the physics world through the nodes and components a game would use. Helpers build balls
 * with a rigid body and boxes without one, a recorder component writes down the contact callbacks,
 * and the engine's clock moves the simulation. The expected numbers follow from plain mechanics
 * and from box edges, with tolerances where the result comes out of stepping. Ray and point
 * queries need no step first. Settings are read when the world is first asked for, so tests that
 * change them do so before calling world().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/GameFixture.h"

using engine::BodyType;
using engine::BoxCollider;
using engine::CircleCollider;
using engine::Collision;
using engine::Node;
using engine::PhysicsWorld;
using engine::RigidBody;
using engine::Vec2;
using engine::Vec3;

namespace {

// Writes down every callback it gets, as "<kind> <other node or gone>".
class Recorder final : public engine::Component, public engine::CollisionListener {
public:
    std::vector<std::string> events;
    // A copy, so it can be read after the callback has returned. Its node and collider pointers
    // are good only while those objects exist.
    Collision lastEnter;
    void onCollisionEnter(const Collision& c) override {
        events.push_back("enter " + other(c));
        lastEnter = c;
    }
    void onCollisionExit(const Collision& c) override { events.push_back("exit " + other(c)); }
    void onTriggerEnter(const Collision& c) override { events.push_back("trigger enter " + other(c)); }
    void onTriggerExit(const Collision& c) override { events.push_back("trigger exit " + other(c)); }

private:
    // The node pointer is null when the other side has been destroyed, so an exit must be handled
    // without relying on it.
    static std::string other(const Collision& c) { return c.node ? c.node->name() : "gone"; }
};

class PhysicsTest : public testsupport::EngineTest {
protected:
    PhysicsWorld& world() { return PhysicsWorld::of(eng()); }

    // Position and layer are set before the components are added, so the body and its shape start
    // out in the right place and on the right layer.
    Node* ball(const char* name, Vec3 at, float radius = 0.3f, int layer = 0) {
        Node* n = eng().createNode(name);
        n->setLocalPosition(at);
        n->setLayer(layer);
        n->addComponent<RigidBody>();
        n->addComponent<CircleCollider>(radius);
        return n;
    }
    // Without a rigid body the box is static. A test that wants it to move adds a body itself.
    Node* box(const char* name, Vec3 at, Vec2 size, int layer = 0, bool trigger = false) {
        Node* n = eng().createNode(name);
        n->setLocalPosition(at);
        n->setLayer(layer);
        n->addComponent<BoxCollider>(size)->setTrigger(trigger);
        return n;
    }
};

TEST_F(PhysicsTest, FallingBallLandsAndBothSidesHearTheContact) {
    Node* ground = box("Ground", {0, 0, 0}, {10, 1});
    ground->setTag("Floor");
    auto* groundLog = ground->addComponent<Recorder>();
    Node* b = ball("Ball", {0, 2, 0});
    auto* ballLog = b->addComponent<Recorder>();

    eng().runFor(1.5);
    // The ground's top at 0.5 and the radius of 0.3 put the resting centre at 0.8.
    EXPECT_NEAR(b->position().y, 0.8f, 0.02f);  // resting on the ground's top at 0.5
    EXPECT_EQ(ballLog->events, std::vector<std::string>{"enter Ground"});
    EXPECT_EQ(groundLog->events, std::vector<std::string>{"enter Ball"});
    const Collision& hit = ballLog->lastEnter;
    EXPECT_EQ(hit.node->tag(), "Floor");
    // Seen from the listener: collider is the other side's shape and otherCollider its own.
    EXPECT_EQ(hit.collider, ground->getComponent<BoxCollider>());
    EXPECT_EQ(hit.otherCollider, b->getComponent<CircleCollider>());
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-4);  // pushes the ball up
    EXPECT_NEAR(hit.contacts[0].point.y, 0.5f, 0.05f);
    // Measured as the other side minus the listener. A fall of 1.2 units ends at about 4.9 units
    // per second downwards, so the resting ground appears to rise at that speed.
    EXPECT_GT(hit.relativeVelocity.y, 4.0f);  // the ground comes up at the falling ball
}

TEST_F(PhysicsTest, MaterialsSetBounceAndFriction) {
    box("Ground", {0, 0, 0}, {40, 1});
    Node* dead = ball("Dead", {-5, 3, 0});
    Node* bouncy = ball("Bouncy", {5, 3, 0});
    bouncy->getComponent<CircleCollider>()->setMaterial({0.4f, 1.0f});
    eng().runFor(1.0);  // both have landed once (at about 0.7 s)
    EXPECT_NEAR(dead->position().y, 0.8f, 0.02f);
    // The ball lands at about 0.67 s with 6.6 units per second. Keeping that speed, it has climbed
    // back to about 2.4 after one second, well above the limit.
    EXPECT_GT(bouncy->position().y, 1.5f);

    // Two blocks slid along the ground at the same speed: the rougher stops first.
    Node* rough = box("Rough", {-10, 1, 0}, {1, 1});
    Node* smooth = box("Smooth", {10, 1, 0}, {1, 1});
    for (Node* n : {rough, smooth}) {
        // Without frozen rotation the friction at the base could tip the block instead of only
        // slowing it.
        n->addComponent<RigidBody>()->setFreezeRotation(true);
        n->getComponent<RigidBody>()->setVelocity({3, 0});
    }
    rough->getComponent<BoxCollider>()->setMaterial({1.0f, 0});
    smooth->getComponent<BoxCollider>()->setMaterial({0.0f, 0});
    eng().runFor(1.0);
    EXPECT_LT(rough->position().x - -10.0f, 1.5f);
    // With no friction the block keeps its 3 units per second and covers 3 units in the second.
    EXPECT_NEAR(smooth->position().x - 10.0f, 3.0f, 0.1f);
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
    box("Bucket", {0, 0, 0}, {10, 1}, 12);
    Node* b = ball("Ball", {0, 2, 0}, 0.3f, 9);
    auto* log = b->addComponent<Recorder>();
    world().ignoreLayerCollision(9, 12);
    // Asks with the layers swapped: a pair is ignored in both orders.
    EXPECT_FALSE(world().layersCollide(12, 9));
    eng().runFor(1.5);
    EXPECT_LT(b->position().y, -1.0f);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitAndDoesNotBlock) {
    Node* deadline = box("Deadline", {0, 0, 0}, {10, 0.2f}, 0, true);
    auto* lineLog = deadline->addComponent<Recorder>();
    Node* b = ball("Ball", {0, 1, 0});
    auto* ballLog = b->addComponent<Recorder>();
    // The ball overlaps the line from a centre height of 0.4 down to -0.4, the half thickness of
    // 0.1 plus the radius of 0.3. It has passed both long before the time is up, so one enter and
    // one exit are due.
    eng().runFor(1.5);
    EXPECT_LT(b->position().y, -1.0f);
    const std::vector<std::string> ballExpected{"trigger enter Deadline", "trigger exit Deadline"};
    const std::vector<std::string> lineExpected{"trigger enter Ball", "trigger exit Ball"};
    EXPECT_EQ(ballLog->events, ballExpected);
    EXPECT_EQ(lineLog->events, lineExpected);
}

TEST_F(PhysicsTest, DestroyingOneSideEndsTheContactForTheOther) {
    Node* ground = box("Ground", {0, 0, 0}, {10, 1});
    auto* groundLog = ground->addComponent<Recorder>();
    // Starts exactly at resting height, 0.5 + 0.3, so contact comes at once and a short run is
    // enough.
    Node* b = ball("Ball", {0, 0.8f, 0});
    eng().runFor(0.2);
    ASSERT_EQ(groundLog->events, std::vector<std::string>{"enter Ball"});
    eng().destroy(b);
    // The exit is looked for only after more frames, and it arrives without a node because the
    // ball no longer exists by then.
    eng().runFor(0.1);
    EXPECT_EQ(groundLog->events, (std::vector<std::string>{"enter Ball", "exit gone"}));
}

TEST_F(PhysicsTest, RayTestsFindTheNearestColliderOfTheMaskedLayers) {
    box("Wall", {5, 0, 0}, {1, 10}, 21);
    box("Bubble", {3, 0, 0}, {1, 1}, 8);
    box("Other", {1, 0, 0}, {1, 1}, 22);
    struct Case {
        std::uint32_t mask;
        const char* expected;
        float distance;
    };
    // Each distance is the box's near face: 3 - 0.5 = 2.5, 5 - 0.5 = 4.5 and 1 - 0.5 = 0.5. Other
    // is nearest of all, yet the first two masks leave its layer out.
    const Case cases[] = {
        {PhysicsWorld::maskOf({8, 21}), "Bubble", 2.5f},
        {PhysicsWorld::maskOf({21}), "Wall", 4.5f},
        {PhysicsWorld::kDefaultQueryLayers, "Other", 0.5f},
        {PhysicsWorld::maskOf({4}), nullptr, 0},
    };
    for (const auto& c : cases) {
        const engine::RayHit hit = world().raycast({0, 0}, {1, 0}, 10, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit) << c.expected;
        EXPECT_EQ(hit.node->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4);
        // The ray starts at the origin and runs along x, so the point's x equals the distance.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-4);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4);
    }
    // Too short to reach anything; and a ray that starts inside a collider reports it at once.
    EXPECT_FALSE(world().raycast({0, 0}, {1, 0}, 0.4f));
    const engine::RayHit inside = world().raycast({3, 0}, {0, 1}, 10, PhysicsWorld::maskOf({8}));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.node->name(), "Bubble");
    EXPECT_EQ(inside.distance, 0);
    // With the flag off, the collider around the ray's start is not reported, and nothing else on
    // this layer is in the way.
    world().queriesStartInColliders = false;
    EXPECT_FALSE(world().raycast({3, 0}, {0, 1}, 10, PhysicsWorld::maskOf({8})));
}

TEST_F(PhysicsTest, PointOverlapFindsTheLowestZAndFollowsMovedNodes) {
    Node* back = box("Back", {0, 0, 0}, {2, 2});
    Node* front = box("Front", {0, 0, -5}, {1, 1});
    box("Hidden", {0, 0, -9}, {1, 1}, PhysicsWorld::kIgnoreRaycastLayer);
    // Hidden has the lowest z of the three but sits on the layer that default queries skip, so
    // Front wins. Only the query for all layers counts it.
    ASSERT_NE(world().overlapPoint({0, 0}), nullptr);
    EXPECT_EQ(&world().overlapPoint({0, 0})->node(), front);
    // Outside Front, which reaches 0.5 from the centre, but inside Back, which reaches 1.
    EXPECT_EQ(&world().overlapPoint({0.8f, 0.8f})->node(), back);
    EXPECT_EQ(world().overlapPoint({3, 3}), nullptr);
    EXPECT_EQ(world().overlapPointAll({0, 0}).size(), 2u);
    EXPECT_EQ(world().overlapPointAll({0, 0}, PhysicsWorld::kAllLayers).size(), 3u);

    // A touch check on a node moved, scaled or switched off since the last step.
    front->setLocalPosition({10, 0, -5});
    // No frame runs between the changes and the queries, so a query must take up node changes by
    // itself. Front now spans 9.5 to 10.5.
    EXPECT_EQ(&world().overlapPoint({10.4f, 0})->node(), front);
    front->setLocalScale({3, 3, 1});
    // Scaled by 3 the half width is 1.5, so the box reaches 11.5 and covers a point that it missed
    // before.
    EXPECT_EQ(&world().overlapPoint({11.2f, 0})->node(), front);
    EXPECT_TRUE(front->getComponent<BoxCollider>()->overlapPoint({11.2f, 0}));
    front->setActive(false);
    EXPECT_EQ(world().overlapPoint({10, 0}), nullptr);
    front->setActive(true);
    EXPECT_EQ(&world().overlapPoint({10, 0})->node(), front);
}

TEST_F(PhysicsTest, BodySettingsShapeTheFall) {
    struct Case {
        const char* name;
        float gravityScale;
        float drag;
        BodyType type;
    };
    const Case cases[] = {{"Plain", 1, 0, BodyType::Dynamic},
                          {"Heavy", 11, 0, BodyType::Dynamic},
                          {"Dragged", 1, 5, BodyType::Dynamic},
                          {"Floating", 0, 0, BodyType::Dynamic},
                          {"Kinematic", 1, 0, BodyType::Kinematic}};
    std::vector<Node*> nodes;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Two units apart with a radius of 0.3, so the balls cannot touch and each falls on its
        // own.
        Node* n = ball(cases[i].name, {static_cast<float>(i) * 2, 0, 0});
        auto* rb = n->getComponent<RigidBody>();
        rb->setGravityScale(cases[i].gravityScale);
        rb->setLinearDrag(cases[i].drag);
        rb->setBodyType(cases[i].type);
        // The same mass for all; free fall does not depend on it, so the differences below come
        // from the other settings.
        rb->setMass(0.5f);
        EXPECT_FLOAT_EQ(rb->mass(), 0.5f);
        nodes.push_back(n);
    }
    nodes[4]->getComponent<RigidBody>()->setVelocity({0, 1});
    eng().runFor(1.0);
    const float plain = nodes[0]->position().y;
    // Half of 9.81 after one second, about 4.9 units. The tolerance allows for the error of moving
    // in fixed steps.
    EXPECT_NEAR(plain, -0.5f * 9.81f, 0.25f);
    // Eleven times the gravity gives about 54 units, safely past eight plain falls, which are
    // about 39.
    EXPECT_LT(nodes[1]->position().y, plain * 8);
    // Drag of 5 holds the speed below 9.81 / 5, about 2 units per second, so the ball covers less
    // than half the plain fall.
    EXPECT_GT(nodes[2]->position().y, plain * 0.5f);
    EXPECT_EQ(nodes[3]->position().y, 0);
    EXPECT_NEAR(nodes[4]->position().y, 1.0f, 0.05f);  // its own velocity, no gravity
}

TEST_F(PhysicsTest, CollidersFollowTheirBodyAndStandAloneWithoutOne) {
    Node* n = eng().createNode("Bubble");
    auto* circle = n->addComponent<CircleCollider>(0.3f);  // before any body: static
    EXPECT_EQ(circle->attachedRigidBody(), nullptr);
    auto* rb = n->addComponent<RigidBody>(BodyType::Kinematic);
    EXPECT_EQ(circle->attachedRigidBody(), rb);
    Node* childShape = eng().createNode("Edge", n);
    childShape->setLocalPosition({1, 0, 0});
    auto* edge = childShape->addComponent<BoxCollider>(Vec2{0.2f, 0.2f});
    // A shape on a child node without a body of its own belongs to the parent's body and moves
    // with it.
    EXPECT_EQ(edge->attachedRigidBody(), rb);
    rb->setVelocity({2, 0});
    eng().runFor(0.5);
    EXPECT_NEAR(n->position().x, 1.0f, 0.05f);
    // The body has moved 2 × 0.5 = 1 unit and the child sits 1 further along, so its shape is now
    // around x = 2.
    EXPECT_EQ(&world().overlapPoint({2, 0})->node(), childShape);

    // The body goes (the falling bubble's body is destroyed): its shapes stay, static.
    eng().destroy(rb);
    // Destroying the component takes effect with the next frame. Only the body goes; the node and
    // its shapes remain, and static shapes are not counted as bodies.
    eng().runFrames(1);
    EXPECT_EQ(circle->attachedRigidBody(), nullptr);
    EXPECT_EQ(world().bodyCount(), 0u);
    const float x = n->position().x;
    eng().runFor(0.5);
    // The old velocity would have carried the node about one unit further; an exactly equal x
    // shows that nothing drives it any more.
    EXPECT_EQ(n->position().x, x);
    EXPECT_EQ(&world().overlapPoint({x, 0})->node(), n);
}

TEST_F(PhysicsTest, NodeMovedByHandCarriesItsBody) {
    Node* b = ball("Ball", {0, 0, -8});
    // Without gravity the node must stay where it was put, so the position can be compared
    // directly, including the z that the flat simulation does not use.
    b->getComponent<RigidBody>()->setGravityScale(0);
    eng().runFor(0.1);
    b->setPosition({4, 5, -8});
    eng().runFor(0.1);
    EXPECT_EQ(b->position(), (Vec3{4, 5, -8}));
    EXPECT_EQ(&world().overlapPoint({4, 5})->node(), b);
}

TEST_F(PhysicsTest, OneScaleOfMetresPerWorldUnit) {
    eng().settings().set("physics.metresPerUnit", 0.01);
    // Gravity is given in world units: at 0.01 metres per unit, 981 units are 9.81 metres. Both
    // settings have to change together to keep the usual fall.
    eng().settings().set("physics.gravity.y", -981.0);
    EXPECT_FLOAT_EQ(world().metresPerUnit(), 0.01f);
    EXPECT_FLOAT_EQ(world().gravity().y, -981.0f);
    box("Ground", {0, 0, 0}, {1000, 100});
    Node* b = ball("Ball", {0, 200, 0}, 30);
    eng().runFor(1.5);
    // The ground's top is at 50 and the radius is 30, so the ball rests at 80.
    EXPECT_NEAR(b->position().y, 80.0f, 2.0f);
    // Aims well to the side of the ball but still over the ground, which reaches to -500; from 200
    // down to 50 is 150.
    const auto hit = world().raycast({-400, 200}, {0, -1}, 1000);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 150, 1e-2);
}

TEST_F(PhysicsTest, LayersCanBeNamedInSettings) {
    // The key "x" is not a layer number. That entry is reported and skipped, while the entries
    // beside it still take effect.
    eng().settings().set("physics.layers", nlohmann::json{{"8", "Bubble"}, {"21", "Wall"}, {"x", "Bad"}});
    eng().settings().set("physics.ignore", nlohmann::json::array({nlohmann::json::array({9, 12})}));
    // Has to exist before the first call to world(), as the faulty entry is reported while the
    // settings are being read.
    engine::LogRecorder log;
    EXPECT_EQ(world().layerFromName("Bubble"), 8);
    EXPECT_EQ(world().maskOf({"Bubble", "Wall"}), (1u << 8) | (1u << 21));
    EXPECT_EQ(world().layerName(2), "Ignore Raycast");
    EXPECT_FALSE(world().layersCollide(9, 12));
    EXPECT_TRUE(world().layersCollide(9, 13));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "bad layer entry"));
}

}  // namespace
