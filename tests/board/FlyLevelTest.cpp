// A fly level on the manual clock: the character's figure and clips, the
// driver's half-second search, the flight along a found path with the camera
// following, the win at row 0, and the deadline that drops what the climbing
// camera leaves below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/rules/BoardText.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/FindPath.h"
#include "board/FlyDeadline.h"
#include "board/Grid.h"
#include "board/RemoveController.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "tests/board/FlyBoards.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

using engine::SkeletonAnimation;

// Counts the take-off clip's hand-over to the flight instead of flying.
class RecordingFindPath : public FindPath {
public:
    void FlyGrid() override { ++flights; }
    int flights = 0;
};

// Counts the fly level's win instead of sweeping the board.
class RecordingFlow : public PassLevel {
public:
    void FlyOver() override { ++flyOvers; }
    int flyOvers = 0;
};

// Rows 0 to `lastFull` full of `fill` but the cells given their own key.
std::string board(int lastFull, const std::vector<std::pair<Cell, std::string>>& cells, const char* fill = "B",
                  int rowsAfter = 0) {
    return "palette: A=1 B=1\n" + FlyBoard(lastFull, cells, [fill](int, int) { return fill; }, rowsAfter);
}

class FlyLevelTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(33);
        ASSERT_TRUE(runUntilReady());
        ASSERT_TRUE(LevelManager::Instance().bflylevel);
        ASSERT_TRUE(RemoveController::bwhileturestart);
        played = &sounds();
        // The level's own first climb has played out.
        ASSERT_TRUE(eng().runUntil([] { return !FindPath::bpath2 && !FindPath::bpath; }, 5.0, kFrame));
    }
    void TearDown() override {
        FindPath::bpath = FindPath::bpath2 = false;
        PassLevel::bWin = false;
        LevelManager::Instance().bstartbubble = false;
        GameSceneTest::TearDown();
    }

    BubbleObj* character() const { return spawner().BubbleFlyObj.get(); }
    Cell characterCell() const { return {character()->mBubbleData().row, character()->mBubbleData().col}; }
    SkeletonAnimation* figure() const {
        engine::Node* f = character() ? character()->fx_flyobj_.get() : nullptr;
        return f ? f->getComponent<SkeletonAnimation>() : nullptr;
    }
    SkeletonAnimation* backgroundFigure() const {
        engine::Node* bg = GameUI::action->FlyBg.get();
        engine::Node* f = bg ? bg->findChild("elfin_gezhao") : nullptr;
        return f ? f->getComponent<SkeletonAnimation>() : nullptr;
    }
    void runFor(double seconds) { eng().runFor(seconds, kFrame); }
    // A fly board laid out afresh; the camera knows where its character stands.
    void layOutFly(const std::string& text) {
        layOut(text);
        ASSERT_NE(character(), nullptr);
        camera().BubbleFlyObjrow = characterCell().row;
        camera().BubbleFlyObjcol = characterCell().col;
    }
    // Runs until the character has landed, checking every frame that aiming
    // and shooting stay refused; the seconds from the take-off clip's end.
    double flyToLanding() {
        double flightStart = -1;
        const double begin = eng().time();
        while (FindPath::bpath2 && eng().time() - begin < 10.0) {
            EXPECT_TRUE(FindPath::bpath || FindPath::bpath2);
            if (flightStart < 0 && figure() && figure()->currentClipName() == "elfin_Fly") flightStart = eng().time();
            step();
        }
        EXPECT_FALSE(FindPath::bpath2);
        return flightStart < 0 ? -1 : eng().time() - flightStart;
    }
    int voices() const {
        return static_cast<int>(std::count_if(played->begin(), played->end(), [](const std::string& s) {
            return s == "vo_elf_save1" || s == "vo_elf_save2" || s == "vo_elf_save3";
        }));
    }

    std::vector<std::string>* played = nullptr;
};

// ------------------------------------------------------------------ the character's bubble and clips

TEST_F(FlyLevelTest, TheCharacterShowsOnlyItsFigureAndStaysOutOfTheGrid) {
    BubbleObj* c = character();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->render()->activeSelf());
    EXPECT_FALSE(c->state().bflyobjstate);
    EXPECT_TRUE(c->state().bflyobjstatePeople);
    ASSERT_NE(c->fx_flyobj_.get(), nullptr);
    EXPECT_EQ(c->fx_flyobj_->parent(), &c->node());
    EXPECT_EQ(c->node().parent(), spawner().TopBallFlyParent.get());
    EXPECT_FALSE(c->onGrid());
    // The display found the flight anchor and showed the fly background at the hand-over.
    EXPECT_NE(GameUI::action->QiuPos.get(), nullptr);
    ASSERT_NE(GameUI::action->FlyBg.get(), nullptr);
    EXPECT_TRUE(GameUI::action->FlyBg->activeSelf());
}

TEST_F(FlyLevelTest, TakeOffPlaysReadyThenFlyAndHandsOverToTheFlightOnce) {
    auto* recorder = eng().createNode("RecordingFindPath")->addComponent<RecordingFindPath>();
    FindPath::action = recorder;
    SkeletonAnimation* s = figure();
    ASSERT_NE(s, nullptr);
    character()->FlyReady();
    EXPECT_EQ(s->currentClipName(), "elfin_ready");
    EXPECT_EQ(recorder->flights, 0);
    runFor(s->animationDuration("elfin_ready") + 2 * kFrame);
    EXPECT_EQ(s->currentClipName(), "elfin_Fly");
    EXPECT_EQ(recorder->flights, 1);
    runFor(2.0);
    EXPECT_EQ(recorder->flights, 1);
}

TEST_F(FlyLevelTest, TheLandingClipEndsInTheLoopingRest) {
    SkeletonAnimation* s = figure();
    ASSERT_NE(s, nullptr);
    character()->BubbleFlyAnimationFlyStop();
    EXPECT_EQ(s->currentClipName(), "elfin_hit");
    EXPECT_FALSE(s->current()->loop);
    runFor(s->animationDuration("elfin_hit") + 2 * kFrame);
    EXPECT_EQ(s->currentClipName(), "elfin_Static");
    EXPECT_TRUE(s->current()->loop);
    runFor(s->animationDuration("elfin_Static") * 2);
    EXPECT_EQ(s->currentClipName(), "elfin_Static");
}

TEST_F(FlyLevelTest, ANewHitOfTheBackgroundFigureRestartsIt) {
    SkeletonAnimation* s = backgroundFigure();
    ASSERT_NE(s, nullptr);
    const float hit = s->animationDuration("elfin_gezhao_hit");
    ASSERT_GT(hit, 0.0f);
    BubbleObj::PlayAni();
    const SkeletonAnimation::Entry first = s->current();
    runFor(hit * 0.5);
    BubbleObj::PlayAni();
    EXPECT_NE(s->current(), first);
    EXPECT_EQ(s->currentClipName(), "elfin_gezhao_hit");
    EXPECT_LT(s->current()->trackTime, 2 * kFrame);
    runFor(hit * 0.7);  // past the first hit's end: the second still plays
    EXPECT_EQ(s->currentClipName(), "elfin_gezhao_hit");
    runFor(hit * 0.4);
    EXPECT_EQ(s->currentClipName(), "elfin_gezhao_Static");
    EXPECT_TRUE(s->current()->loop);
}

// ------------------------------------------------------------------ the driver and the flight

TEST_F(FlyLevelTest, TheDriverTakesTheBoard01sAfterItsStartAndThenEveryHalfSecond) {
    RemoveController& resolver = *RemoveController::Instance;
    resolver.stopAllRoutines();
    // Rows 0 to 15 full: (12, 0) is a wall the level's own board did not have.
    layOutFly(board(15, {{{0, 5}, "QV"}}));
    const GridNodes& nodes = Grid::action->grid;
    ASSERT_FALSE(nodes.isWall(12, 0));
    resolver.MoveNextBubble();
    runFor(0.1 - kFrame);
    EXPECT_FALSE(nodes.isWall(12, 0));
    runFor(2 * kFrame);
    EXPECT_TRUE(nodes.isWall(12, 0));
    ASSERT_TRUE(spawner().RemoveBubble({12, 0}));
    runFor(0.45);
    EXPECT_TRUE(nodes.isWall(12, 0));
    runFor(4 * kFrame);
    EXPECT_FALSE(nodes.isWall(12, 0));
}

// Rows 0 to 9 full of "B" but a corridor (8, 5), (7, 5) shut by the "A" pair
// at (9, 4), (9, 5); the character at (10, 5) under it.
std::string shutCorridor() {
    return board(9, {{{8, 5}, "."}, {{7, 5}, "."}, {{9, 4}, "A"}, {{9, 5}, "A"}, {{10, 5}, "QV"}}, "B", 1);
}

TEST_F(FlyLevelTest, AShotThatOpensTheCorridorSendsTheCharacterUpItsPath) {
    layOutFly(shutCorridor());
    runFor(1.2);  // two passes: nothing to climb to
    EXPECT_FALSE(FindPath::bpath);
    EXPECT_EQ(characterCell(), (Cell{10, 5}));

    // An "A" beside the pair takes all three away.
    ASSERT_TRUE(runUntilReady());
    const int kind = spawner().kinds().find("A");
    spawner().board().SetKind(front()->state(), kind);
    front()->ShowKind();
    engine::Vec2 touch{};
    bool found = false;
    for (float degrees = 15.0f; degrees <= 165.0f && !found; degrees += 0.25f) {
        touch = aimPoint(degrees);
        found = predictFor(touch).landing == Cell{10, 4};
    }
    ASSERT_TRUE(found);
    tap(touch);
    ASSERT_TRUE(eng().runUntil([] { return FindPath::bpath; }, 5.0, kFrame));
    EXPECT_TRUE(FindPath::bpath2);  // the flight is asked for in the same pass
    EXPECT_FALSE(spawner().board().has({9, 5}));
    EXPECT_EQ(Grid::Tx, 7);
    EXPECT_EQ(Grid::Ty, 5);
    EXPECT_EQ(Grid::TCount, 3);
    ASSERT_EQ(Grid::Twaypoints.size(), 3u);
    ASSERT_NE(figure(), nullptr);
    EXPECT_EQ(figure()->currentClipName(), "elfin_ready");

    const int voicesBefore = voices();
    const double flight = flyToLanding();
    EXPECT_NEAR(flight, 3 * 0.11, 2.5 * kFrame);
    EXPECT_FALSE(FindPath::bpath);
    EXPECT_EQ(characterCell(), (Cell{7, 5}));
    const engine::Vec3 at = character()->fx_flyobj_->position();
    const engine::Vec3 cell = spawner().GetSquare(7, 5)->position();
    // The flight points are lifted by the shooter anchor, which the display's
    // screen fit raises a little on this screen.
    ASSERT_TRUE(GameUI::action && GameUI::action->QiuPos);
    const float lift = GameUI::action->QiuPos->localPosition().y;
    EXPECT_NEAR(at.x, cell.x, 1e-3);
    EXPECT_NEAR(at.y, cell.y + lift, 1e-3);
    EXPECT_EQ(voices(), voicesBefore + 1);
    EXPECT_EQ(figure()->currentClipName(), "elfin_hit");
    step();
    EXPECT_FLOAT_EQ(character()->fx_flyobj_->localRotation(), 0.0f);
}

TEST_F(FlyLevelTest, AnUnchangedBoardAsksForNoNewSearch) {
    // The corridor stands open: the first pass after the new board climbs it.
    layOutFly(board(9, {{{9, 5}, "."}, {{8, 5}, "."}, {{7, 5}, "."}, {{10, 5}, "QV"}}, "B", 1));
    ASSERT_TRUE(eng().runUntil([] { return FindPath::bpath; }, 2.0, kFrame));
    flyToLanding();
    ASSERT_EQ(characterCell(), (Cell{7, 5}));
    // Put back where it came from, the character would climb again, but the
    // board has not changed.
    BUBBLEDATA& d = character()->state().mBubbleData;
    d.row = 10;
    d.col = 5;
    runFor(1.6);
    EXPECT_FALSE(FindPath::bpath);
    EXPECT_FALSE(FindPath::bpath2);
    // A change anywhere brings the search back.
    ASSERT_TRUE(spawner().RemoveBubble({0, 0}));
    ASSERT_TRUE(eng().runUntil([] { return FindPath::bpath; }, 0.6, kFrame));
    flyToLanding();
    EXPECT_EQ(characterCell(), (Cell{7, 5}));
}

TEST_F(FlyLevelTest, TheCameraFollowsTheCharacterUpALongClimb) {
    // Rows 0 to 39 full but column 5 from row 12 down; the character under it.
    std::vector<std::pair<Cell, std::string>> cells{{{40, 5}, "QV"}};
    for (int r = 12; r <= 39; ++r) cells.push_back({{r, 5}, "."});
    // The first pass after the new board would start the climb at once: hold
    // the cycle until the camera stands on the board.
    RemoveController::bwhileturestart = false;
    layOutFly(board(39, cells, "B", 1));
    camera().MoveLevelUp();
    ASSERT_TRUE(eng().runUntil([&] { return camera().isMoveEnd; }, 10.0, kFrame));
    engine::Node& cam = engine::Camera::main()->node();
    const float before = cam.position().y;
    RemoveController::bwhileturestart = true;
    ASSERT_TRUE(eng().runUntil([] { return FindPath::bpath; }, 1.0, kFrame));
    EXPECT_EQ(Grid::Tx, 12);
    EXPECT_EQ(Grid::TCount, 28);
    // Half a second into the flight (after the take-off clip) the camera
    // starts up after the character.
    runFor(figure()->animationDuration("elfin_ready") + 0.9);
    const float during = cam.position().y;
    EXPECT_GT(during, before + 1.0f);
    flyToLanding();
    EXPECT_GT(cam.position().y, during + 1.0f);
    ASSERT_TRUE(eng().runUntil([&] { return camera().isMoveEnd; }, 10.0, kFrame));
    // The camera keeps the character six rows above its line.
    EXPECT_EQ(camera().BubbleFlyObjrow, 12);
    EXPECT_NEAR(cam.position().y, spawner().GetSquare(18, 5)->position().y - 0.227f - 1.0f, 1e-3);
}

TEST_F(FlyLevelTest, APathToRowZeroWinsAtTakeOffAndEndsTheLevelAtTheLanding) {
    engine::Node& level = PassLevel::action->node();
    eng().destroy(PassLevel::action.get());
    auto* flow = level.addComponent<RecordingFlow>();
    flow->bGameStart = true;
    // Column 5 open from row 4 up; the character in row 5.
    layOutFly(board(5, {{{0, 5}, "."}, {{1, 5}, "."}, {{2, 5}, "."}, {{3, 5}, "."}, {{4, 5}, "."}, {{5, 5}, "QV"}},
                    "B", 1));
    ASSERT_TRUE(eng().runUntil([] { return FindPath::bpath; }, 1.0, kFrame));
    EXPECT_EQ(Grid::Tx, 0);
    EXPECT_FALSE(PassLevel::bWin);
    ASSERT_TRUE(eng().runUntil([&] { return figure()->currentClipName() == "elfin_Fly"; }, 2.0, kFrame));
    EXPECT_TRUE(PassLevel::bWin);  // at take-off
    EXPECT_EQ(flow->flyOvers, 0);
    const int voicesBefore = voices();
    flyToLanding();
    EXPECT_EQ(flow->flyOvers, 1);
    EXPECT_EQ(flow->iCreateFlyBubbleObj2Calls, 1);
    EXPECT_FALSE(GameUI::action->FlyBg->activeSelf());
    EXPECT_EQ(voices(), voicesBefore + 1);
    // Aiming stays refused, and nothing flies again.
    runFor(2.0);
    EXPECT_TRUE(FindPath::bpath);
    EXPECT_FALSE(FindPath::bpath2);
    EXPECT_EQ(flow->flyOvers, 1);
}

// ------------------------------------------------------------------ the deadline

class FlyDeadlineTest : public FlyLevelTest {
protected:
    void SetUp() override {
        FlyLevelTest::SetUp();
        // Rows 0 to 8 full; the character in row 0 has nowhere to go.
        layOutFly(board(8, {{{0, 5}, "QV"}}));
        runFor(0.6);
        ASSERT_FALSE(FindPath::bpath);
        ASSERT_TRUE(camera().isMoveEnd);
        deadline = eng().find("FlyDeadline");
        ASSERT_NE(deadline, nullptr);
        ASSERT_TRUE(deadline->activeInHierarchy());
        EXPECT_EQ(deadline->tag(), FlyDeadline::tag);
    }
    // Lifts the camera until the deadline stands `above` over the centre of row `row`.
    void liftLineOver(int row, float above = 0.1f) {
        engine::Node& cam = engine::Camera::main()->node();
        engine::TweenSystem::of(eng()).kill(&cam);
        const float want = spawner().GetSquare(row, 0)->position().y + above;
        const engine::Vec3 p = cam.position();
        cam.setPosition({p.x, p.y + (want - deadline->position().y), p.z});
        runFor(0.1);
    }
    int fallen() const { return static_cast<int>(spawner().FallParent->childCount()); }
    engine::Node* deadline = nullptr;
};

TEST_F(FlyDeadlineTest, LevelBubblesDropAtTheirFirstCrossingWithAPopUpAndAWideSpread) {
    LevelManager::Instance().bstartbubble = true;
    // A running removal holds the fall check the deadline asks for.
    engine::Node* holder = eng().createNode("holder", spawner().RemoveParent.get());
    std::vector<BubbleObj*> row8;
    for (int c = 0; c < 11; ++c) row8.push_back(spawner().BubbleArray(8, c));
    const float restY = row8[0]->node().position().y;
    liftLineOver(8);
    float widest = 0;
    for (BubbleObj* b : row8) {
        ASSERT_TRUE(b->state().isFall);
        EXPECT_EQ(b->node().parent(), spawner().FallParent.get());
        EXPECT_FALSE(spawner().board().has(b->mBubbleData().row, b->mBubbleData().col));
        const float vx = b->node().getComponent<engine::RigidBody>()->velocity().x;
        EXPECT_LE(std::fabs(vx), 4.0f + 1e-4f);
        widest = std::max(widest, std::fabs(vx));
    }
    EXPECT_GT(widest, 1.5f);  // wider than an ordinary fall's -1 to 1
    EXPECT_GT(row8[0]->node().position().y, restY);  // popping up first
    EXPECT_EQ(spawner().board().bubbleCount(), 9 * 11 - 4 - 11 - 1);  // rows 0 to 7 stay
    EXPECT_TRUE(spawner().board().has({7, 0}));
    EXPECT_NE(std::find(played->begin(), played->end(), "sfx_bubbles_deadlline"), played->end());
    EXPECT_TRUE(RemoveController::Instance->isFallBubbleCheck);
    EXPECT_EQ(backgroundFigure()->currentClipName(), "elfin_gezhao_hit");
    eng().destroy(holder);
}

TEST_F(FlyDeadlineTest, NothingDropsBeforeTheFirstShotAfterAWinOrForTheCharacter) {
    const struct {
        const char* what;
        bool firstShot, won;
    } cases[] = {
        {"before the first shot", false, false},
        {"after a win", true, true},
    };
    const int before = spawner().board().bubbleCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelManager::Instance().bstartbubble = c.firstShot;
        PassLevel::bWin = c.won;
        liftLineOver(8);
        EXPECT_EQ(fallen(), 0);
        EXPECT_EQ(spawner().board().bubbleCount(), before);
        liftLineOver(12);  // back under the board for the next case
    }
    // Over the top row every bubble drops but the character.
    LevelManager::Instance().bstartbubble = true;
    PassLevel::bWin = false;
    liftLineOver(0);
    EXPECT_EQ(spawner().board().bubbleCount(), 0);
    EXPECT_FALSE(character()->state().isFall);
    EXPECT_EQ(character()->node().parent(), spawner().TopBallFlyParent.get());
}

TEST_F(FlyDeadlineTest, AShotIsArmedOnItsWayUpAndDropsAtItsSecondCrossing) {
    ASSERT_TRUE(runUntilReady());
    const int kind = spawner().kinds().find("A");
    spawner().board().SetKind(front()->state(), kind);
    front()->ShowKind();
    EXPECT_FALSE(front()->state().bflyobjstate);
    const engine::Vec2 touch = aimPoint(90.0f);
    const Cell landing = predictFor(touch).landing;
    ASSERT_EQ(landing.row, 9);
    tap(touch);
    ASSERT_TRUE(eng().runUntil([&] { return spawner().board().has(landing); }, 3.0, kFrame));
    BubbleObj* shot = spawner().BubbleArray(landing);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->state().bflyobjstate);  // crossed once: armed
    EXPECT_FALSE(shot->state().isFall);
    ASSERT_TRUE(runUntilReady());
    EXPECT_FALSE(front()->state().bflyobjstate);  // the next one is not yet
    liftLineOver(9);
    EXPECT_TRUE(shot->state().isFall);
    EXPECT_EQ(shot->node().parent(), spawner().FallParent.get());
}

}  // namespace
}  // namespace boardtest
