// The win sweep on the manual clock: freeing the last elf of the goal clears
// the grid at 100 a bubble, then the queue and one new bubble per shot left go
// up as fireworks, and the win check follows once.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/physics/RigidBody.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "level/WinPanmove.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// Two small elves to free, plain bubbles around them and a chained bubble.
constexpr const char* kGoalBoard = R"(
palette: A=1 B=1
AJ  A  A  B  B  A/L  .  .  .  .  .
 A  B  AJ  .  .  .  .  .  .  .
)";
constexpr int kPlainBubbles = 6;  // the chained one scores nothing: its chain takes the sweep

// An in-level display that notes every score it is asked to show on the
// board (the buckets' catches, with their own win bonus, are left out).
class ScoreUI : public GameUI {
public:
    void ShowScore(int score, engine::Node* obj, bool isMuTong, bool bShow, float dtime, bool bPos) override {
        if (!isMuTong) scores.push_back(score);
        GameUI::ShowScore(score, obj, isMuTong, bShow, dtime, bPos);
    }
    int count(int score) const { return static_cast<int>(std::count(scores.begin(), scores.end(), score)); }
    std::vector<int> scores;
};

class WinSweepTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
        engine::Node* display = &GameUI::action->node();
        eng().destroy(GameUI::action.get());
        ui = display->addComponent<ScoreUI>();
        win = eng().createNode("WinPanmove")->addComponent<WinPanmove>();
        step();
        layOut(kGoalBoard);
        eng().random().seed(21);
        LevelManager& level = LevelManager::Instance();
        level.iLevelCount = 2;
        level.iBubbleCount = 4;
        level.ijiesuanScore = 1000;
        level.gemSpawnChance = {{"C", 1}, {"D", 1}};
        PassLevel::bWin = false;
        sounds().clear();
    }
    void TearDown() override {
        PassLevel::bWin = false;
        LevelManager::Instance().iNowSelectLevelIndex = 1;
        GameSceneTest::TearDown();
    }

    void freeBothElves() {
        ASSERT_TRUE(spawner().RemoveBubble({0, 0}));
        ASSERT_TRUE(spawner().RemoveBubble({1, 2}));
    }
    void runFor(double seconds) { eng().runFor(seconds, kFrame); }
    int soundCount(const std::string& key) {
        return static_cast<int>(std::count(sounds().begin(), sounds().end(), key));
    }
    bool gridEmpty() const {
        for (int r = 0; r < BubbleSpawner::rows; ++r)
            for (int c = 0; c < BubbleSpawner::cols; ++c)
                if (spawner().BubbleArray(r, c) || spawner().board().has(r, c)) return false;
        return true;
    }

    ScoreUI* ui = nullptr;
    WinPanmove* win = nullptr;
};

TEST_F(WinSweepTest, TheLastElfClearsTheGridAndFiresTheQueueAndTheShotsLeft) {
    engine::Weak<BubbleObj> queueFront(front());
    ASSERT_TRUE(queueFront);
    ASSERT_TRUE(second());
    freeBothElves();
    runFor(0.15);
    EXPECT_TRUE(PassLevel::bWin);
    runFor(0.1);  // the sweep's 0.1 s wait has passed
    EXPECT_TRUE(gridEmpty());
    EXPECT_EQ(ui->count(100), kPlainBubbles);
    EXPECT_TRUE(spawner().showFuBenStartPanel);

    runFor(0.13);  // the fireworks' own 0.1 s wait: the front has gone up at index -5
    ASSERT_TRUE(queueFront);
    EXPECT_EQ(queueFront->node().parent(), spawner().FallParent.get());
    auto* body = queueFront->node().getComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_LT(body->velocity().x, -4.0f);
    EXPECT_EQ(soundCount("FireworksShoot"), 1);

    runFor(4.0);
    EXPECT_EQ(spawner().BallParent->childCount(), 0u);
    EXPECT_EQ(soundCount("b_shoot"), 4);  // one feed bubble per shot left
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, 0);
    EXPECT_EQ(LevelManager::Instance().iBubbleCountOver, 4);
    EXPECT_EQ(win->moveReadyCalls, 1);
    EXPECT_EQ(PassLevel::action->iCheckWinCalls, 1);
    EXPECT_EQ(spawner().FallParent->childCount(), 0u);  // every firework has gone
    // The fireworks that burst before a bucket caught them show the sweep's
    // running score, one thousand more each.
    std::vector<int> bursts;
    for (int s : ui->scores)
        if (s >= 1000) bursts.push_back(s);
    for (std::size_t i = 0; i < bursts.size(); ++i) EXPECT_EQ(bursts[i], 1000 * static_cast<int>(i + 1));
}

TEST_F(WinSweepTest, FeedBubblesTakeTheLevelsPalette) {
    freeBothElves();
    std::vector<std::string> keys;
    for (int frame = 0; frame < 60; ++frame) {
        step();
        for (engine::Node* n : spawner().FallParent->children())
            if (auto* b = n->getComponent<BubbleObj>()) keys.push_back(b->key());
    }
    ASSERT_FALSE(keys.empty());
    int feed = 0;
    for (const std::string& k : keys) feed += (k == "C" || k == "D") ? 1 : 0;
    EXPECT_GT(feed, 0);
}

// Challenge and boss levels clear the grid and go straight to the win check.
class WinSweepNoFireworksTest : public WinSweepTest, public ::testing::WithParamInterface<int> {};

TEST_P(WinSweepNoFireworksTest, TheGridIsClearedAndTheWinCheckFollowsAtOnce) {
    LevelManager::Instance().iNowSelectLevelIndex = GetParam();
    freeBothElves();
    runFor(2.0);
    EXPECT_TRUE(gridEmpty());
    EXPECT_EQ(ui->count(100), kPlainBubbles);
    EXPECT_EQ(soundCount("FireworksShoot"), 0);
    EXPECT_EQ(soundCount("b_shoot"), 0);
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, 4);
    EXPECT_EQ(win->moveReadyCalls, 0);
    EXPECT_EQ(PassLevel::action->iCheckWinCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(ChallengeAndBoss, WinSweepNoFireworksTest, ::testing::Values(10001, 80003));

// Nothing to fire: no shots (or a count gone below none) and an empty queue.
class WinSweepNothingToFireTest : public WinSweepTest, public ::testing::WithParamInterface<int> {};

TEST_P(WinSweepNothingToFireTest, EndsAtOnceWithTheWinCheck) {
    for (engine::Weak<BubbleObj>* slot : {&spawner().ready_1, &spawner().ready_2, &spawner().ready_3}) {
        if (BubbleObj* b = slot->get()) eng().destroy(&b->node());
        *slot = nullptr;
    }
    LevelManager::Instance().iBubbleCount = GetParam();
    freeBothElves();
    runFor(0.5);
    EXPECT_EQ(win->moveReadyCalls, 1);
    EXPECT_EQ(PassLevel::action->iCheckWinCalls, 1);
    EXPECT_EQ(soundCount("b_shoot"), 0);
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, GetParam());
}

INSTANTIATE_TEST_SUITE_P(NoShots, WinSweepNothingToFireTest, ::testing::Values(0, -2));

TEST_F(WinSweepTest, OneElfShortOfTheGoalWinsNothing) {
    ASSERT_TRUE(spawner().RemoveBubble({0, 0}));
    runFor(1.0);
    EXPECT_FALSE(PassLevel::bWin);
    EXPECT_EQ(ui->count(100), 0);
    EXPECT_EQ(PassLevel::action->iCheckWinCalls, 0);
}

struct Launch {
    int index;
    float addsX;
};

TEST_F(WinSweepTest, AFireworksSidewaysSpeedFollowsItsLaunchIndex) {
    for (const Launch& l : {Launch{7, 2}, Launch{11, 1}, Launch{-3, -3}, Launch{5, 5}, Launch{10, 5}}) {
        SCOPED_TRACE(l.index);
        BubbleObj* b = spawner().createReadyBall({0, 0, 0});
        ASSERT_NE(b, nullptr);
        b->InitData({"A", -1, -1, 1, 0}, true, false);
        b->GameOverShootBubble(l.index, 5);
        auto* body = b->node().getComponent<engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->velocity().x, l.addsX);
        EXPECT_FLOAT_EQ(body->velocity().y, 12.0f);
        EXPECT_EQ(b->node().parent(), spawner().FallParent.get());
    }
}

TEST_F(WinSweepTest, EachBurstShowsTheRunningScoreUpTo9999) {
    LevelManager::Instance().ijiesuanScore = 7000;
    std::vector<engine::Weak<BubbleObj>> bursting;
    for (int i = 0; i < 4; ++i) {
        BubbleObj* b = spawner().createReadyBall({0, 0, 0});
        ASSERT_NE(b, nullptr);
        b->InitData({"A", -1, -1, 1, 0}, true, false);
        b->startRoutine(b->IEDesc(0.05f * static_cast<float>(i + 1)));
        bursting.emplace_back(b);
    }
    runFor(0.5);
    EXPECT_EQ(ui->scores, (std::vector<int>{7000, 8000, 9000, 9999}));
    EXPECT_EQ(LevelManager::Instance().ijiesuanScore, 9999);
    runFor(2.0);
    for (const engine::Weak<BubbleObj>& b : bursting) EXPECT_FALSE(b);
}

}  // namespace
}  // namespace boardtest
