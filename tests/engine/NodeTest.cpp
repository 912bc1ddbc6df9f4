/*
 * Checks the life of nodes and components by stepping a headless engine by hand and comparing what
 * happened with an exact list. Probe components append a word for each lifecycle call to the
 * running test's list through a global pointer, so a missing, extra or misplaced call fails the
 * comparison. The later tests cover deferred destruction, lookups, sibling order, transforms and
 * components that persist across scene loads. Raw node pointers are used only while the node
 * lives; once a frame may have destroyed it, the tests look through Weak handles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Engine.h"
#include "tests/support/GameFixture.h"

namespace {

// Points at the steps of the test that is running. SetUp sets it, so a Probe may only be added in
// tests built on ObjectModelTest.
std::vector<std::string>* g_steps = nullptr;

// Records every lifecycle call it gets, in the order the engine makes them.
struct Probe : engine::Component {
    std::string tag = "p";
    void awake() override { g_steps->push_back("awake"); }
    void onEnable() override { g_steps->push_back("enable"); }
    void onDisable() override { g_steps->push_back("disable"); }
    void start() override { g_steps->push_back("start"); }
    void update(float) override { g_steps->push_back("update"); }
    void onDestroy() override { g_steps->push_back("destroy"); }
};

// A subclass step replaces its base's step.
struct DerivedProbe : Probe {
    void start() override { g_steps->push_back("derived-start"); }
};

// GoogleTest builds a new fixture for each test, so steps starts out empty every time.
class ObjectModelTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_steps = &steps;
    }
    std::vector<std::string> steps;
};

// The first frame gives start and update, the second only update, and the third nothing because
// the node is inactive. Activating it again brings enable but no second awake or start. A node
// already marked for destruction still gets the fourth frame's update before disable and destroy.
TEST_F(ObjectModelTest, LifecycleStepsComeInOrder) {
    auto* node = eng().createNode("n");
    node->addComponent<Probe>();
    EXPECT_EQ(steps, (std::vector<std::string>{"awake", "enable"}));
    eng().step(0.02f);
    eng().step(0.02f);
    node->setActive(false);
    eng().step(0.02f);
    node->setActive(true);
    eng().destroy(node);
    eng().step(0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"awake", "enable", "start", "update", "update", "disable", "enable",
                                               "update", "disable", "destroy"}));
}

TEST_F(ObjectModelTest, ComponentAddedDuringAFrameStartsOnTheNextFrame) {
    // Adds its Probe from inside the update phase, the moment when a new component could slip into
    // the running frame. The flag keeps it to one Probe.
    struct Spawner : engine::Component {
        bool spawned = false;
        void update(float) override {
            if (spawned) return;
            spawned = true;
            node().addComponent<Probe>();
        }
    };
    eng().createNode("s")->addComponent<Spawner>();
    eng().step(0.02f);
    // Awake and enable run within addComponent itself, even in mid-frame; start and update wait
    // for the next frame.
    EXPECT_EQ(steps, (std::vector<std::string>{"awake", "enable"}));
    eng().step(0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"awake", "enable", "start", "update"}));
}

TEST_F(ObjectModelTest, SubclassStepReplacesTheBaseStep) {
    eng().createNode("n")->addComponent<DerivedProbe>();
    eng().step(0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"awake", "enable", "derived-start", "update"}));
}

// The loop stops calling the steps a class does not define; what it defines
// still comes every frame with that frame's time, and start still comes first.
TEST_F(ObjectModelTest, StepsAClassLacksAreLeftOutWithoutChangingTheOthers) {
    struct StartOnly : engine::Component {
        void start() override { g_steps->push_back("start-only"); }
    };
    struct LateOnly : engine::Component {
        void lateUpdate(float dt) override { g_steps->push_back("late " + std::to_string(dt)); }
    };
    struct FixedOnly : engine::Component {
        void fixedUpdate(float) override { g_steps->push_back("fixed"); }
    };
    eng().createNode("a")->addComponent<StartOnly>();
    eng().createNode("b")->addComponent<Probe>();
    engine::Node* late = eng().createNode("c");
    late->addComponent<LateOnly>();
    // Drops the awake and enable that the Probe recorded when it was added, so only the frames'
    // own steps are compared.
    steps.clear();
    eng().step(0.01f);  // no fixed step falls in it: starts come in the update phase
    eng().step(0.02f);
    // Starts of all nodes come before the first update, and late updates after the updates. The
    // times in the list show that each frame passes its own dt.
    EXPECT_EQ(steps, (std::vector<std::string>{"start-only", "start", "update", "late " + std::to_string(0.01f),
                                               "update", "late " + std::to_string(0.02f)}));
    // Hidden and shown again, and one added later: nothing is skipped that is due.
    late->setActive(false);
    // Switching the node off and on must leave its late update in the loop, called once a frame
    // and not twice.
    late->setActive(true);
    eng().createNode("d")->addComponent<FixedOnly>();
    steps.clear();
    // Each of these two frames holds one fixed step, which comes before the update. The Probe has
    // already started, so no second start shows up.
    eng().step(0.02f);
    eng().step(0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"fixed", "update", "late " + std::to_string(0.02f), "fixed", "update",
                                               "late " + std::to_string(0.02f)}));
}

TEST_F(ObjectModelTest, InactiveNodeDefersAwakeUntilActivated) {
    auto* parent = eng().createNode("parent");
    parent->setActive(false);
    // The child itself is never switched off; its inactive parent alone holds back its awake.
    auto* child = eng().createNode("child", parent);
    child->addComponent<Probe>();
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_EQ(steps, (std::vector<std::string>{"awake", "enable"}));
}

TEST_F(ObjectModelTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadEmpty) {
    auto* node = eng().createNode("n");
    auto* probe = node->addComponent<Probe>();
    // Converting to a Weak does not keep the object alive. After the step below only the handles
    // may be looked at, as the raw pointers then dangle.
    engine::Weak<engine::Node> weakNode = node;
    engine::Weak<Probe> weakProbe = probe;
    eng().destroy(node);
    // destroy only marks the node: until the frame ends it can still be reached through pointers
    // and handles.
    EXPECT_TRUE(weakNode);
    EXPECT_TRUE(node->pendingDestroy());
    EXPECT_EQ(eng().find("n"), nullptr);  // a node on its way out is not found
    eng().step(0.02f);
    EXPECT_FALSE(weakNode);
    EXPECT_FALSE(weakProbe);
    EXPECT_EQ(weakProbe.get(), nullptr);
}

TEST_F(ObjectModelTest, DelayedDestroyWaitsForItsTime) {
    auto* node = eng().createNode("n");
    engine::Weak<engine::Node> weak = node;
    // The delay counts engine time: after 0.05 s the node still stands, and the second step makes
    // up the 0.1 s and removes it at the end of that frame.
    eng().destroy(node, 0.1f);
    eng().step(0.05f);
    EXPECT_TRUE(weak);
    eng().step(0.05f);
    EXPECT_FALSE(weak);
}

TEST_F(ObjectModelTest, DestroyingAParentTakesItsChildren) {
    auto* parent = eng().createNode("parent");
    auto* child = eng().createNode("child", parent);
    engine::Weak<engine::Node> weakChild = child;
    // Only the parent is handed to destroy; the child must go with it.
    eng().destroy(parent);
    eng().step(0.02f);
    EXPECT_FALSE(weakChild);
}

TEST_F(ObjectModelTest, LookupsByNameAndPath) {
    auto* root = eng().createNode("Root");
    auto* panel = eng().createNode("Panel", root);
    auto* top = eng().createNode("Top", panel);
    auto* btn = eng().createNode("Btn (1)", top);
    // A path given to a node starts below that node, so "Root" is not part of it, while path()
    // does begin with the root's name.
    EXPECT_EQ(root->find("Panel/Top/Btn (1)"), btn);
    EXPECT_EQ(root->find("Panel/Missing/Btn (1)"), nullptr);
    EXPECT_EQ(eng().find("Top"), top);
    EXPECT_EQ(btn->path(), "Root/Panel/Top/Btn (1)");
    top->setActive(false);
    EXPECT_EQ(eng().find("Btn (1)"), nullptr);  // global find sees active nodes only
    // A lookup by path from a node still finds what is inactive, unlike the global one.
    EXPECT_EQ(root->find("Panel/Top/Btn (1)"), btn);
}

TEST_F(ObjectModelTest, SiblingOrderFollowsInsertionAndCanBeChanged) {
    auto* root = eng().createNode("Root");
    auto* a = eng().createNode("a", root);
    auto* b = eng().createNode("b", root);
    auto* c = eng().createNode("c", root);
    EXPECT_EQ(b->siblingIndex(), 1);
    a->setAsLastSibling();
    // Moving a to the end shifts the others forward: a, b, c becomes b, c, a.
    EXPECT_EQ(root->children(), (std::vector<engine::Node*>{b, c, a}));
    c->setParent(nullptr);
    EXPECT_EQ(root->childCount(), 2u);
    c->setParent(root);
    // Coming back under its old parent does not restore the old place: c goes to the end, giving
    // b, a, c.
    EXPECT_EQ(root->child(2), c);
}

TEST_F(ObjectModelTest, WorldTransformComposesParents) {
    auto* parent = eng().createNode("p");
    parent->setLocalPosition({100, 50, 0});
    parent->setLocalScale({2, 2, 1});
    auto* child = eng().createNode("c", parent);
    child->setLocalPosition({10, 0, -10});
    // Parent position plus scaled local position: 100 + 2 × 10 = 120, 50 + 2 × 0 = 50, 0 + 1 × -10
    // = -10.
    EXPECT_EQ(child->position(), engine::Vec3(120, 50, -10));
    child->setPosition({0, 0, 0});
    // The same sum turned round: (0 - 100) / 2 = -50 and (0 - 50) / 2 = -25.
    EXPECT_EQ(child->localPosition(), engine::Vec3(-50, -25, 0));
    // Reparenting keeps the world position by default.
    auto* other = eng().createNode("o");
    other->setLocalPosition({5, 5, 0});
    child->setPosition({30, 30, 0});
    // Under the old parent, (30, 30) is local (-35, -10). Keeping those local numbers would put
    // the child at (-30, -5), so setParent has to work out new ones.
    child->setParent(other);
    EXPECT_EQ(child->position(), engine::Vec3(30, 30, 0));
}

// A self-publishing persistent component, the way the start-up object does it.
struct Publisher : engine::Component {
    // Static, so it outlasts a single test, and weak, so it does not keep the component alive.
    static inline engine::Weak<Publisher> Action;
    // The first copy fills the empty slot and has its node kept across loads; a copy that finds
    // the slot taken destroys its own node.
    void awake() override { publishPersistent(this, Action); }
};

TEST_F(ObjectModelTest, SecondPersistentCopyDestroysItsOwnNode) {
    // The slot is shared by the whole process, so it is emptied for the first copy to find it
    // free.
    Publisher::Action = nullptr;
    eng().registerScene("First", [](engine::Engine& e) { e.createNode("Boot")->addComponent<Publisher>(); });
    eng().loadScene("First");
    eng().step(0.02f);
    Publisher* first = Publisher::Action.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->node().keptAcrossLoads());
    // Loading the first scene again brings a second copy.
    eng().loadScene("First");
    eng().step(0.02f);
    // One step was enough for the first load; the second leaves room for the surplus copy's
    // deferred destroy.
    eng().step(0.02f);
    EXPECT_EQ(Publisher::Action.get(), first);
    // One root means that the second Boot node is gone, not merely left unpublished.
    EXPECT_EQ(eng().roots().size(), 1u);
}

}  // namespace
