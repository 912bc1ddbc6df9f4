// Landed shots resolved in the game scene on the manual clock: the group pops
// outwards ring by ring under "-Remove", its score reaches the in-level
// display, the combo and miss counters follow the shots, and the bubbles
// beside the landing react by their kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/GameScene.h"
#include "board/GameSceneLeanpoolManager.h"
#include "board/RemoveController.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "level/GameUI.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

using Reaction = RemoveController::Reaction;

class ShotResolutionTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
        sounds();
    }

    // Puts a shot of `key` into `cell` and resolves it, as the landing does.
    BubbleObj* land(Cell cell, const char* key, const std::string& elfTarget = "") {
        BubbleObj* shot = place(cell, key);
        resolver().CheckRemove(shot, elfTarget);
        return shot;
    }
    BubbleObj* place(Cell cell, const char* key) {
        BubbleBoard& b = spawner().board();
        EXPECT_NE(b.Place({key, cell.row, cell.col, 0, 0}, b.kinds().find(key)), nullptr) << key;
        return spawner().SpawnerInitData(cell);
    }
    RemoveController& resolver() const { return *RemoveController::Instance.get(); }
    engine::Node& removing() const { return *spawner().RemoveParent.get(); }
    int score() const { return GameUI::action->iScore; }
    // Runs until every removal has played out.
    bool runUntilRemoved(double limit = 5.0) {
        return eng().runUntil([&] { return removing().childCount() == 0; }, limit, kFrame);
    }
    long played(const char* key) { return std::count(sounds().begin(), sounds().end(), key); }
};

TEST_F(ShotResolutionTest, GroupPopsOutwardsOneRingEveryFiftyMilliseconds) {
    layOut(". A A A B C D E B C D\n");
    std::vector<engine::Weak<engine::Node>> ring(4);
    for (int c = 1; c <= 3; ++c) ring[static_cast<std::size_t>(c)] = &spawner().BubbleArray({0, c})->node();
    ring[0] = &land({0, 0}, "A")->node();

    // All leave the grid at once and wait under "-Remove"; the fall check is asked for.
    for (int c = 0; c <= 3; ++c) {
        EXPECT_FALSE(spawner().board().has({0, c}));
        EXPECT_EQ(spawner().BubbleArray({0, c}), nullptr);
        ASSERT_TRUE(ring[static_cast<std::size_t>(c)]);
        EXPECT_EQ(ring[static_cast<std::size_t>(c)]->parent(), &removing());
    }
    EXPECT_TRUE(spawner().board().has({0, 4}));
    EXPECT_EQ(removing().childCount(), 4u);
    EXPECT_TRUE(resolver().isFallBubbleCheck);
    EXPECT_TRUE(spawner().isCheckMove);

    // A fine clock, so that the frames do not blur the waves.
    constexpr float fine = 1.0f / 240.0f;
    const double t0 = eng().time();
    std::vector<double> gone(4, -1);
    ASSERT_TRUE(eng().runUntil(
        [&] {
            for (std::size_t i = 0; i < 4; ++i)
                if (gone[i] < 0 && !ring[i]) gone[i] = eng().time() - t0;
            return removing().childCount() == 0;
        },
        2.0, fine));
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(gone[i] - gone[0], 0.05 * static_cast<double>(i), 0.01) << i;
    EXPECT_EQ(played("b_boom"), 4);
}

// The score of a group, with the combo it finds: members score 10 x m with the
// shot already counted, a group of 7 or more is paid once, n x 10 x m, with m
// read before.
struct ScoreCase {
    const char* what;
    const char* row;  // the shot lands in (0, 0)
    int comboBefore;
    int score;
};

TEST_F(ShotResolutionTest, GroupScoreReachesTheInLevelDisplay) {
    const ScoreCase cases[] = {
        {"three at combo 0", ". A A B C D E B C D E\n", 0, 30},
        {"five at combo 4 count this shot first", ". A A A A B C D E B C\n", 4, 5 * 20},
        {"seven at combo 4 are paid once with the old combo", ". A A A A A A B C D E\n", 4, 70},
        {"seven at combo 5", ". A A A A A A B C D E\n", 5, 140},
        {"two stay and score nothing", ". A B C D E B C D E B\n", 3, 0},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        layOut(c.row);
        spawner().board().Combo = c.comboBefore;
        const int before = score();
        land({0, 0}, "A");
        ASSERT_TRUE(runUntilRemoved());
        EXPECT_EQ(score() - before, c.score);
        const int combo = c.score > 0 ? c.comboBefore + 1 : 0;
        EXPECT_EQ(spawner().board().Combo, combo);
        EXPECT_EQ(GameUI::action->iCombo, combo);
    }
}

// Every removal a shot asks for scores by the combo multiplier when its own
// removal runs, after the shot has counted: shot into (0, 0) at combo 4 (5 once
// a group forms) or 5 (0 after a miss).
struct ComboCrossingCase {
    const char* what;
    const char* board;
    int comboBefore;
    bool replaceOccupant;  // the landing cell's "G" goes first, as the hand-off does
    bool fireShot;         // the shot carries fire: its own removal
    int score;
};

TEST_F(ShotResolutionTest, EveryRemovalOfAShotScoresWithTheComboTheShotMade) {
    const ComboCrossingCase cases[] = {
        {"group members", ". A A B C D E B C D E\n", 4, false, false, 3 * 20},
        {"the landing cell's occupant", "G A A B C D E B C D E\n", 4, true, false, 3 * 20 + 20},
        {"the occupant on a miss after combo 5", "G B C D E B C D E B C\n", 5, true, false, 10},
        {"a neighbour's reaction", ". A A B C D E B C D E\nCT . . . . . . . . .\n", 4, false, false, 3 * 20 + 20},
        {"the shot's own fire", ". A A B C D E B C D E\n", 4, false, true, 2 * 20 + 2 * 250},
    };
    for (const ComboCrossingCase& c : cases) {
        SCOPED_TRACE(c.what);
        layOut(c.board);
        spawner().board().Combo = c.comboBefore;
        const int before = score();
        if (c.replaceOccupant) {
            ASSERT_TRUE(spawner().RemoveBubble({0, 0}));
        }
        BubbleObj* shot = place({0, 0}, "A");
        shot->state().skillhuo = c.fireShot;
        resolver().CheckRemove(shot, "");
        ASSERT_TRUE(runUntilRemoved());
        EXPECT_EQ(score() - before, c.score);
    }
}

struct CounterStep {
    const char* what;
    Cell cell;
    const char* key;
    int combo;
    int noKill;
};

TEST_F(ShotResolutionTest, ComboAndMissCountersFollowASequenceOfShots) {
    layOut(
        "A A . B B . E E . GD .\n"
        ". . . . . . . . . .\n"
        ". . . . . . . . . M .\n");
    const CounterStep steps[] = {
        {"a group", {0, 2}, "A", 1, 0},
        {"a miss", {2, 0}, "C", 0, 1},
        {"another miss", {2, 4}, "C", 0, 2},
        {"a group ends the misses", {0, 5}, "B", 1, 0},
        {"a group beside a hang point leaves the combo", {0, 8}, "E", 1, 0},
        {"beside lightning: no group, yet no miss", {2, 8}, "C", 1, 0},
        {"a miss breaks the combo", {4, 4}, "D", 0, 1},
    };
    for (const CounterStep& s : steps) {
        SCOPED_TRACE(s.what);
        const int before = resolver().shootIndex;
        land(s.cell, s.key);
        EXPECT_EQ(spawner().board().Combo, s.combo);
        EXPECT_EQ(spawner().board().NoKill, s.noKill);
        EXPECT_EQ(GameUI::action->iCombo, s.combo);
        EXPECT_EQ(resolver().shootIndex, before + 1);
        ASSERT_TRUE(runUntilRemoved());
    }
    EXPECT_FALSE(spawner().board().has({0, 9}));  // the hang point went
    // The reaction spared the shot beside lightning; the lightning's row took it.
    EXPECT_FALSE(spawner().board().has({2, 8}));
    EXPECT_FALSE(spawner().board().has({2, 9}));
}

TEST(ShotReactions, DispatchTableByAttributesThenType) {
    struct Case {
        const char* what;
        int attributes, type;
        Reaction reaction;
    };
    const Case cases[] = {
        {"pass-through", BubbleAttr::PassThrough, 31, Reaction::Remove},
        {"spikes", BubbleAttr::Spike, BubbleType::SpikeBubble, Reaction::Spikes},
        {"hang point", BubbleAttr::HangPoint, BubbleType::HangPoint, Reaction::HangPoint},
        {"goes with the shot", BubbleAttr::RemovedWithShot, 16, Reaction::RemoveBoth},
        {"bucket filler", BubbleAttr::BucketFiller, 30, Reaction::Filler},
        {"dye", BubbleAttr::Dye, 33, Reaction::Dye},
        {"fire", BubbleAttr::Fire, 20, Reaction::Element},
        {"ice", BubbleAttr::Ice, 22, Reaction::Element},
        {"wood", BubbleAttr::Wood, 23, Reaction::Element},
        {"laser", BubbleAttr::Laser, 27, Reaction::Element},
        {"lightning", BubbleAttr::Lightning, 21, Reaction::Lightning},
        {"stone", BubbleAttr::Plain, BubbleType::Stone, Reaction::Stone},
        {"a stone with an element code is a stone", BubbleAttr::Fire, BubbleType::Stone, Reaction::Stone},
        {"a stone with a dye code is a stone", BubbleAttr::Dye, BubbleType::Stone, Reaction::Stone},
        {"pass-through before stone", BubbleAttr::PassThrough, BubbleType::Stone, Reaction::Remove},
        {"plain colour", BubbleAttr::Plain, 1, Reaction::None},
        {"random colour", BubbleAttr::RandomColour, 1, Reaction::None},
        {"mirror", BubbleAttr::Mirror, 32, Reaction::None},
        {"spider", BubbleAttr::Spider, 28, Reaction::None},
        {"bomb", BubbleAttr::Bomb, 24, Reaction::None},
        {"small elf", BubbleAttr::SmallElf, 1, Reaction::None},
        {"unknown code", 77, 99, Reaction::None},
    };
    for (const Case& c : cases) EXPECT_EQ(RemoveController::ReactionOf(c.attributes, c.type), c.reaction) << c.what;
}

// A plain "B" shot lands in (0, 0) beside the kind in (0, 1) (and a "G" in (1, 0)).
struct NeighbourCase {
    const char* what;
    const char* board;
    bool shotStays;
    bool neighbourStays;
    int noKill;
    const char* sound;  // nullptr: none asked for
};

TEST_F(ShotResolutionTest, NeighboursReactByKindAndUnbuiltKindsDoNothing) {
    const NeighbourCase cases[] = {
        {"pass-through goes, the shot stays: a miss", ". CT C D E\n", true, false, 1, nullptr},
        {"spikes take the shot", ". CI C D E\n", false, true, 1, "b_spikey"},
        {"a hang point goes: no miss", ". GD C D E\n", true, false, 0, nullptr},
        {"lightning goes, the shot stays", ". M C D E\n", true, false, 0, nullptr},
        {"fire takes both", ". L C D E\n", false, false, 0, nullptr},
        {"ice takes both", ". N C D E\n", false, false, 0, nullptr},
        {"the laser takes both", ". BBB C D E\n", false, false, 0, nullptr},
        {"this kind goes with the shot", ". Q C D E\n", false, false, 1, nullptr},
        {"a bucket filler goes with the shot: no miss", ". TC C D E\n", false, false, 0, nullptr},
        {"a dye takes the shot: no miss", ". RB C D E\n", false, true, 0, nullptr},
        {"a stone only sounds", ". F C D E\n", true, true, 1, "b_stone"},
        {"a spider waits for its turn", ". GR C D E\n", true, true, 1, nullptr},
        {"a mirror waits for a group", ". JX C D E\n", true, true, 1, nullptr},
        {"a bomb bubble on the board", ". BB C D E\n", true, true, 1, nullptr},
        {"an elf in a bubble", ". AJ C D E\n", true, true, 1, nullptr},
    };
    engine::LogRecorder log;
    for (const NeighbourCase& c : cases) {
        SCOPED_TRACE(c.what);
        layOut(c.board);
        sounds().clear();
        land({0, 0}, "B");
        EXPECT_EQ(spawner().board().has({0, 0}), c.shotStays);
        EXPECT_EQ(spawner().board().has({0, 1}), c.neighbourStays);
        EXPECT_EQ(spawner().board().NoKill, c.noKill);
        if (c.sound) {
            EXPECT_EQ(played(c.sound), 1);
        }
        ASSERT_TRUE(runUntilRemoved());
    }
    // The spikes take the replaceable bubbles around the landing too.
    layOut(". CI C D E\nG . . . . . . . . .\n");
    land({0, 0}, "B");
    EXPECT_FALSE(spawner().board().has({1, 0}));
    EXPECT_EQ(log.count(engine::LogKind::Warning), 0u);
    EXPECT_EQ(log.count(engine::LogKind::Error), 0u);
}

TEST_F(ShotResolutionTest, ElfShotTakesEveryBubbleOfItsTargetColourAndPaysTwice) {
    // Three "C" side by side: each target's removal leaves the grid container
    // at once, and none of the ones after it is passed by.
    layOut(
        "A C C C D E A B D E A\n"
        ". . . . . . . . . .\n"
        "B . . . . . . . . . C\n");
    const int before = score();
    engine::Weak<engine::Node> target(&spawner().BubbleArray({0, 2})->node());
    BubbleObj* elf = land({1, 4}, "JL", "C");
    for (Cell c : {Cell{0, 1}, Cell{0, 2}, Cell{0, 3}, Cell{2, 10}}) EXPECT_FALSE(spawner().board().has(c));
    EXPECT_FALSE(spawner().board().has({1, 4}));
    EXPECT_TRUE(spawner().board().has({0, 0}));
    EXPECT_EQ(played("skill_super_4"), 1);
    EXPECT_EQ(spawner().board().NoKill, 0);  // not a miss
    // 250 on the target and 250 on the elf, for each of the four.
    EXPECT_EQ(score() - before, 4 * 2 * 250);
    // The elf goes with its first request, after 0.05 s; its targets after 1 s.
    engine::Weak<engine::Node> elfNode(&elf->node());
    eng().runFor(0.5, kFrame);
    EXPECT_FALSE(elfNode);
    EXPECT_TRUE(target);
    ASSERT_TRUE(runUntilRemoved());
    EXPECT_EQ(score() - before, 4 * 2 * 250);  // nothing paid twice by the removals

    // Without a target the elf only takes itself, after 1 s.
    layOut("A C C C D E A B D E A\n");
    elf = land({1, 4}, "JL");
    elfNode = &elf->node();
    EXPECT_TRUE(spawner().board().has({0, 1}));
    eng().runFor(0.9, kFrame);
    EXPECT_TRUE(elfNode);
    ASSERT_TRUE(runUntilRemoved());
    EXPECT_FALSE(elfNode);
}

TEST_F(ShotResolutionTest, ElfShotMarksEachTargetAndEachMarkerGoesBackWithItsBubble) {
    layOut(
        "A C C C D E A B D E A\n"
        ". . . . . . . . . .\n"
        "B . . . . . . . . . C\n");
    const engine::ObjectPool& pool = *GameSceneLeanpoolManager::THIS->LeanPool_FxMofaElfSelect.get();
    struct Marked {
        engine::Weak<engine::Node> bubble;
        engine::Weak<engine::Node> marker;
    };
    std::vector<Marked> marked;
    std::vector<BubbleObj*> targets;
    for (Cell c : {Cell{0, 1}, Cell{0, 2}, Cell{0, 3}, Cell{2, 10}}) targets.push_back(spawner().BubbleArray(c));
    land({1, 4}, "JL", "C");
    for (BubbleObj* t : targets) {
        ASSERT_TRUE(t->fx_mofa_elf_selectObj);
        engine::Node* m = t->fx_mofa_elf_selectObj.get();
        EXPECT_TRUE(m->activeInHierarchy());
        EXPECT_FLOAT_EQ(m->position().x, t->node().position().x);
        marked.push_back({&t->node(), m});
    }
    EXPECT_EQ(pool.spawnedCount(), targets.size());  // one each, none on the elf or the others
    // Each marker is back in the pool by the time its bubble has gone.
    ASSERT_TRUE(eng().runUntil(
        [&] {
            for (const Marked& m : marked)
                if (!m.bubble) {
                    EXPECT_FALSE(m.marker->activeSelf());
                }
            return removing().childCount() == 0;
        },
        5.0, kFrame));
    EXPECT_EQ(pool.spawnedCount(), 0u);
}

// The elf's targets lie in the lowest 12 occupied rows: rows 2 and 1 with the
// lowest in 13; rows 1 and 0 with the lowest in 12.
TEST_F(ShotResolutionTest, ElfTargetsLieInTheLowestTwelveOccupiedRows) {
    const struct {
        int lowest;
        bool row1Goes;
        bool row2Goes;
    } cases[] = {{13, false, true}, {12, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lowest);
        std::string text;
        for (int r = 0; r <= c.lowest; ++r) {
            for (int col = 0; col < (r % 2 ? 10 : 11); ++col) {
                const bool target = (r == 1 || r == 2) && col == 0;
                const bool deepest = r == c.lowest && col == 9;
                text += target ? "C " : (deepest ? "F " : ". ");
            }
            text += "\n";
        }
        layOut(text);
        land({c.lowest - 1, 4}, "JL", "C");
        EXPECT_EQ(!spawner().board().has({1, 0}), c.row1Goes);
        EXPECT_EQ(!spawner().board().has({2, 0}), c.row2Goes);
        ASSERT_TRUE(runUntilRemoved());
    }
}

TEST_F(ShotResolutionTest, IceStackKeepsTwoAndTheThirdTakesAllThree) {
    layOut("A B C D E A B C D E A\n");
    const Cell cells[] = {{1, 0}, {1, 5}, {1, 9}};
    std::vector<engine::Weak<engine::Node>> stack;
    spawner().board().skillBingCount = 1;  // the shot took the ice element
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        BubbleObj* shot = place(cells[i], "B");
        shot->state().skillbing = true;
        stack.emplace_back(&shot->node());
        resolver().isFallBubbleCheck = false;
        const int turns = resolver().shootIndex;
        resolver().CheckRemove(shot, "");
        if (i < 2) {
            // It stays, the next shot is ice again, and no turn is counted.
            EXPECT_TRUE(spawner().board().has(cells[i]));
            EXPECT_EQ(spawner().board().skillBingCount, i + 2);
            ASSERT_TRUE(front());
            EXPECT_TRUE(front()->state().skillbing);
            EXPECT_EQ(resolver().shootIndex, turns);
        } else {
            for (Cell c : cells) EXPECT_FALSE(spawner().board().has(c));
            EXPECT_EQ(spawner().board().skillBingCount, 0);
            EXPECT_EQ(resolver().shootIndex, turns + 1);
        }
        EXPECT_TRUE(resolver().isFallBubbleCheck);
    }
    ASSERT_TRUE(runUntilRemoved());
    for (const auto& n : stack) EXPECT_FALSE(n);
}

// The next ice shot of a stack is a copy of the landed one with all four element flags.
TEST_F(ShotResolutionTest, TheStackedIceShotsCopyKeepsEveryElementFlag) {
    const struct {
        const char* what;
        bool wood, fire, lightning;
    } cases[] = {{"ice alone", false, false, false},
                 {"ice and wood", true, false, false},
                 {"ice and fire", false, true, false},
                 {"ice and lightning", false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layOut("A B C D E A B C D E A\n");
        spawner().board().skillBingCount = 1;
        BubbleObj* shot = place({1, 4}, "B");
        BubbleObjData& d = shot->state();
        d.skillbing = true;
        d.skillmu = c.wood;
        d.skillhuo = c.fire;
        d.skilldian = c.lightning;
        resolver().CheckRemove(shot, "");
        ASSERT_TRUE(front());
        ASSERT_NE(front(), shot);
        const BubbleObjData& copy = front()->state();
        EXPECT_EQ(front()->key(), "B");
        EXPECT_TRUE(copy.skillbing);
        EXPECT_EQ(copy.skillmu, c.wood);
        EXPECT_EQ(copy.skillhuo, c.fire);
        EXPECT_EQ(copy.skilldian, c.lightning);
        // Leave the stack for the next case.
        spawner().board().skillBingCount = 0;
        ASSERT_TRUE(runUntilRemoved());
    }
}

TEST_F(ShotResolutionTest, FiredShotThatCompletesAGroupPopsItAndPlayGoesOn) {
    // A top row all of the front bubble's colour: a shot straight up joins it.
    const std::string key = front()->key();
    std::string row;
    for (int c = 0; c < BoardGrid::cols; ++c) row += key + " ";
    layOut(row + "\n");
    const int before = score();
    engine::Weak<engine::Node> fired(&front()->node());
    tap(aimPoint(90));
    ASSERT_TRUE(eng().runUntil([&] { return removing().childCount() > 0; }, 5.0, kFrame));
    EXPECT_EQ(spawner().board().Combo, 1);
    EXPECT_EQ(spawner().board().bubbleCount(), 0);
    ASSERT_TRUE(runUntilRemoved());
    EXPECT_FALSE(fired);
    // A group of 12 (the row and the shot) is paid once: 12 x 10.
    EXPECT_EQ(score() - before, 120);
    ASSERT_TRUE(runUntilReady());
    EXPECT_TRUE(shooter()->enabled());
}

TEST_F(ShotResolutionTest, FarElementShotWaitsForTheCameraAndTheCameraAsksForTheFallCheck) {
    layOut("B C D E B C D E B C D\n");
    // Deep in the board, with the camera farther down still.
    engine::Node& cam = engine::Camera::main()->node();
    cam.setPosition({0, -40, cam.position().z});
    BubbleObj* shot = place({20, 4}, "A");
    shot->state().skillhuo = true;
    engine::Weak<engine::Node> gone(&shot->node());
    const float y = shot->node().position().y;
    resolver().isFallBubbleCheck = false;
    resolver().CheckRemove(shot, "");

    // More than 6 above the camera: the removal waits the camera's climb.
    const float climb = (y + 40.0f) / 10.0f;
    EXPECT_NEAR(resolver().skillRemoveTime, climb, 1e-4f);
    EXPECT_TRUE(camera().cameraTrip());
    EXPECT_FALSE(resolver().isFallBubbleCheck);
    EXPECT_EQ(spawner().board().NoKill, 0);  // an element shot is no miss
    eng().runFor(climb - 0.1, kFrame);
    EXPECT_TRUE(gone);
    ASSERT_TRUE(runUntilRemoved());
    // The camera comes back and then asks for the check.
    ASSERT_TRUE(eng().runUntil([&] { return resolver().isFallBubbleCheck; }, 10.0, kFrame));
    EXPECT_FALSE(camera().cameraTrip());

    // Within reach of the camera nothing waits.
    layOut("B C D E B C D E B C D\n");
    camera().MoveLevelUp();
    ASSERT_TRUE(eng().runUntil([&] { return camera().isMoveEnd; }, 10.0, kFrame));
    resolver().isFallBubbleCheck = false;
    shot = place({1, 4}, "A");
    shot->state().skillhuo = true;
    resolver().CheckRemove(shot, "");
    EXPECT_FLOAT_EQ(resolver().skillRemoveTime, 0.0f);
    EXPECT_TRUE(resolver().isFallBubbleCheck);
}

TEST_F(ShotResolutionTest, SceneChangeDuringTheRemovalWavesIsSafe) {
    layOut(". A A A A A A A A A A\n");
    land({0, 0}, "A");
    ASSERT_GT(removing().childCount(), 5u);
    step(3);  // the first rings have popped, the outer ones still wait
    ASSERT_GT(removing().childCount(), 0u);
    eng().loadScene(GameScene::kSceneName);
    step(2);
    eng().runFor(2.0, kFrame);
    ASSERT_TRUE(BubbleSpawner::Instance);
    EXPECT_EQ(spawner().RemoveParent->childCount(), 0u);
    ASSERT_TRUE(runUntilReady());
}

}  // namespace
}  // namespace boardtest
