// The game scene played as a player would: a level file loads, the board is
// set up and scrolls in on the manual clock, the ready-go banner hands over,
// and shots fired by injected pointer events land where the board core says.
#include <gtest/gtest.h>

#include <cmath>

#include "board/GameScene.h"
#include "board/RemoveController.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "level/PassLevel.h"
#include "presentation/panels/UI.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

using engine::Vec2;
using engine::Vec3;

class GameSceneFlowTest : public GameSceneTest {};

// Level 102 is 14 rows deep: the camera has to travel to its bottom.
constexpr int kDeepLevel = 102;
// Level 101 presets its second and fourth queue bubbles.
constexpr int kPresetLevel = 101;

TEST_F(GameSceneFlowTest, SetUpBuildsMarkersAndBubblesFromTheLevelFile) {
    loadLevel(kDeepLevel);
    ASSERT_TRUE(BubbleSpawner::Instance);
    BubbleSpawner& sp = spawner();
    EXPECT_FALSE(BubbleSpawner::IsWait);
    EXPECT_TRUE(sp.gameMove);
    EXPECT_FALSE(sp.initEnd);  // the end of set-up waits a frame

    ASSERT_TRUE(sp.BoxParent);
    EXPECT_EQ(sp.BoxParent->childCount(), static_cast<std::size_t>(BoardGrid::cellCount));
    EXPECT_EQ(sp.lastRow, 149);
    // Every cell's marker stands on its centre; every bubble on its marker, at rest depth.
    for (int r : {0, 1, 77, 149}) {
        for (int c : {0, 9, 10}) {
            const Vec2 centre = BoardGrid::GetPosByRowAndCol(r, c);
            EXPECT_NEAR(sp.GetSquare(r, c)->position().x, centre.x, 1e-5f);
            EXPECT_NEAR(sp.GetSquare(r, c)->position().y, centre.y, 1e-5f);
        }
    }
    const BubbleBoard& board = sp.board();
    ASSERT_GT(board.bubbleCount(), 100);
    EXPECT_EQ(sp.BallParent->childCount(), static_cast<std::size_t>(board.bubbleCount()));
    EXPECT_EQ(board.lowestRow(), 13);
    int checked = 0;
    for (int i = 0; i < BoardGrid::cellCount; ++i) {
        const Cell c = BoardGrid::CellOf(i);
        if (!board.has(c)) {
            EXPECT_EQ(sp.BubbleArray(c), nullptr);
            continue;
        }
        BubbleObj* b = sp.BubbleArray(c);
        ASSERT_NE(b, nullptr) << c.row << "," << c.col;
        EXPECT_TRUE(b->onGrid());
        EXPECT_EQ(b->key(), board.at(c).mBubbleData.key);
        const Vec3 p = b->node().position();
        EXPECT_NEAR(p.x, sp.GetSquare(c.row, c.col)->position().x, 1e-5f);
        EXPECT_NEAR(p.y, sp.GetSquare(c.row, c.col)->position().y, 1e-5f);
        EXPECT_FLOAT_EQ(p.z, BubbleSpawner::restZ);
        ++checked;
    }
    EXPECT_EQ(checked, board.bubbleCount());
    // The grid container holds the bubbles in the order the level placed them.
    std::uint32_t lastOrder = 0;
    for (std::size_t i = 0; i < sp.BallParent->childCount(); ++i) {
        BubbleObj* b = sp.BallParent->child(i)->getComponent<BubbleObj>();
        ASSERT_NE(b, nullptr);
        if (i > 0) {
            EXPECT_GT(b->state().order, lastOrder);
        }
        lastOrder = b->state().order;
    }
}

TEST_F(GameSceneFlowTest, ScrollInEndsBeforeTheBannerHandsOverAndPlayStartsWhenItCloses) {
    loadLevel(kDeepLevel);
    BubbleSpawner& sp = spawner();
    step();  // set-up ends
    EXPECT_TRUE(sp.initEnd);
    step();  // the scroll-in starts
    EXPECT_TRUE(sp.initMoveLevelUp);
    EXPECT_FALSE(camera().isMoveEnd);
    EXPECT_EQ(camera().lowrow, 13);
    // The camera travels down to the bottom row: 1.227 below it is the line, one more the stop.
    const float bottom = sp.GetSquare(13, 0)->position().y;
    EXPECT_FLOAT_EQ(camera().lineY, bottom - 0.227f);
    ASSERT_TRUE(eng().runUntil([&] { return camera().isMoveEnd; }, 10.0, kFrame));
    EXPECT_FALSE(sp.initReady);  // not in the frame the scroll ended
    EXPECT_NEAR(engine::Camera::main()->node().position().y, bottom - 0.227f - 1.0f, 1e-4f);
    EXPECT_TRUE(sp.gameMove);

    step();
    EXPECT_TRUE(sp.initReady);
    EXPECT_FALSE(sp.gameMove);
    EXPECT_TRUE(BubbleSpawner::IsWait);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::ReadyGoUI);
    ASSERT_NE(front(), nullptr);
    ASSERT_NE(second(), nullptr);
    EXPECT_TRUE(shooter()->enabled());
    EXPECT_FALSE(second()->node().getComponent<ReadyBubble>()->enabled());
    EXPECT_FLOAT_EQ(second()->node().localScale().x, 0.8f);
    EXPECT_FALSE(PassLevel::action->bGameStart);

    // The banner stands 2 s, then slides out, and play starts once it has gone.
    eng().runFor(1.9, kFrame);
    EXPECT_FALSE(PassLevel::action->bGameStart);
    eng().runFor(0.2, kFrame);
    EXPECT_FALSE(PassLevel::action->bGameStart);
    eng().runFor(0.3, kFrame);
    EXPECT_TRUE(PassLevel::action->bGameStart);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
}

TEST_F(GameSceneFlowTest, HeldTouchHurriesTheScrollIn) {
    loadLevel(kDeepLevel);
    step(2);
    ASSERT_FALSE(camera().isMoveEnd);
    const double started = eng().time();
    engine::InputSystem::of(eng()).pointerDown({540, 900});
    ASSERT_TRUE(eng().runUntil([&] { return camera().isMoveEnd; }, 10.0, kFrame));
    EXPECT_TRUE(camera().isQuick);
    // |camera - line| / 10 instead of a third of the way.
    EXPECT_LT(eng().time() - started, 2.5);
    engine::InputSystem::of(eng()).pointerUp({540, 900});
    step();
}

TEST_F(GameSceneFlowTest, LevelPresetsColourTheFirstQueue) {
    loadLevel(kPresetLevel);
    ASSERT_TRUE(runUntilReady());
    BubbleSpawner& sp = spawner();
    // R1 is 0 (drawn), R2 is 3: the second bubble is colour 3 after the play's rotation.
    const char* byRotation[] = {"C", "D", "E", "A", "B"};
    ASSERT_TRUE(sp.board().randomindex >= 0 && sp.board().randomindex <= 4);
    EXPECT_EQ(second()->key(), byRotation[sp.board().randomindex]);
    EXPECT_EQ(LevelManager::Instance().R1, 0);
    EXPECT_EQ(LevelManager::Instance().R2, 0);
    EXPECT_EQ(LevelManager::Instance().R4, 1);  // kept for the fourth bubble
}

TEST_F(GameSceneFlowTest, FlyLevelCharacterStandsApartFromTheGridAndStartsAtTheHandOver) {
    loadLevel(33);  // the first fly level, its character in (11, 5)
    BubbleSpawner& sp = spawner();
    ASSERT_TRUE(sp.BubbleFlyObj);
    BubbleObj* fly = sp.BubbleFlyObj.get();
    EXPECT_EQ(fly->key(), "QV");
    EXPECT_EQ(fly->node().parent(), sp.TopBallFlyParent.get());
    EXPECT_EQ(sp.BubbleArray(11, 5), nullptr);
    EXPECT_FALSE(sp.board().has(11, 5));
    EXPECT_NEAR(fly->node().position().y, sp.GetSquare(11, 5)->position().y, 1e-5f);
    EXPECT_FALSE(RemoveController::bwhileturestart);
    ASSERT_TRUE(eng().runUntil([&] { return sp.initReady; }, 10.0, kFrame));
    EXPECT_TRUE(RemoveController::bwhileturestart);
}

TEST_F(GameSceneFlowTest, LevelWithoutAFileGoesBackToTheMapWithItsError) {
    engine::LogRecorder log;
    DataManager::Instance().SaveUserDate("DB_LoveCount", 4);
    loadLevel(601);  // no such file: the board starts and asks for the map at once
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "did not load"));
    EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::MapScene);
    ASSERT_TRUE(eng().runUntil([&] { return eng().activeSceneName() == "MapScene"; }, 5.0, kFrame));
    EXPECT_EQ(DataManager::Instance().GetUserDataI("DB_LoveCount"), 4) << "no life is spent on it";
}

TEST_F(GameSceneFlowTest, NotchedScreenMovesTheBoardContainersDown) {
    DataManager::Instance().bLiuhai = true;
    loadLevel(kDeepLevel);
    BubbleSpawner& sp = spawner();
    for (engine::Node* n : {sp.BallParent.get(), sp.BoxParent.get(), sp.FallParent.get(), sp.RemoveParent.get(),
                            sp.TopBallFlyParent.get()}) {
        EXPECT_FLOAT_EQ(n->localPosition().y, -0.65f) << n->name();
    }
    EXPECT_FLOAT_EQ(sp.LineParent->localPosition().y, 5.77f);
    // The markers move with their container, and the bubbles stand on them.
    BubbleObj* b = sp.BubbleArray(0, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(sp.GetSquare(0, 0)->position().y, 6.08f - 0.65f, 1e-5f);
    DataManager::Instance().bLiuhai = false;
}

// One shot by the finger at `degrees`; checks where the shot lands against the
// core's prediction made on the board as it was, and the queue after it.
struct ShotCase {
    float degrees;
    bool bank;  // the line meets a side wall before it stops
};

class ScriptedShotsTest : public GameSceneTest {
protected:
    void shootAndCheck(const ShotCase& shot) {
        SCOPED_TRACE(::testing::Message() << "shot at " << shot.degrees << " degrees");
        BubbleSpawner& sp = spawner();
        const int shotsBefore = LevelManager::Instance().iBubbleCount;
        BubbleObj* fired = front();
        BubbleObj* next = second();
        ASSERT_NE(fired, nullptr);
        ASSERT_NE(next, nullptr);
        const std::string firedKey = fired->key();
        const std::string nextKey = next->key();
        const Vec2 touch = aimPoint(shot.degrees);
        const LandingPrediction expected = predictFor(touch);
        ASSERT_NE(expected.landing.row, -1);
        ASSERT_FALSE(sp.board().has(expected.landing));
        EXPECT_EQ(expected.pathCount > 2, shot.bank) << "bounces: " << expected.pathCount - 2;

        tap(touch);
        ReadyBubble* s = fired->node().getComponent<ReadyBubble>();
        ASSERT_TRUE(s->move) << "the release did not fire";
        EXPECT_EQ(s->prediction().landing, expected.landing);
        EXPECT_EQ(LevelManager::Instance().iBubbleCount, shotsBefore - 1);
        EXPECT_EQ(fired->node().layer(), BubbleSpawner::firedLayer);

        // In flight the bubble stays between the walls.
        const float wall = 3.6f - sp.board().offsetStep + 1e-4f;
        ASSERT_TRUE(eng().runUntil(
            [&] {
                EXPECT_LE(std::fabs(fired->node().position().x), wall);
                return fired->onGrid();
            },
            5.0, kFrame));
        EXPECT_EQ(fired->cell(), expected.landing);
        EXPECT_EQ(sp.BubbleArray(expected.landing), fired);
        EXPECT_EQ(sp.board().at(expected.landing).mBubbleData.key, firedKey);
        EXPECT_EQ(fired->node().parent(), sp.BallParent.get());
        EXPECT_FALSE(s->enabled());

        ASSERT_TRUE(runUntilReady(10.0));
        eng().runFor(0.3, kFrame);  // the hit wobble's 0.21 s
        // It settled on its cell, and the queue moved up with a new second behind.
        const Vec3 cell = sp.GetSquare(expected.landing.row, expected.landing.col)->position();
        EXPECT_NEAR(fired->node().position().x, cell.x, 1e-4f);
        EXPECT_NEAR(fired->node().position().y, cell.y, 1e-4f);
        EXPECT_FLOAT_EQ(fired->node().position().z, BubbleSpawner::restZ);
        EXPECT_EQ(front(), next);
        EXPECT_EQ(front()->key(), nextKey);
        EXPECT_FLOAT_EQ(front()->node().localScale().x, 1.0f);
        EXPECT_TRUE(shooter()->enabled());
        ASSERT_NE(second(), nullptr);
        EXPECT_NE(second(), fired);
        EXPECT_FLOAT_EQ(second()->node().localScale().x, 0.8f);
        const Vec3 spot1 = eng().find("ready1")->position();
        const Vec3 spot2 = eng().find("ready2")->position();
        EXPECT_NEAR(front()->node().position().x, spot1.x, 1e-4f);
        EXPECT_NEAR(front()->node().position().y, spot1.y, 1e-4f);
        EXPECT_NEAR(second()->node().position().x, spot2.x, 1e-4f);
        EXPECT_NEAR(second()->node().position().y, spot2.y, 1e-4f);
    }
};

TEST_F(ScriptedShotsTest, EachShotLandsInThePredictedCellAndTheQueueMovesUp) {
    loadLevel(kDeepLevel);
    ASSERT_TRUE(runUntilReady());
    const ShotCase shots[] = {
        {90.0f, false}, {70.0f, false}, {110.0f, false}, {24.0f, true}, {150.0f, true}, {40.0f, true},
        {21.0f, true},  {85.0f, false},
    };
    for (const ShotCase& shot : shots) shootAndCheck(shot);
}

TEST_F(ScriptedShotsTest, SwapExchangesTheQueueAndFiresNothing) {
    loadLevel(kPresetLevel);
    ASSERT_TRUE(runUntilReady());
    BubbleObj* oldFront = front();
    BubbleObj* oldSecond = second();
    const int shots = LevelManager::Instance().iBubbleCount;
    tap(screenOf(eng().find("ChangeBubble")->position()));
    EXPECT_EQ(front(), oldSecond);
    EXPECT_EQ(second(), oldFront);
    EXPECT_TRUE(spawner().isReadyMove);
    EXPECT_TRUE(oldSecond->node().getComponent<ReadyBubble>()->enabled());
    EXPECT_FALSE(oldFront->node().getComponent<ReadyBubble>()->enabled());
    EXPECT_FALSE(oldFront->node().getComponent<ReadyBubble>()->move);
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, shots);
    eng().runFor(0.25, kFrame);
    EXPECT_FALSE(spawner().isReadyMove);
    EXPECT_NEAR(front()->node().position().x, eng().find("ready1")->position().x, 1e-4f);
    EXPECT_NEAR(second()->node().position().x, eng().find("ready2")->position().x, 1e-4f);

    // The swapped front shoots like any other.
    shootAndCheck({80.0f, false});
}

}  // namespace
}  // namespace boardtest
