// The shooter in the game scene: its gates in order, the fire test on the
// release, the swap control, the shot's cost, and what a flight pops.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "board/FindPath.h"
#include "board/RemoveController.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "level/PauseUI.h"
#include "level/QuitUI.h"
#include "presentation/panels/UI.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

using engine::Vec2;

// The gate and release tables hold lambdas that are not members of any fixture, so they can use
// only what ShooterTest makes public; the using declarations open exactly those inherited helpers.
// SetUp leaves a loaded level with a bubble ready to fire, and each test starts from that state
// and drives the shooter through simulated touches.
class ShooterTest : public GameSceneTest {
public:
    // What the case tables below reach.
    using GameSceneTest::aimPoint;
    using GameSceneTest::camera;
    using GameSceneTest::front;
    using GameSceneTest::screenOf;
    using GameSceneTest::shooter;
    using GameSceneTest::spawner;
    using testsupport::EngineTest::eng;

protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        // A fatal failure here makes GoogleTest skip the test body, so the tests may assume a
        // ready shooter without checking for one again.
        ASSERT_TRUE(runUntilReady());
    }
    // The counter belongs to the LevelManager singleton and its starting value comes from the
    // level, so tests compare it before and after a release instead of expecting a fixed number.
    int shots() const { return LevelManager::Instance().iBubbleCount; }
    // A release that fires when nothing holds the shot back.
    bool firesAt(Vec2 touch) {
        // Taken before the tap, so the answer concerns the bubble that was ready at the release,
        // whichever bubble shooter() refers to afterwards.
        ReadyBubble* s = shooter();
        tap(touch);
        return s->move;
    }
    engine::Node* addNode(const char* name) { return eng().createNode(name); }
};

// Each gate holds a valid release back; once it opens, the same release fires.
struct Gate {
    // Becomes part of the generated test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Puts the scene into the blocking state; the matching `open` must undo it fully, since the
    // same shot has to fire right after it.
    std::function<void(ShooterTest&)> close;
    std::function<void(ShooterTest&)> open;
};

class ShooterGateTest : public ShooterTest, public ::testing::WithParamInterface<Gate> {};

// The same 80 degree aim is used twice, so the gate is the only intended difference between the
// two releases. The second shot also proves that the first was refused because of the gate and not
// because of a bad aim, and the counter shows that a refused release costs nothing.
TEST_P(ShooterGateTest, GateHoldsTheShotBackUntilItOpens) {
    const Gate& gate = GetParam();
    const int before = shots();
    gate.close(*this);
    EXPECT_FALSE(firesAt(aimPoint(80))) << gate.name;
    EXPECT_EQ(shots(), before);
    gate.open(*this);
    // Opening a gate may take some frames to work through, for instance after a panel is closed or
    // a node destroyed, so the scene gets time to become ready again before the second release.
    ASSERT_TRUE(runUntilReady(5.0));
    EXPECT_TRUE(firesAt(aimPoint(80))) << gate.name;
    EXPECT_EQ(shots(), before - 1);
}

std::string gateName(const ::testing::TestParamInfo<Gate>& info) { return info.param.name; }

// The lambdas capture nothing, so whatever `close` creates must be found again by `open` through a
// static or the fixture: the paused case goes through PauseUI::action, the removal case through
// the first child of RemoveParent.
INSTANTIATE_TEST_SUITE_P(
    Gates, ShooterGateTest,
    ::testing::Values(
        Gate{"PanelOpen", [](ShooterTest&) { UI::Instance().OpenPanel(UIPanelType::Play2); },
             [](ShooterTest&) { UI::Instance().ClosePanel(); }},
        Gate{"PathPending", [](ShooterTest&) { FindPath::bpath = true; }, [](ShooterTest&) { FindPath::bpath = false; }},
        Gate{"CharacterFlying", [](ShooterTest&) { FindPath::bpath2 = true; },
             [](ShooterTest&) { FindPath::bpath2 = false; }},
        Gate{"Paused",
             [](ShooterTest& fx) {
                 auto* p = fx.eng().createNode("PauseUI")->addComponent<PauseUI>();
                 p->bPause = true;
                 // Set by hand so that the opening lambda, which has no access to `p`, can reach
                 // the same component and clear bPause.
                 PauseUI::action = p;
             },
             [](ShooterTest&) { PauseUI::action->bPause = false; }},
        Gate{"OlderWindowOpen", [](ShooterTest& fx) { QuitUI::action = fx.eng().createNode("QuitUI")->addComponent<QuitUI>(); },
             [](ShooterTest&) { QuitUI::action = nullptr; }},
        Gate{"LevelNotStarted", [](ShooterTest&) { PassLevel::action->bGameStart = false; },
             [](ShooterTest&) { PassLevel::action->bGameStart = true; }},
        Gate{"BoosterBeingApplied", [](ShooterTest&) { GameUI::action->bUseSkill = true; },
             [](ShooterTest&) { GameUI::action->bUseSkill = false; }},
        Gate{"BoardScrollingIn", [](ShooterTest& fx) { fx.spawner().gameMove = true; },
             [](ShooterTest& fx) { fx.spawner().gameMove = false; }},
        Gate{"BossTurn", [](ShooterTest&) { RemoveController::Instance->bBoss3Change = true; },
             [](ShooterTest&) { RemoveController::Instance->bBoss3Change = false; }},
        Gate{"ScenePlacedStop", [](ShooterTest& fx) { fx.shooter()->stopBall = true; },
             [](ShooterTest& fx) { fx.shooter()->stopBall = false; }},
        Gate{"LevelWon", [](ShooterTest&) { PassLevel::bWin = true; }, [](ShooterTest&) { PassLevel::bWin = false; }},
        Gate{"RemovalRunning",
             [](ShooterTest& fx) { fx.eng().createNode("popping", fx.spawner().RemoveParent.get()); },
             [](ShooterTest& fx) { fx.eng().destroy(fx.spawner().RemoveParent->child(0)); }},
        Gate{"QueueMoving", [](ShooterTest& fx) { fx.spawner().isReadyMove = true; },
             [](ShooterTest& fx) { fx.spawner().isReadyMove = false; }},
        Gate{"CameraMoving", [](ShooterTest& fx) { fx.camera().isMoveEnd = false; },
             [](ShooterTest& fx) { fx.camera().isMoveEnd = true; }},
        Gate{"TutorialForbids", [](ShooterTest&) { GameGuide::Instance->isCanShoot = false; },
             [](ShooterTest&) { GameGuide::Instance->isCanShoot = true; }}),
    gateName);

// The exception to the PanelOpen gate: with GuideMinPanel open the release still fires, whereas
// Play2 holds it back.
TEST_F(ShooterTest, TutorialPanelOnTopDoesNotHoldTheShot) {
    UI::Instance().OpenPanel(UIPanelType::GuideMinPanel);
    EXPECT_TRUE(firesAt(aimPoint(80)));
    UI::Instance().ClosePanel();
}

// The touch is computed by a function because it depends on the camera and the front bubble, which
// exist only once SetUp has run; the table itself is built earlier.
struct Release {
    const char* name;
    std::function<Vec2(ShooterTest&)> where;
};

class RefusedReleaseTest : public ShooterTest, public ::testing::WithParamInterface<Release> {};

// A refused release must leave no trace: the same bubble stays in front, no shot is spent, the
// bubble keeps the ready layer and its shooter component stays enabled, so the player can simply
// aim again.
TEST_P(RefusedReleaseTest, ReleaseFiresNothingAndTheBubbleStaysReady) {
    BubbleObj* b = front();
    const int before = shots();
    EXPECT_FALSE(firesAt(GetParam().where(*this)));
    EXPECT_EQ(front(), b);
    EXPECT_EQ(shots(), before);
    EXPECT_EQ(b->node().layer(), BubbleSpawner::readyLayer);
    EXPECT_TRUE(shooter()->enabled());
}

// The upward part of a unit direction is the sine of its angle: 15 degrees gives about 0.26, just
// under the 0.3 limit, and -60 degrees gives about -0.87. The 80 degrees used for valid shots
// gives about 0.98.
INSTANTIATE_TEST_SUITE_P(
    Releases, RefusedReleaseTest,
    ::testing::Values(
        // Flatter than 0.3 upwards.
        Release{"TooFlat", [](ShooterTest& fx) { return fx.aimPoint(15); }},
        Release{"Downwards", [](ShooterTest& fx) { return fx.aimPoint(-60); }},
        // In the top 5 % of the screen, although straight up.
        Release{"TopOfTheScreen",
                [](ShooterTest& fx) { return Vec2{fx.screenOf(fx.front()->node().position()).x, 1900.0f}; }},
        // Three pixels above the bubble: the bubble's depth shortens the direction below 0.3.
        Release{"OnTheBubble",
                [](ShooterTest& fx) {
                    const Vec2 p = fx.screenOf(fx.front()->node().position());
                    return Vec2{p.x, p.y + 3.0f};
                }}),
    [](const ::testing::TestParamInfo<Release>& p) { return std::string(p.param.name); });

TEST_F(ShooterTest, ReleaseOnTheSwapControlSwapsEvenWhenTheAimWouldFire) {
    // Put the swap control straight above the front bubble, where a release would shoot.
    engine::Node* control = eng().find("ChangeBubble");
    // Three units straight up is a steep aim that would pass the fire test, so only the priority
    // of the swap control can explain why no shot leaves.
    control->setPosition(front()->node().position() + engine::Vec3{0, 3.0f, 0});
    step();
    BubbleObj* a = front();
    BubbleObj* b = second();
    const int before = shots();
    tap(screenOf(control->position()));
    // Asked of `a` directly, because after the swap the front bubble is `b` and the question is
    // whether the old one was launched.
    EXPECT_FALSE(a->node().getComponent<ReadyBubble>()->move);
    EXPECT_EQ(front(), b);
    EXPECT_EQ(second(), a);
    EXPECT_EQ(shots(), before);
}

TEST_F(ShooterTest, FirstReleaseAfterAQuickScrollClearsTheQuickFlagsAndFires) {
    camera().isQuick = true;
    const Vec2 touch = aimPoint(80);
    // Press and release are sent separately, unlike a tap, so that the flag can be observed in
    // between: the press hands the camera's quick state to the shooter, and the release clears it
    // on both.
    press(touch);
    EXPECT_TRUE(shooter()->isQuick);
    ReadyBubble* s = shooter();
    release(touch);
    EXPECT_TRUE(s->move);
    EXPECT_FALSE(s->isQuick);
    EXPECT_FALSE(camera().isQuick);
}

// One row of the cost table. `elements` is cumulative, so 2 means ice and fire, and 3 adds wood.
struct CostCase {
    const char* name;
    int elements;    // ice first, then fire, wood, lightning
    int iceStack;    // the board's skillBingCount
    bool costs;
};

class ShotCostTest : public ShooterTest, public ::testing::WithParamInterface<CostCase> {};

// A shot is free in this table only when it carries ice, has at most two elements and the stack is
// below three. One element with a stack of 1 is free, the same element with a stack of 3 costs,
// and three elements cost even with a stack of 1.
TEST_P(ShotCostTest, IceStackShotsAreFreeUntilTheThird) {
    const CostCase& c = GetParam();
    BubbleObjData& d = front()->state();
    // Each threshold includes the ones below it: with `elements` at 2 the first two flags are set
    // and the last two cleared, so nothing is left over from the bubble's earlier state.
    d.skillbing = c.elements >= 1;
    d.skillhuo = c.elements >= 2;
    d.skillmu = c.elements >= 3;
    d.skilldian = c.elements >= 4;
    // The stack lives on the board and not on the bubble, so it has to be set apart from the
    // element flags.
    spawner().board().skillBingCount = c.iceStack;
    const int before = shots();
    ASSERT_TRUE(firesAt(aimPoint(80)));
    EXPECT_EQ(shots(), c.costs ? before - 1 : before);
}

INSTANTIATE_TEST_SUITE_P(Costs, ShotCostTest,
                         ::testing::Values(CostCase{"PlainCosts", 0, 0, true}, CostCase{"IceFirstIsFree", 1, 1, false},
                                           CostCase{"IceWithOneMoreIsFree", 2, 2, false},
                                           CostCase{"ThirdOfTheStackCosts", 1, 3, true},
                                           CostCase{"ThreeElementsCost", 3, 1, true},
                                           CostCase{"FourElementsCost", 4, 1, true}),
                         [](const ::testing::TestParamInfo<CostCase>& p) { return std::string(p.param.name); });

// Leaves a landed shot where its flight put it: no group, no removal moving it to its cell.
class StillResolver : public RemoveController {
public:
    // Deliberately empty: without a resolution, the position where the flight ended can still be
    // measured.
    void CheckRemove(BubbleObj* /*obj*/, const std::string& /*key*/) override {}
};

TEST_F(ShooterTest, FlightStopsWithinACellOfTheHitBubble) {
    // The node is fetched first, because it is reached through the component about to be
    // destroyed. Only the component goes; the replacement is added to the same node.
    engine::Node* host = &RemoveController::Instance->node();
    eng().destroy(RemoveController::Instance.get());
    host->addComponent<StillResolver>();
    step();
    ReadyBubble* s = shooter();
    ASSERT_TRUE(firesAt(aimPoint(75)));
    // The measurements below use the cell that was hit, so they make sense only for a flight that
    // ends at a bubble.
    ASSERT_EQ(s->prediction().end, LandingPrediction::End::Hit);
    ASSERT_TRUE(eng().runUntil([&] { return s->isMoveEnd; }, 5.0, kFrame));
    // The hand-off has run in the frame of arrival: it pushed the line on by a
    // third of the direction for the impact point.
    ASSERT_FALSE(s->enabled());
    const Vec2 hit = BoardGrid::GetPosByRowAndCol(s->_row, s->_col);
    // Takes back the third of the direction that the hand-off added to oldPos, giving the point on
    // the flight line where the bubble really stopped.
    const engine::Vec3 stopOnLine = s->oldPos - s->direction * (1.0f / 3.0f);
    const Vec2 stop = spawner().WorldToBoard(s->node().position());
    EXPECT_NEAR(spawner().MoveToPos(stopOnLine).x, stop.x, 1e-4f);
    EXPECT_LE(engine::distance(hit, stop), ReadyBubble::arrivalDistance + 1e-5f);
    // The first hundredth-step point inside: one step back lies outside.
    const engine::Vec3 back = spawner().MoveToPos(stopOnLine - s->targetDirection * 0.01f);
    // Together with the check above, this pins the stop to the first point within reach: the stop
    // is inside arrivalDistance, and a point 0.01 earlier on the line is still outside.
    EXPECT_GT(engine::distance(hit, back.xy()), ReadyBubble::arrivalDistance);
    // About 0.4 units a physics step.
    const float travelled = (s->nowPos - engine::Vec3{s->prediction().path[0].x, s->prediction().path[0].y, 0}).length();
    // Straight distance divided by the number of physics steps, so 8 units in 20 steps would give
    // exactly 0.4. The tolerance of 0.05 allows for a last step that is cut short on arrival.
    EXPECT_NEAR(travelled / static_cast<float>(s->flightSteps()), 0.4f, 0.05f);
}

// Only the two corners of the top row are filled, so a vertical shot meets nothing on its way up.
TEST_F(ShooterTest, ShotRisingPastTheTopRowLandsInTheRowZeroCellThePredictionChose) {
    layOut("A . . . . . . . . . A\n");
    ReadyBubble* s = shooter();
    BubbleObj* b = front();
    ASSERT_TRUE(firesAt(aimPoint(90)));
    // A row of -1 means that no bubble was hit, so the landing cell has to come from the
    // prediction alone.
    ASSERT_EQ(s->_row, -1);
    const Cell landing = s->prediction().landing;
    EXPECT_EQ(landing.row, 0);
    ASSERT_TRUE(runUntilReady(10.0));
    // Compares pointers: the very bubble that was fired must now be the one held by the board in
    // that cell.
    EXPECT_EQ(spawner().BubbleArray(landing), b);
}

TEST_F(ShooterTest, PlainShotPopsThePassThroughBubblesItFliesThrough) {
    // A wall of pass-through bubbles under a row of colours: the shot rises through them.
    layOut(
        "A  A  A  A  A  A  A  A  A  A  A\n"
        " B  B  B  B  B  B  B  B  B  B\n"
        ".  .  .  .  .  .  .  .  .  .  .\n"
        " .  .  .  .  .  .  .  .  .  .\n"
        "CT CT CT CT CT CT CT CT CT CT CT\n");
    const int before = spawner().board().bubbleCount();
    ReadyBubble* s = shooter();
    ASSERT_TRUE(firesAt(aimPoint(90)));
    // The prediction looks through the pass-through row 4 and names a bubble in row 1 as the one
    // that stops the shot.
    EXPECT_EQ(s->prediction().hit.row, 1);
    ASSERT_TRUE(runUntilReady(10.0));
    const BubbleBoard& board = spawner().board();
    int passThrough = 0;
    // Row 4 is even and has all 11 columns; this counts the pass-through bubbles still there after
    // the flight.
    for (int c = 0; c < BoardGrid::cols; ++c) passThrough += board.has(4, c) ? 1 : 0;
    EXPECT_LT(passThrough, 11);
    // The board loses only the popped pass-through bubbles and gains the landed shot. Starting
    // from 32 bubbles with two popped, 9 remain in the row and 32 - 2 + 1 = 31 are on the board.
    EXPECT_EQ(board.bubbleCount(), before - (11 - passThrough) + 1);
    EXPECT_FALSE(board.has(4, 5));
}

TEST_F(ShooterTest, SwordPopsWhatItPassesScoresItByTheComboAndRemovesItself) {
    // 250 a bubble, x 1.5 from combo 5, x 2 from combo 10.
    const struct {
        // The cases sit on both sides of each threshold: 4 and 5 around the first step, 9 and 10
        // around the second.
        int combo;
        int perBubble;
    } cases[] = {{0, 250}, {4, 250}, {5, 375}, {9, 375}, {10, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo);
        layOut(
            "A  A  A  A  A  A  A  A  A  A  A\n"
            " B  B  B  B  B  B  B  B  B  B\n"
            "C  C  C  C  C  C  C  C  C  C  C\n");
        // Set anew for each case, after the layout and before the shot, because the score per
        // bubble depends on the combo at the time of the flight.
        spawner().board().Combo = c.combo;
        BubbleObj* sword = front();
        sword->InitData({"JZ", -1, -1, 1, 0}, true, false);
        // A weak handle, because the sword's node is destroyed during the test; it turns false
        // then, where a plain pointer would dangle.
        engine::Weak<engine::Node> swordNode(&sword->node());
        BubbleObj* next = second();
        const int before = spawner().board().bubbleCount();
        const int scoreBefore = GameUI::action->iSkillCountText;
        ReadyBubble* s = shooter();
        ASSERT_TRUE(firesAt(aimPoint(90)));
        // A sword has no landing cell, so it adds nothing to the board and the drop in the bubble
        // count below is exactly the number popped.
        EXPECT_EQ(s->prediction().landing.row, -1);
        ASSERT_TRUE(runUntilReady(10.0));
        const int popped = before - spawner().board().bubbleCount();
        EXPECT_GT(popped, 0);
        // The number popped is left open and the score must match it: at combo 5, three popped
        // bubbles would have to bring 3 * 375 = 1125.
        EXPECT_EQ(GameUI::action->iSkillCountText - scoreBefore, c.perBubble * popped);
        EXPECT_EQ(spawner().board().Combo, c.combo) << "a sword shot leaves the combo";
        EXPECT_EQ(front(), next);
        EXPECT_FALSE(swordNode);
    }
}

// Records the key the resolver is handed.
class KeyResolver : public RemoveController {
public:
    // Notes the key and then passes the call on, so the shot still resolves as in normal play.
    void CheckRemove(BubbleObj* obj, const std::string& key) override {
        keys.push_back(key);
        RemoveController::CheckRemove(obj, key);
    }
    std::vector<std::string> keys;
};

TEST_F(ShooterTest, ElfShotTakesTheColourOfTheBubbleItHits) {
    layOut(
        "A  A  A  A  A  A  A  A  A  A  A\n"
        " B  B  B  B  B  B  B  B  B  B\n"
        "C  C  C  C  C  C  C  C  C  C  C\n");
    engine::Node* host = &RemoveController::Instance->node();
    eng().destroy(RemoveController::Instance.get());
    auto* resolver = host->addComponent<KeyResolver>();
    // Gives the new resolver a frame in the scene before a shot depends on it.
    step();
    front()->InitData({"JL", -1, -1, 1, 0}, true, false);
    // The resolution takes the elf away a second after it lands: held weakly.
    engine::Weak<BubbleObj> elf = front();
    ASSERT_TRUE(firesAt(aimPoint(90)));
    // Stops as soon as the resolver is called, while the elf still exists and can be inspected.
    ASSERT_TRUE(eng().runUntil([&] { return !resolver->keys.empty(); }, 10.0, kFrame));
    step();  // the frame a settling move would start in
    ASSERT_TRUE(elf);
    // An elf shot neither settles with the overshoot nor pushes its neighbours.
    EXPECT_FALSE(eng().system<engine::TweenSystem>()->isTweening(&elf->node()));
    ASSERT_TRUE(runUntilReady(10.0));
    // One shot must lead to exactly one resolution. Its key is "C" because the vertical shot meets
    // the lowest row first.
    ASSERT_EQ(resolver->keys.size(), 1u);
    EXPECT_EQ(resolver->keys[0], "C");
}

using CellKey = std::tuple<int, int, const char*>;

// Rows 0 to `lowest` as text: `cells` gives row, column and key; every other cell is empty.
std::string boardRows(const std::vector<CellKey>& cells, int lowest) {
    std::string out;
    for (int r = 0; r <= lowest; ++r) {
        // Even rows have 11 cells and odd rows 10, matching the staggered grid.
        for (int c = 0; c < (r % 2 ? 10 : 11); ++c) {
            const char* key = ".";
            // The loop does not stop at a match, so a later entry for the same cell replaces an
            // earlier one. The cases rely on this to put a colour where a stone was.
            for (const auto& [row, col, k] : cells)
                if (row == r && col == c) key = k;
            out += std::string(key) + " ";
        }
        out += "\n";
    }
    return out;
}

// A stone row on top: the straight shot hits the stone in (0, 5), lands in
// (1, 4) and looks further for its colour. Cells off its path: (1, 3), (2, 4),
// the left and right edges; the stones down the right edge hold deep rows up.
TEST_F(ShooterTest, AnElfThatHitsNoColourTakesTheLastNeighboursThenTheLastOfTheLowerRows) {
    auto stones = [](std::initializer_list<CellKey> more, int down = 0) {
        std::vector<CellKey> cells;
        for (int c = 0; c < 11; ++c) cells.emplace_back(0, c, "F");
        // The right edge is column 10 in even rows and column 9 in odd rows, which makes an
        // unbroken chain hanging from the top row.
        for (int r = 1; r <= down; ++r) cells.emplace_back(r, r % 2 ? 9 : 10, "F");
        // Appended last so that the extra cells win over the stones: {0, 0, "B"} turns the stone
        // in that corner into a "B".
        cells.insert(cells.end(), more.begin(), more.end());
        return cells;
    };
    // In the first case both coloured cells touch (1, 4) and the later one, "D", wins. In the last
    // two the lowest row is 12, so a "B" in row 2 is 10 rows up and counts, while one in row 1 is
    // 11 rows up and gives an empty key. The "F" in (1, 0) is there to hold the "B" in row 2.
    const struct {
        const char* what;
        std::vector<CellKey> cells;
        int lowest;
        const char* key;
    } cases[] = {
        {"the last plain neighbour of the landing cell", stones({{1, 3, "B"}, {2, 4, "D"}}), 2, "D"},
        {"the last plain bubble of the lower rows", stones({{0, 0, "B"}, {0, 10, "E"}}), 0, "E"},
        {"one 10 rows above the lowest still counts", stones({{1, 0, "F"}, {2, 0, "B"}}, 12), 12, "B"},
        {"one 11 rows above the lowest is too high", stones({{1, 0, "B"}}, 12), 12, ""},
    };
    engine::Node* host = &RemoveController::Instance->node();
    eng().destroy(RemoveController::Instance.get());
    auto* resolver = host->addComponent<KeyResolver>();
    step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layOut(boardRows(c.cells, c.lowest));
        ASSERT_TRUE(runUntilReady(10.0));
        // The same resolver serves all cases, so old keys are dropped to make keys[0] belong to
        // this shot.
        resolver->keys.clear();
        front()->InitData({"JL", -1, -1, 1, 0}, true, false);
        ASSERT_TRUE(firesAt(aimPoint(90)));
        // Guards the geometry the table is built on: with another landing cell, the neighbours
        // would differ and the expected keys would mean nothing.
        EXPECT_EQ(shooter()->prediction().landing, (Cell{1, 4}));
        ASSERT_TRUE(eng().runUntil([&] { return !resolver->keys.empty(); }, 10.0, kFrame));
        EXPECT_EQ(resolver->keys[0], c.key);
        // Lets the shot settle completely, so that its resolution cannot run into the next case's
        // layout.
        ASSERT_TRUE(runUntilReady(10.0));
    }
}

}  // namespace
}  // namespace boardtest
