// The ready queue in the game scene: dealing, moving up after a landing,
// refilling, the swap and the cut-back when shots run out.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// Plays level 101 with taps and frame steps and checks which bubble object holds each place of the
// queue, at what scale, and whether it can fire. SetUp loads the level and waits until the scene
// takes a shot; a test then sets the shot count, acts by tapping or by calling initReadyBubble,
// and reads the places back. Objects are compared by pointer, which tells a bubble that moved up
// from one newly dealt. Steps follow the direct calls so that creations and removals have settled
// before the checks.
class ReadyQueueTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use
        // front() and second() without checking them first.
        ASSERT_TRUE(runUntilReady());
    }

    BubbleObj* third() const { return spawner().ready_3.get(); }
    // Hands out a reference to the singleton's own counter. Writing to it changes only the number;
    // the queue reacts when later code reads it.
    int& shots() { return LevelManager::Instance().iBubbleCount; }
    // Widens the queue from two places to three and asks for a refill. Call it before lowering
    // shots(), so that the third bubble is dealt while shots are plentiful.
    void useThirdBubble() {
        spawner().board().iReadyNum = 3;
        spawner().initReadyBubble(true, false);
        step();
    }
    // The assertion leaves only this helper when it fails; the calling test carries on with its
    // next line.
    void shootUp() {
        tap(aimPoint(90));
        ASSERT_TRUE(runUntilReady(10.0));
    }
    void swap() { tap(screenOf(eng().find("ChangeBubble")->position())); }
    static float scaleOf(BubbleObj* b) { return b->node().localScale().x; }
    // Being able to fire is read from the enabled flag of the ReadyBubble component, so the bubble
    // must exist and carry that component.
    static bool shoots(BubbleObj* b) { return b->node().getComponent<ReadyBubble>()->enabled(); }
};

TEST_F(ReadyQueueTest, LevelPresetColoursTheFourthBubble) {
    // Level 101: R3 is 0 and R4 is 1, so the bubble that enters after the first landing is colour 1.
    ASSERT_EQ(LevelManager::Instance().R4, 1);
    // Colour 1 turned by the play's rotation.
    const char* byRotation[] = {"A", "B", "C", "D", "E"};
    const int rotation = spawner().board().randomindex;
    // Guards the index into the five-entry table above. With rotation 2, for example, colour 1 is
    // expected as "C".
    ASSERT_TRUE(rotation >= 0 && rotation <= 4);
    shootUp();
    EXPECT_EQ(second()->key(), byRotation[rotation]);
    EXPECT_EQ(LevelManager::Instance().R4, 0);
}

TEST_F(ReadyQueueTest, TwoBubbleQueueWithOneShotLeftMovesTheSecondUpAndMakesNoNewOne) {
    // The shot takes one of the two, and the bubble that moves up covers the one left, so nothing
    // is dealt behind it.
    shots() = 2;
    BubbleObj* oldSecond = second();
    shootUp();
    EXPECT_EQ(shots(), 1);
    EXPECT_EQ(front(), oldSecond);
    EXPECT_TRUE(shoots(front()));
    EXPECT_EQ(second(), nullptr);
    // Counting the children also catches a bubble that no place points to but that still stands in
    // the scene.
    EXPECT_EQ(spawner().ReadyBubbleParent->childCount(), 1u);
}

TEST_F(ReadyQueueTest, ThirdBubbleJoinsAtTheBackAndTheQueueRotatesOnSwap) {
    useThirdBubble();
    ASSERT_NE(third(), nullptr);
    EXPECT_FLOAT_EQ(scaleOf(third()), 0.6f);
    BubbleObj* a = front();
    BubbleObj* b = second();
    BubbleObj* c = third();
    swap();
    EXPECT_EQ(front(), b);
    EXPECT_EQ(second(), c);
    EXPECT_EQ(third(), a);
    EXPECT_TRUE(shoots(b));
    EXPECT_FALSE(shoots(c));
    EXPECT_FALSE(shoots(a));
    // The places change hands at once, while the movement takes time: the flag is still set here
    // and must be cleared after 0.25. Scale goes with the place, 1.0, 0.8 and 0.6 from front to
    // back.
    EXPECT_TRUE(spawner().isReadyMove);
    eng().runFor(0.25, kFrame);
    EXPECT_FALSE(spawner().isReadyMove);
    EXPECT_FLOAT_EQ(scaleOf(b), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf(c), 0.8f);
    EXPECT_NEAR(scaleOf(a), 0.6f, 1e-5f);
    EXPECT_NEAR(a->node().position().x, eng().find("ready3")->position().x, 1e-4f);
}

TEST_F(ReadyQueueTest, ThreeBubbleQueueMovesUpAndRefillsTheBackAfterALanding) {
    useThirdBubble();
    BubbleObj* b = second();
    BubbleObj* c = third();
    shootUp();
    EXPECT_EQ(front(), b);
    EXPECT_EQ(second(), c);
    ASSERT_NE(third(), nullptr);
    // The old third bubble has moved up to second, so the back place must hold a different, newly
    // dealt object.
    EXPECT_NE(third(), c);
    EXPECT_FLOAT_EQ(scaleOf(c), 0.8f);
    EXPECT_FLOAT_EQ(scaleOf(third()), 0.6f);
    EXPECT_NEAR(c->node().position().x, eng().find("ready2")->position().x, 1e-4f);
}

TEST_F(ReadyQueueTest, ThreeBubbleQueueWithTwoShotsLeftOnlyExchangesFrontAndSecond) {
    useThirdBubble();
    // With two shots the third bubble can't be reached, so the swap leaves it at the back instead
    // of rotating all three.
    shots() = 2;
    BubbleObj* a = front();
    BubbleObj* b = second();
    BubbleObj* c = third();
    swap();
    EXPECT_EQ(front(), b);
    EXPECT_EQ(second(), a);
    EXPECT_EQ(third(), c);
    eng().runFor(0.25, kFrame);
    EXPECT_FALSE(spawner().isReadyMove);
}

TEST_F(ReadyQueueTest, SwapWithAnElementAtTheFrontOnlyPlaysTheSwapSound) {
    std::vector<std::string>& played = sounds();
    front()->state().skillhuo = true;
    BubbleObj* a = front();
    swap();
    EXPECT_NE(std::find(played.begin(), played.end(), "b_change"), played.end());
    EXPECT_EQ(front(), a);
    EXPECT_FALSE(spawner().isReadyMove);
    EXPECT_FALSE(a->node().getComponent<ReadyBubble>()->move);
}

TEST_F(ReadyQueueTest, SwapWithNoSecondBubbleLeavesTheQueueStill) {
    engine::Engine& e = eng();
    e.destroy(&second()->node());
    // Destruction takes effect at the end of a frame, so the step is needed before second() counts
    // as empty.
    step();
    BubbleObj* a = front();
    swap();
    EXPECT_EQ(front(), a);
    EXPECT_FALSE(spawner().isReadyMove);
}

struct CutCase {
    int queue;  // 2 or 3
    int shots;
    bool front, second, third;  // what is left
};

// Keeps the level set-up of the plain fixture and adds GetParam() to it.
class ReadyQueueCutTest : public ReadyQueueTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ReadyQueueCutTest, CutBackLeavesNoMoreBubblesThanShots) {
    const CutCase& c = GetParam();
    if (c.queue == 3) useThirdBubble();
    // Set only after the queue is complete, so the cut starts from full places. What remains is
    // the smaller of queue and shots: 3 bubbles with 1 shot leave the front alone, 2 bubbles with
    // 5 shots both stay.
    shots() = c.shots;
    spawner().initReadyBubble(false, true);
    step();
    EXPECT_EQ(front() != nullptr, c.front);
    EXPECT_EQ(second() != nullptr, c.second);
    EXPECT_EQ(third() != nullptr, c.third);
    EXPECT_EQ(spawner().ReadyBubbleParent->childCount(),
              static_cast<std::size_t>(int(c.front) + int(c.second) + int(c.third)));
}

INSTANTIATE_TEST_SUITE_P(Queues, ReadyQueueCutTest,
                         ::testing::Values(CutCase{2, 1, true, false, false}, CutCase{2, 0, false, false, false},
                                           CutCase{2, 5, true, true, false}, CutCase{3, 2, true, true, false},
                                           CutCase{3, 1, true, false, false}, CutCase{3, 0, false, false, false}));

TEST_F(ReadyQueueTest, ShotsAddedAfterTheLastBubbleLandedDealAFrontThatFires) {
    // The last bubble of the queue is fired quickly, and the +3 bubble its
    // previous shot popped refills the queue only after it has landed.
    shots() = 2;
    shootUp();
    ASSERT_EQ(second(), nullptr) << "the queue has stopped dealing";
    // A weak reference turns false once the bubble is destroyed, so a shot that popped can be told
    // from one that landed.
    const engine::Weak<BubbleObj> last = front();
    // One shot is left here, so this makes four and the tap below leaves three, enough for the
    // refill to deal from.
    shots() += 3;  // the +3 bubble is hit; its pop refills the queue later
    tap(aimPoint(90));
    ASSERT_TRUE(eng().runUntil([&] { return !last || last->onGrid(); }, 10.0, kFrame));
    ASSERT_TRUE(last) << "the shot stays on the board";
    step();
    spawner().initReadyBubble(true, false);  // the pop's end
    step();
    ASSERT_NE(front(), nullptr);
    EXPECT_NE(front(), last.get()) << "the landed bubble is no longer the front";
    EXPECT_FALSE(front()->onGrid());
    EXPECT_TRUE(shoots(front()));
    ASSERT_TRUE(runUntilReady(10.0)) << "the board takes another shot";
}

TEST_F(ReadyQueueTest, AShotsFewerPopEndingWhileTheFrontFliesKeepsTheBubbleBehindIt) {
    // A -3 bubble leaves two shots; the player swaps and fires at once, so
    // one shot is left when the pop ends with the front still in the air.
    shots() = 2;
    ASSERT_NE(second(), nullptr);
    const engine::Weak<BubbleObj> flying = front();
    const engine::Weak<BubbleObj> behind = second();
    tap(aimPoint(90));
    ASSERT_TRUE(flying && flying->node().getComponent<ReadyBubble>()->move) << "the front is on its way";
    // The count drops on firing, not on landing. A cut that compared bubbles with shots would see
    // two against one, though the flying bubble is already paid for.
    ASSERT_EQ(shots(), 1);
    spawner().initReadyBubble(true, true);  // the pop's end
    step();
    EXPECT_TRUE(flying) << "the shot in flight is not cut away";
    ASSERT_TRUE(behind) << "the one shot left keeps its bubble";
    ASSERT_TRUE(eng().runUntil([&] { return !flying || flying->onGrid(); }, 10.0, kFrame));
    ASSERT_TRUE(runUntilReady(10.0));
    EXPECT_EQ(front(), behind.get());
    EXPECT_TRUE(shoots(front()));

    // With no shot left the flying front flies on; only the bubble behind goes.
    shots() = 1;
    const engine::Weak<BubbleObj> last = front();
    tap(aimPoint(90));
    ASSERT_EQ(shots(), 0);
    spawner().initReadyBubble(true, true);
    step();
    ASSERT_TRUE(last) << "the last shot is not cut away in flight";
    EXPECT_TRUE(last->node().getComponent<ReadyBubble>()->move);
    EXPECT_EQ(second(), nullptr);
}

TEST_F(ReadyQueueTest, RefillAfterBoughtShotsDealsAFreshQueue) {
    shots() = 0;
    spawner().initReadyBubble(false, true);
    step();
    // Proves the queue is empty, so whatever stands there after the second call was dealt by it.
    ASSERT_EQ(front(), nullptr);
    shots() = 5;
    spawner().initReadyBubble(false, false);
    step();
    ASSERT_NE(front(), nullptr);
    ASSERT_NE(second(), nullptr);
    EXPECT_TRUE(shoots(front()));
    EXPECT_FALSE(spawner().isReadyMove);
}

struct KeyCase {
    int index, rotation;
    const char* key;
};

class GetKeyTest : public ReadyQueueTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GetKeyTest, PresetColourTurnsWithThePlaysRotation) {
    // Overwrites the rotation the play started with, so the expected key doesn't depend on chance.
    spawner().board().randomindex = GetParam().rotation;
    EXPECT_EQ(spawner().GetKey(GetParam().index), GetParam().key);
}

// Index and rotation are added, and a sum above 5 loses 5: 5 + 1 = 6 gives 1, "A", and 5 + 4 = 9
// gives 4, "D". A sum outside the letters falls back to "A", as 0 + 0 does. 2147483647 + 4 doesn't
// fit in an int, so that row rules out relying on a plain int sum.
INSTANTIATE_TEST_SUITE_P(Keys, GetKeyTest,
                         ::testing::Values(KeyCase{1, 4, "E"}, KeyCase{5, 1, "A"}, KeyCase{2, 0, "B"},
                                           KeyCase{3, 3, "A"}, KeyCase{4, 1, "E"}, KeyCase{0, 0, "A"},
                                           // From 7 on the sum still loses only 5.
                                           KeyCase{3, 4, "B"}, KeyCase{5, 2, "B"}, KeyCase{4, 4, "C"},
                                           KeyCase{5, 4, "D"},
                                           // A pre-set ready bubble at the ends of the int range.
                                           KeyCase{2147483647, 4, "A"}, KeyCase{-2147483647 - 1, 0, "A"}));

}  // namespace
}  // namespace boardtest
