/*
 * Checks how the engine switches scenes and how messages and events reach their receivers. SetUp
 * registers two scenes that each create one named root node, so a test can tell which scene was
 * built by looking that node up. Loads, native messages and node destruction are requested first
 * and take effect while a frame is stepped, so a test steps the engine before checking the result.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/support/GameFixture.h"

namespace {

class SceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng().registerScene("A", [](engine::Engine& e) { e.createNode("a-root"); });
        eng().registerScene("B", [](engine::Engine& e) { e.createNode("b-root"); });
    }
};

TEST_F(SceneTest, ImmediateLoadTakesEffectAtTheEndOfTheFrame) {
    eng().loadScene("A");
    EXPECT_EQ(eng().find("a-root"), nullptr);
    eng().step(0.02f);
    EXPECT_EQ(eng().activeSceneName(), "A");
    auto* kept = eng().createNode("kept");
    eng().keepAcrossLoads(kept);
    // A weak handle can be tested after the node is destroyed, where a raw pointer would dangle.
    engine::Weak<engine::Node> aRoot = eng().find("a-root");
    eng().loadScene("B");
    eng().step(0.02f);
    EXPECT_FALSE(aRoot);
    EXPECT_NE(eng().find("b-root"), nullptr);
    EXPECT_EQ(eng().find("kept"), kept);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNineTenthsUntilReleased) {
    eng().loadScene("A");
    eng().step(0.02f);
    auto load = eng().loadSceneAsync("B");
    // Set before any frame runs; otherwise the load could activate during the ten frames below.
    load->allowSceneActivation = false;
    eng().runFrames(10);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(eng().activeSceneName(), "A");
    load->allowSceneActivation = true;
    eng().step(0.02f);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(eng().activeSceneName(), "B");
}

TEST_F(SceneTest, DirectLoadCancelsAHeldBackgroundLoad) {
    auto load = eng().loadSceneAsync("B");
    load->allowSceneActivation = false;
    eng().runFrames(3);
    eng().loadScene("A");
    eng().runFrames(3);
    // Releasing the load after the direct one must not revive it, or B would replace A in the next
    // frames.
    load->allowSceneActivation = true;
    eng().runFrames(3);
    EXPECT_TRUE(load->cancelled());
    EXPECT_EQ(eng().activeSceneName(), "A");
}

TEST_F(SceneTest, UnknownSceneIsReportedAndTheLoopGoesOn) {
    engine::LogRecorder log;
    eng().loadScene("Nowhere");
    eng().step(0.02f);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "Nowhere"));
    // A second step shows that the failed load does not stop later frames.
    eng().step(0.02f);
}

TEST_F(SceneTest, NativeMessagesArriveOnTheNextFrame) {
    std::string got;
    eng().bridge().receive("InitGame", "SetLevelBubble", [&](const std::string& s) { got = s; });
    eng().bridge().send("InitGame", "SetLevelBubble", "12#30");
    EXPECT_TRUE(got.empty());
    eng().step(0.02f);
    EXPECT_EQ(got, "12#30");
}

TEST_F(SceneTest, EventBusCallsListenersInOrderAndDropsDeadOwners) {
    std::vector<int> calls;
    auto* owner = eng().createNode("owner");
    // Passing the node as owner ties the listener to it, so no stopListening call is needed for
    // this one.
    eng().events().listen("InMap", [&] { calls.push_back(1); }, owner);
    const auto id = eng().events().listen("InMap", [&] { calls.push_back(2); });
    eng().events().emit("InMap");
    eng().destroy(owner);
    // The step lets the destruction take effect before the next emit.
    eng().step(0.02f);
    eng().events().emit("InMap");
    eng().events().stopListening("InMap", id);
    eng().events().emit("InMap");
    // The first emit reaches both listeners, the second just the one without an owner, and the
    // third none, giving 1, 2, 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

}  // namespace
