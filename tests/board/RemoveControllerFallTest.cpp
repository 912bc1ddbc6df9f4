// Falls of unsupported bubbles on the game scene: the pending check and fall
// waiting for the removals, the drop into the four buckets under gravity, the
// floor below them, the fall texts and the colour refresh that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/BubbleFall.h"
#include "board/RemoveController.h"
#include "engine/Log.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

using engine::Vec3;

class RecordingUI : public GameUI {
public:
    void ShowGameText(int iType, float /*x*/, float y, float /*z*/, int score) override {
        texts.push_back(iType);
        lastY = y;
        lastScore = score;
    }
    std::vector<int> texts;
    float lastY = 0;
    int lastScore = -1;
};

class RecordingFlow : public PassLevel {
public:
    void GirlAni_happy2(bool b) override { happy.push_back(b); }
    std::vector<bool> happy;
    // Freed elves are only noted: the level's goal is left alone.
    void CreateFlyBubbleObj(engine::Node* bubble, int attributes) override {
        freed.push_back({bubble ? bubble->getComponent<BubbleObj>()->mBubbleData().row : -1, attributes});
    }
    struct Freed {
        int row;
        int attributes;
    };
    std::vector<Freed> freed;
};

// Four anchors in the top row, each holding two bubbles that stand over the
// middle of one bucket; three more top-row bubbles hold nothing.
constexpr const char* kFourHangingPairs =
    ".  A  E  .  B  E  C  .  E  D  .\n"
    " A  .  .  B  .  .  C  .  .  D\n"
    ".  A  .  .  B  .  C  .  .  D  .\n";
constexpr std::array<Cell, 4> kAnchors = {{{0, 1}, {0, 4}, {0, 6}, {0, 9}}};
constexpr std::array<Cell, 8> kHanging = {{{1, 0}, {2, 1}, {1, 3}, {2, 4}, {1, 6}, {2, 6}, {1, 9}, {2, 9}}};

class FallTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
        buckets = recordBuckets();
        ASSERT_EQ(buckets.size(), 4u);
        engine::Node* level = &PassLevel::action->node();
        eng().destroy(GameUI::action.get());
        ui = level->addComponent<RecordingUI>();
        const bool started = PassLevel::action->bGameStart;
        eng().destroy(PassLevel::action.get());
        flow = level->addComponent<RecordingFlow>();
        flow->bGameStart = started;
        step();
    }

    RemoveController& resolver() const { return *RemoveController::Instance.get(); }
    engine::Node& fallParent() const { return *spawner().FallParent.get(); }
    engine::Node& removeParent() const { return *spawner().RemoveParent.get(); }

    // Takes a bubble away as a cleared group does, and arms the fall check as
    // the end of a resolution does.
    void removeSupport(std::initializer_list<Cell> cells) {
        for (Cell c : cells) {
            BubbleObj* b = spawner().BubbleArray(c);
            ASSERT_NE(b, nullptr) << c.row << "," << c.col;
            b->RemoveBubble(false, 0, false, true);
        }
        resolver().isFallBubbleCheck = true;
    }
    template <std::size_t N>
    void removeSupport(const std::array<Cell, N>& cells) {
        for (Cell c : cells) removeSupport({c});
    }

    int caught() const {
        int n = 0;
        for (const RecordingBucket* b : buckets) n += static_cast<int>(b->catches.size());
        return n;
    }
    bool fallsOver() const { return fallParent().childCount() == 0 && removeParent().childCount() == 0; }

    std::vector<RecordingBucket*> buckets;  // MT1, MT2, MT4, MT5
    RecordingUI* ui = nullptr;
    RecordingFlow* flow = nullptr;
};

TEST_F(FallTest, BubblesLeftHangingByARemovalDropIntoTheBucketBelowThem) {
    layOut(kFourHangingPairs);
    std::vector<engine::Weak<BubbleObj>> hanging;
    for (Cell c : kHanging) hanging.emplace_back(spawner().BubbleArray(c));
    removeSupport(kAnchors);

    // The fall waits for the removals of the anchors, then takes the frame it is found in.
    ASSERT_TRUE(eng().runUntil([&] { return fallParent().childCount() > 0; }, 5.0, kFrame));
    EXPECT_EQ(fallParent().childCount(), kHanging.size());
    for (std::size_t i = 0; i < kHanging.size(); ++i) {
        BubbleObj* b = hanging[i].get();
        ASSERT_NE(b, nullptr);
        SCOPED_TRACE(testing::Message() << "bubble from " << kHanging[i].row << "," << kHanging[i].col);
        EXPECT_EQ(spawner().BubbleArray(kHanging[i]), nullptr);
        EXPECT_FALSE(spawner().board().has(kHanging[i]));
        EXPECT_TRUE(b->state().isFall);
        EXPECT_FALSE(b->onGrid());
        // It keeps the cell it came from.
        EXPECT_EQ(b->mBubbleData().row, kHanging[i].row);
        EXPECT_EQ(b->mBubbleData().col, kHanging[i].col);
        EXPECT_EQ(b->node().parent(), &fallParent());
        EXPECT_FLOAT_EQ(b->node().position().z, BubbleObj::fallZ);
        EXPECT_EQ(b->node().layer(), BubbleFall::fallLayer);
        const auto* body = b->node().getComponent<engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->bodyType(), engine::BodyType::Dynamic);
        EXPECT_FLOAT_EQ(body->gravityScale(), 11.0f);
        EXPECT_FLOAT_EQ(body->mass(), 0.5f);
        EXPECT_FLOAT_EQ(body->linearDrag(), 0.3f);
        EXPECT_FALSE(body->freezeRotation());
        // The sideways kick is a difference of two draws from {0, 1}.
        const float vx = body->velocity().x;
        EXPECT_TRUE(vx == -1.0f || vx == 0.0f || vx == 1.0f) << vx;
        const auto* circle = b->node().getComponent<engine::CircleCollider>();
        ASSERT_NE(circle, nullptr);
        EXPECT_FLOAT_EQ(circle->radius(), 0.3f);
        EXPECT_FALSE(circle->isTrigger());
        EXPECT_TRUE(b->node().getComponent<BubbleFall>()->enabled());
    }
    // The top-row bubbles that held nothing stay.
    for (Cell c : {Cell{0, 2}, Cell{0, 5}, Cell{0, 8}}) EXPECT_NE(spawner().BubbleArray(c), nullptr);

    ASSERT_TRUE(eng().runUntil([&] { return fallsOver(); }, 5.0, kFrame));
    for (const engine::Weak<BubbleObj>& b : hanging) EXPECT_FALSE(b);
    // Two bubbles stood over the middle of each bucket; each bucket was told of its two.
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        EXPECT_EQ(buckets[i]->catches.size(), 2u) << "bucket " << i;
        const float centre = buckets[i]->node().position().x;
        for (const Vec3& at : buckets[i]->catches) {
            EXPECT_NEAR(at.x, centre, 0.9f) << "bucket " << i;
            EXPECT_FLOAT_EQ(at.z, BubbleObj::fallZ);
            // Caught inside the bucket, within one step's travel of its opening.
            EXPECT_LT(at.y, buckets[i]->node().position().y + 0.6f);
            EXPECT_GT(at.y, buckets[i]->node().position().y - 1.6f);
        }
    }
    EXPECT_EQ(spawner().board().bubbleCount(), 3);
}

TEST_F(FallTest, TheBucketsAndTheirEdgesFollowTheCamera) {
    // The buckets stand in the camera's frame, so a scroll carries them along.
    const float before = buckets[0]->node().position().y;
    engine::Node* cam = &camera().node();
    cam->setPosition(cam->position() + Vec3{0, -3, 0});
    EXPECT_FLOAT_EQ(buckets[0]->node().position().y, before - 3);
    engine::Node* edge = eng().find("MTEdge1");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->layer(), BubbleFall::bucketEdgeLayer);
    const std::array<int, 4> layers = {12, 13, 15, 16};
    for (std::size_t i = 0; i < buckets.size(); ++i) EXPECT_EQ(buckets[i]->node().layer(), layers[i]);
}

TEST_F(FallTest, ABubbleThatMissesEveryBucketIsTakenAwayAtTheFloor) {
    layOut(kFourHangingPairs);
    engine::Weak<BubbleObj> stray = spawner().BubbleArray({2, 9});
    stray->FallBubble(false);
    // Far out beside the buckets: nothing can catch it.
    engine::Node* n = &stray->node();
    n->setPosition({6.5f, n->position().y, n->position().z});
    const float floorY = eng().find("FallFloor")->position().y;
    float lowestSeen = n->position().y;
    ASSERT_TRUE(eng().runUntil(
        [&] {
            if (stray) lowestSeen = stray->node().position().y;
            return !stray;
        },
        5.0, kFrame));
    EXPECT_EQ(caught(), 0);
    // It went once it had passed the floor, not before.
    EXPECT_LT(lowestSeen, floorY + 0.01f);
    EXPECT_GT(lowestSeen, floorY - 3.0f);
    step();
    EXPECT_EQ(fallParent().childCount(), 0u);
}

TEST_F(FallTest, ABucketEdgeBouncesABubbleWithASoundAndABucketCatchesItAfterwards) {
    layOut(kFourHangingPairs);
    std::vector<std::string>& played = sounds();
    engine::Weak<BubbleObj> b = spawner().BubbleArray({1, 9});
    b->FallBubble(false);
    // Just over the post between the two middle buckets, slow enough to meet it alone.
    engine::Node* n = &b->node();
    engine::Node* post = eng().find("MTEdge3");
    ASSERT_NE(post, nullptr);
    n->setPosition({post->position().x, post->position().y + 1.2f, n->position().z});
    n->getComponent<engine::RigidBody>()->setVelocity({0.3f, 0});
    ASSERT_TRUE(eng().runUntil([&] { return !b; }, 5.0, kFrame));
    EXPECT_GE(std::count(played.begin(), played.end(), "b_bounce_bucket_hit"), 1);
    // It rolled off the post into the bucket on the right.
    EXPECT_EQ(buckets[1]->catches.size(), 0u);
    EXPECT_EQ(buckets[2]->catches.size(), 1u);
}

TEST_F(FallTest, NoBubbleBalancesOnAnEdge) {
    layOut(kFourHangingPairs);
    // Dropped dead centre over each edge, with no sideways speed: it rolls off
    // into a bucket beside the edge, or past the outer ones to the floor.
    for (int edge = 1; edge <= 5; ++edge) {
        SCOPED_TRACE(testing::Message() << "edge " << edge);
        engine::Node* post = eng().find("MTEdge" + std::to_string(edge));
        ASSERT_NE(post, nullptr);
        engine::Weak<BubbleObj> b = spawner().BubbleArray(kHanging[static_cast<std::size_t>(edge)]);
        ASSERT_TRUE(b);
        b->FallBubble(false);
        engine::Node* n = &b->node();
        n->setPosition({post->position().x, post->position().y + 1.0f, n->position().z});
        n->getComponent<engine::RigidBody>()->setVelocity({0, 0});
        const int before = caught();
        ASSERT_TRUE(eng().runUntil([&] { return !b; }, 3.0, kFrame));
        // Off an outer edge it may roll either way: in, or out past every bucket.
        if (edge > 1 && edge < 5) EXPECT_EQ(caught() - before, 1);
        else EXPECT_LE(caught() - before, 1);
    }
}

TEST_F(FallTest, AFallWaitsUntilEveryRemovalHasFinished) {
    layOut(kFourHangingPairs);
    // A removal still under way, as a wave of a cleared group would be.
    engine::Node* lingering = eng().createNode("lingering", &removeParent());
    removeSupport({kAnchors[0]});
    eng().runFor(1.0, kFrame);
    EXPECT_TRUE(resolver().isFallBubbleCheck);
    EXPECT_NE(spawner().BubbleArray(kHanging[0]), nullptr);
    EXPECT_FALSE(spawner().board().at(kHanging[0]).isFall);

    eng().destroy(lingering);
    step();  // gone at the end of this frame
    step();  // the check and the fall run in this one
    EXPECT_FALSE(resolver().isFallBubbleCheck);
    EXPECT_FALSE(resolver().isFallBubble);
    EXPECT_EQ(spawner().BubbleArray(kHanging[0]), nullptr);
    EXPECT_EQ(fallParent().childCount(), 2u);
}

TEST_F(FallTest, DownKindsAreRemovedInPlaceAndTheFallWaitsForThem) {
    // "I" is removed instead of falling.
    layOut(
        "A  .  .  .  .  .  .  .  .  E  .\n"
        " B  .  .  .  .  .  .  .  .  .\n"
        ".  I  .  .  .  .  .  .  .  .  .\n"
        " B  .  .  .  .  .  .  .  .  .\n");
    engine::Weak<BubbleObj> down = spawner().BubbleArray({2, 1});
    engine::Weak<BubbleObj> plain = spawner().BubbleArray({3, 0});
    removeSupport({{0, 0}});
    bool downFell = false;
    bool downRemoved = false;
    bool removalsRanWhenPlainLeft = true;
    ASSERT_TRUE(eng().runUntil(
        [&] {
            if (down && down->node().parent() == &fallParent()) downFell = true;
            if (down && down->node().parent() == &removeParent()) downRemoved = true;
            if (plain && plain->node().parent() == &fallParent()) {
                removalsRanWhenPlainLeft = removeParent().childCount() > 0;
                return true;
            }
            return false;
        },
        5.0, kFrame));
    EXPECT_FALSE(downFell);
    EXPECT_FALSE(removalsRanWhenPlainLeft);
    EXPECT_FALSE(spawner().board().has({2, 1}));
    // Its picture left with it: no object is left standing on the emptied cell.
    EXPECT_TRUE(downRemoved);
    EXPECT_EQ(spawner().BubbleArray({2, 1}), nullptr);
    // The plain bubbles were marked in the check, the frame before they fell.
    EXPECT_EQ(fallParent().childCount(), 2u);
}

// Small elves in a chunk that lost its hold are freed where they hang, each
// once, while the plain bubbles of the chunk fall after them.
TEST_F(FallTest, SmallElvesInALooseChunkAreFreedInPlaceAndNeverFall) {
    layOut(
        "A  .  .  .  .  .  .  .  .  E  .\n"
        " AJ .  .  .  .  .  .  .  .  .\n"
        "B  BJ .  .  .  .  .  .  .  .  .\n"
        " A  CJ .  .  .  .  .  .  .  .\n");
    std::vector<engine::Weak<BubbleObj>> elves, plain;
    for (Cell c : {Cell{1, 0}, Cell{2, 1}, Cell{3, 1}}) elves.emplace_back(spawner().BubbleArray(c));
    for (Cell c : {Cell{2, 0}, Cell{3, 0}}) plain.emplace_back(spawner().BubbleArray(c));
    const int scoreBefore = GameUI::action->iScore;
    removeSupport({{0, 0}});
    bool anElfFell = false;
    bool fellBeforeTheElvesWent = false;
    int plainFell = 0;
    const auto gone = [](const std::vector<engine::Weak<BubbleObj>>& list) {
        return std::none_of(list.begin(), list.end(), [](const engine::Weak<BubbleObj>& b) { return bool(b); });
    };
    ASSERT_TRUE(eng().runUntil(
        [&] {
            for (const engine::Weak<BubbleObj>& e : elves)
                if (e && e->node().parent() == &fallParent()) anElfFell = true;
            for (engine::Weak<BubbleObj>& p : plain)
                if (p && p->node().parent() == &fallParent()) {
                    fellBeforeTheElvesWent = fellBeforeTheElvesWent || !gone(elves);
                    ++plainFell;
                    p = nullptr;  // counted once
                }
            return gone(elves) && plainFell == 2 && fallsOver();
        },
        6.0, kFrame));
    EXPECT_FALSE(anElfFell);
    EXPECT_FALSE(fellBeforeTheElvesWent);
    // Each elf went to the goal counter once, as a small one, from its own row.
    ASSERT_EQ(flow->freed.size(), 3u);
    std::vector<int> rows;
    for (const RecordingFlow::Freed& f : flow->freed) {
        EXPECT_EQ(f.attributes, 100);
        rows.push_back(f.row);
    }
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3}));
    // Only the bubble that still hangs from the top row is left; no elf reached a bucket.
    EXPECT_EQ(spawner().board().bubbleCount(), 1);
    EXPECT_LE(caught(), 2);
    // The anchor and each elf scored 10 where they hung.
    EXPECT_EQ(GameUI::action->iScore - scoreBefore, 4 * 10);
}

TEST_F(FallTest, AHangPointHoldsItsGroupUnlessACheckIsStillPending) {
    // "GD" is a hang point; with the top row empty only it holds anything.
    const char* board =
        ".  .  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  GD  .  .  .  .  .\n"
        ".  .  .  .  A  .  .  .  .  .  .\n"
        " B  .  .  .  .  .  .  .  .  .\n";
    layOut(board);
    resolver().isFallBubbleCheck = true;
    step();  // the frame update clears the flag before it checks
    ASSERT_TRUE(eng().runUntil([&] { return fallsOver() && !resolver().isFallBubble; }, 5.0, kFrame));
    EXPECT_NE(spawner().BubbleArray({1, 4}), nullptr);
    EXPECT_NE(spawner().BubbleArray({2, 4}), nullptr);
    EXPECT_EQ(spawner().BubbleArray({3, 0}), nullptr);

    // The win sweep arms the check itself before it checks: nothing holds then.
    layOut(board);
    resolver().isFallBubbleCheck = true;
    resolver().checkFall(true);
    EXPECT_TRUE(resolver().isFallBubble);
    for (Cell c : {Cell{1, 4}, Cell{2, 4}, Cell{3, 0}}) EXPECT_TRUE(spawner().board().at(c).isFall);
}

TEST_F(FallTest, LargeFallsShowATextAndTheLargestNoHappyReaction) {
    struct Case {
        int falling;
        int text;  // 0: none
        bool happyArgument;
    };
    const Case cases[] = {{0, 0, true}, {6, 0, true}, {7, 9, true}, {15, 9, true}, {16, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.falling << " falling");
        // Loose bubbles along rows 2 and 3 below an empty row 1.
        std::string text = "A  .  .  .  .  .  .  .  .  .  .\n .  .  .  .  .  .  .  .  .  .\n";
        std::string row2, row3;
        for (int i = 0; i < 11; ++i) row2 += i < std::min(c.falling, 11) ? "B  " : ".  ";
        for (int i = 0; i < 10; ++i) row3 += i < c.falling - 11 ? "C  " : ".  ";
        text += row2 + "\n " + row3 + "\n";
        layOut(text);
        std::vector<std::string>& played = sounds();
        played.clear();
        ui->texts.clear();
        flow->happy.clear();
        resolver().FallBubble(false);
        EXPECT_EQ(static_cast<int>(fallParent().childCount()), c.falling);
        EXPECT_EQ(std::count(played.begin(), played.end(), "combo2"), c.text ? 1 : 0);
        if (c.text) {
            ASSERT_EQ(ui->texts.size(), 1u);
            EXPECT_EQ(ui->texts[0], c.text);
            EXPECT_FLOAT_EQ(ui->lastY, -176.0f);
            EXPECT_EQ(ui->lastScore, 0);
        } else {
            EXPECT_TRUE(ui->texts.empty());
        }
        ASSERT_EQ(flow->happy.size(), 1u);
        EXPECT_EQ(flow->happy[0], c.happyArgument);
        ASSERT_TRUE(eng().runUntil([&] { return fallsOver(); }, 5.0, kFrame));
    }
}

TEST_F(FallTest, AFallRecoloursTheBoardAndScrollsTheCameraEvenWhenNothingFalls) {
    // "A1" takes a colour still on the board, and not its own, after every fall.
    layOut("A1  B  B  .  .  .  .  .  .  .  .\n");
    engine::LogRecorder log;
    resolver().FallBubble(true);
    BubbleObj* random = spawner().BubbleArray({0, 0});
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(random->key(), "B1");
    // The picture follows the new kind.
    EXPECT_EQ(random->look(), BubbleObj::LookOf(*random->kind()));
    EXPECT_TRUE(log.contains("调用 MoveLevelUp 4"));
    EXPECT_EQ(fallParent().childCount(), 0u);
}

TEST_F(FallTest, AQueueColourThatLeftTheBoardIsReplacedAfterAFall) {
    layOut(
        "A  .  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  .  .\n"
        ".  C  .  .  .  .  .  .  .  .  .\n");
    BubbleObj* front = spawner().ready_1.get();
    ASSERT_NE(front, nullptr);
    // The front bubble shows the only colour that is about to fall away.
    spawner().board().SetKind(front->state(), spawner().kinds().find("C"));
    resolver().FallBubble(false);
    EXPECT_EQ(front->key(), "A");
}

}  // namespace
}  // namespace boardtest
