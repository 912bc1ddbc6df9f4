// The board's own turns in the game scene on the manual clock: chains let go
// once no chain leads to a lock, spiders web plain bubbles every third
// resolved shot, and the locust boss restores its layout and sweeps away the
// player's bubbles every third shot of a boss level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/rules/BoardText.h"
#include "board/RemoveController.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/Graphic.h"
#include "engine/anim/SkeletonAnimation.h"
#include "level/PassLevel.h"
#include "tests/board/BossTestSupport.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

class TurnsTest : public GameSceneTest {
protected:
    void load(int level) {
        loadLevel(level);
        ASSERT_TRUE(runUntilReady());
        sounds();
    }
    RemoveController& resolver() const { return *RemoveController::Instance.get(); }
    BubbleObj* at(Cell c) const { return spawner().BubbleArray(c); }
    bool webbed(Cell c) const { return spawner().board().has(c) && spawner().board().at(c).infected; }
    int webs() const {
        int n = 0;
        for (int i = 0; i < BoardGrid::cellCount; ++i)
            if (spawner().board().kindIndexAt(i) >= 0 && spawner().board().atIndex(i).infected) ++n;
        return n;
    }

    // The front bubble becomes `key` and is fired at `degrees`; returns once
    // the shot has played out and the board is ready again.
    void shoot(const char* key, float degrees = 90.0f) {
        BubbleObj* b = front();
        ASSERT_NE(b, nullptr);
        spawner().board().SetKind(b->state(), spawner().kinds().find(key));
        b->ShowKind();
        tap(aimPoint(degrees));
        ASSERT_TRUE(eng().runUntil([&] { return !front() || front() != b; }, 5.0, kFrame));
        ASSERT_TRUE(runUntilReady(10.0));
    }
};

// ---------------------------------------------------------------- locks

TEST_F(TurnsTest, AChainStaysWhileChainsLeadToALockAndGoesSoonAfterTheLock) {
    load(101);
    // (0, 1) and (0, 2) are chained to the lock of (0, 0) through each other;
    // (0, 7) is chained to nothing.
    layOut("A/Suo B/L C/L . . . . D/L . E .\n");
    auto chained = [&](Cell c) { return spawner().board().at(c).chain; };
    auto resolveOnce = [&]() {
        // A shot landing on its own in the corner: nothing is taken.
        resolver().CheckRemove(at({0, 9}), "");
        return eng().time();
    };
    auto releasedAt = [&](Cell c, double t0) {
        EXPECT_TRUE(eng().runUntil([&] { return !chained(c); }, 1.0, 1.0f / 240.0f));
        return eng().time() - t0;
    };

    double t0 = resolveOnce();
    EXPECT_NEAR(releasedAt({0, 7}, t0), 0.1, 0.01);
    EXPECT_TRUE(spawner().board().has({0, 7})) << "a released chain leaves its bubble";
    EXPECT_FALSE(at({0, 7})->fx().fx_lian_obj);
    eng().runFor(0.5, kFrame);
    EXPECT_TRUE(chained({0, 1}));
    EXPECT_TRUE(chained({0, 2}));

    // The lock goes: its chains follow the next resolution, also when that
    // resolution's removals wait.
    at({0, 0})->RemoveBubble(false, 0, false, true);
    eng().runFor(1.2, kFrame);
    EXPECT_TRUE(chained({0, 1}));
    t0 = resolveOnce();
    EXPECT_NEAR(releasedAt({0, 1}, t0), 0.1, 0.01);
    EXPECT_FALSE(chained({0, 2}));

    layOut("A/Suo B/L C/L . . . . . . E .\n");
    at({0, 0})->RemoveBubble(false, 0, false, true);
    eng().runFor(1.2, kFrame);
    resolver().skillRemoveTime = 0.4f;
    t0 = eng().time();
    resolver().startRoutine(resolver().FindSuo());
    EXPECT_NEAR(releasedAt({0, 2}, t0), 0.5, 0.01);
}

// ---------------------------------------------------------------- the spider

// A spider over plain bubbles near the bottom of a deep board.
constexpr const char* kSpiderBoard =
    "A B A B A B A B A B A\n"
    " B A B A B A B A B A\n"
    "GR . . . . . . . . . .\n";

TEST_F(TurnsTest, SpidersWebOnEveryThirdResolvedShotOnly) {
    load(101);
    layOut(kSpiderBoard);
    // Each silk that arrives attaches its web with a sound.
    auto attached = [&] {
        const auto& played = sounds();
        return static_cast<int>(std::count(played.begin(), played.end(), "b_spider_web_attach"));
    };
    std::vector<int> websAfter;
    const char* colours[] = {"D", "E"};
    for (int shot = 1; shot <= 6; ++shot) {
        if (shot == 4) {
            // The first two ice bubbles of a stack go back to the queue
            // without a resolution; the third takes the stack along.
            const int resolved = resolver().shootIndex;
            for (int ice = 0; ice < 2; ++ice) {
                front()->state().skillbing = true;
                tap(aimPoint(60.0f));
                eng().runFor(1.5, kFrame);
                ASSERT_TRUE(runUntilReady(10.0));
            }
            EXPECT_EQ(resolver().shootIndex, resolved);
            tap(aimPoint(60.0f));
            eng().runFor(1.5, kFrame);
            ASSERT_TRUE(runUntilReady(10.0));
            EXPECT_EQ(resolver().shootIndex, resolved + 1);
        } else {
            shoot(colours[shot % 2], 120.0f);
        }
        eng().runFor(2.0, kFrame);  // the silk arrives
        websAfter.push_back(attached());
    }
    ASSERT_EQ(websAfter.size(), 6u);
    EXPECT_EQ(websAfter[0], 0);
    EXPECT_EQ(websAfter[1], 0);
    EXPECT_EQ(websAfter[2], 3) << "the third shot webs three";
    EXPECT_EQ(websAfter[3], 3) << "the ice stack is the fourth resolved shot";
    EXPECT_EQ(websAfter[4], 3);
    EXPECT_EQ(websAfter[5], 6) << "the sixth resolved shot webs three more";

    // One turn a resolution, however many camera moves end after it.
    resolver().Playzhizhu();
    camera().MoveEnd();
    eng().runFor(2.0, kFrame);
    EXPECT_EQ(attached(), 6);
}

TEST_F(TurnsTest, SpidersDrawTheirVictimsInOrder) {
    load(101);
    struct Case {
        const char* name;
        std::string board;
        std::vector<Cell> spiders, victims;  // in the board's order
        // For each spider, the victims it webs, in the order it throws (sorted where the draw may vary).
        std::vector<std::vector<int>> takes;
        bool ordered;
    };
    // Victims lie in different directions from their spider, so that each
    // silk shows whom it is for.
    const std::vector<Case> cases = {
        {"two spiders, four victims",
         boardOf(5, {{{0, 1}, "A"}, {{0, 9}, "B"}, {{2, 5}, "GR"}, {{2, 8}, "GR"}, {{4, 1}, "C"}, {{4, 9}, "D"}}),
         {{2, 5}, {2, 8}},
         {{0, 1}, {0, 9}, {4, 1}, {4, 9}},
         {{0, 1, 2}, {3}},
         false},
        {"one victim", boardOf(5, {{{0, 1}, "A"}, {{2, 5}, "GR"}}), {{2, 5}}, {{0, 1}}, {{0}}, true},
        {"two victims", boardOf(5, {{{0, 1}, "A"}, {{2, 5}, "GR"}, {{4, 9}, "B"}}), {{2, 5}}, {{0, 1}, {4, 9}},
         {{0, 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layOut(c.board);
        std::vector<engine::Vec3> spiderAt, victimAt;
        for (const Cell& s : c.spiders) spiderAt.push_back(at(s)->node().localPosition());
        for (const Cell& v : c.victims) victimAt.push_back(at(v)->node().localPosition());
        engine::Node& grid = *spawner().BallParent.get();
        const std::size_t firstNew = grid.childCount();
        resolver().shootIndex = 3;
        DataManager::Instance().bPlayzhizhuOne = true;
        resolver().Playzhizhu();
        EXPECT_FALSE(DataManager::Instance().bPlayzhizhuOne);
        // Each silk starts at its spider and heads for its victim.
        std::vector<engine::Weak<engine::Node>> silks;
        std::vector<engine::Vec3> starts;
        for (std::size_t i = firstNew; i < grid.childCount(); ++i) {
            silks.emplace_back(grid.child(i));
            starts.push_back(grid.child(i)->localPosition());
        }
        step(2);
        std::vector<std::vector<int>> takes(c.spiders.size());
        for (std::size_t i = 0; i < silks.size(); ++i) {
            ASSERT_TRUE(silks[i]);
            std::size_t spider = 0;
            while (spider < spiderAt.size() && engine::distance(spiderAt[spider], starts[i]) > 1e-4f) ++spider;
            ASSERT_LT(spider, spiderAt.size()) << "a silk started away from every spider";
            const engine::Vec3 d = silks[i]->localPosition() - starts[i];
            int best = -1;
            float bestCos = -2;
            for (std::size_t v = 0; v < victimAt.size(); ++v) {
                const engine::Vec3 to = victimAt[v] - starts[i];
                const float cos = (d.x * to.x + d.y * to.y) / (std::hypot(d.x, d.y) * std::hypot(to.x, to.y));
                if (cos > bestCos) bestCos = cos, best = static_cast<int>(v);
            }
            takes[spider].push_back(best);
        }
        if (!c.ordered)
            for (auto& t : takes) std::sort(t.begin(), t.end());
        EXPECT_EQ(takes, c.takes);
        for (const Cell& s : c.spiders)
            EXPECT_EQ(at(s)->fx().fx_zhizhu_obj->getComponent<engine::SkeletonAnimation>()->currentClipName(),
                      "attack") << "each spider attacks";
        eng().runFor(2.5, kFrame);
        for (const Cell& v : c.victims) EXPECT_TRUE(webbed(v)) << v.row << ", " << v.col;
    }
}

TEST_F(TurnsTest, AVictimGoneBeforeItsSilkArrivesGetsNoWeb) {
    load(101);
    layOut(boardOf(5, {{{0, 1}, "A"}, {{0, 9}, "B"}, {{4, 9}, "GR"}}));
    resolver().shootIndex = 3;
    DataManager::Instance().bPlayzhizhuOne = true;
    resolver().Playzhizhu();
    const engine::Weak<engine::Node> gone = &at({0, 1})->node();
    at({0, 1})->RemoveBubble(false, 0, false, true);
    eng().runFor(3.0, kFrame);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(webbed({0, 9}));
    EXPECT_EQ(webs(), 1);
}

TEST_F(TurnsTest, OnlyFreePlainBubblesNearTheBottomAreVictims) {
    load(101);
    // A deep column holds the board; row 0 lies above the lowest 11 rows.
    std::map<std::pair<int, int>, std::string> cells = {
        {{0, 1}, "A"},      {{12, 0}, "A/Men"}, {{12, 1}, "A/Suo"}, {{12, 2}, "A/L"}, {{12, 3}, "A"},
        {{12, 4}, "H"},     {{12, 5}, "A1"},    {{12, 6}, "JS"},    {{12, 7}, "JX"},  {{12, 8}, "A"},
        {{12, 9}, "AA"},    {{12, 10}, "GR"},
    };
    for (int r = 0; r < 12; ++r) cells[{r, 0}] = "F";
    layOut(boardOf(13, cells));
    at({12, 3})->AddTop();  // a web already
    resolver().shootIndex = 6;
    DataManager::Instance().bPlayzhizhuOne = true;
    resolver().Playzhizhu();
    eng().runFor(3.0, kFrame);
    std::set<std::pair<int, int>> got;
    for (int i = 0; i < BoardGrid::cellCount; ++i)
        if (spawner().board().kindIndexAt(i) >= 0 && spawner().board().atIndex(i).infected) {
            const Cell c = BoardGrid::CellOf(i);
            got.insert({c.row, c.col});
        }
    const std::set<std::pair<int, int>> expected = {{12, 3}, {12, 8}, {12, 9}};
    EXPECT_EQ(got, expected);

    // Without spiders the turn only takes the flag.
    layOut(boardOf(2, {{{0, 1}, "A"}, {{0, 3}, "B"}}));
    DataManager::Instance().bPlayzhizhuOne = true;
    resolver().Playzhizhu();
    EXPECT_FALSE(DataManager::Instance().bPlayzhizhuOne);
    eng().runFor(2.0, kFrame);
    EXPECT_EQ(webs(), 0);
}

TEST_F(TurnsTest, TheVictimWindowEndsElevenRowsUpAndWebbedBubblesAreNotTakenAgain) {
    load(101);
    // Six plain bubbles stand low enough to look like candidates; only three
    // are victims: (1, 2) is eleven rows above the lowest and (12, 3) is webbed.
    std::map<std::pair<int, int>, std::string> cells = {
        {{1, 2}, "A"}, {{2, 2}, "B"}, {{12, 3}, "C"}, {{12, 5}, "D"}, {{12, 8}, "E"}, {{12, 10}, "GR"}, {{11, 9}, "GR"},
    };
    for (int r = 0; r < 13; ++r) cells[{r, 0}] = "F";
    layOut(boardOf(13, cells));
    at({12, 3})->AddTop();
    engine::Node& grid = *spawner().BallParent.get();
    const std::size_t before = grid.childCount();
    resolver().shootIndex = 3;
    DataManager::Instance().bPlayzhizhuOne = true;
    resolver().Playzhizhu();
    // The first spider takes all three; a fourth victim would go to the second.
    EXPECT_EQ(grid.childCount() - before, 3u) << "one silk for each victim";
    eng().runFor(3.0, kFrame);
    EXPECT_FALSE(webbed({1, 2})) << "eleven rows up is out of reach";
    EXPECT_TRUE(webbed({2, 2})) << "ten rows up is in reach";
    EXPECT_TRUE(webbed({12, 5}));
    EXPECT_TRUE(webbed({12, 8}));
}

// ---------------------------------------------------------------- the locust boss

// The boss at (0, 5) with plain bubbles, obstacles and elements of its layout;
// shots straight up land under (1, 4) and below.
constexpr const char* kBossBoard =
    "A  B  F  G  . HBoss  .  O  L  A  B\n"
    " B  A  K  .  .  .  .  M  N  A\n";

class LocustTurnTest : public TurnsTest {
protected:
    void SetUp() override {
        TurnsTest::SetUp();
        load(80001);
        ASSERT_TRUE(LevelManager::Instance().bBossHuang);
        ui = recordDisplay(eng());
        step();
        boss(kBossBoard);
        LevelManager::Instance().iBubbleCount = 20;
        ASSERT_TRUE(runUntilReady());
    }
    // Lays out a boss board, which is also the boss's layout.
    void boss(const std::string& text) {
        layOut(text);
        LevelManager::Instance().LTbubbleBoss = BoardText::Parse(text).LTbubble;
        LevelManager::Instance().bBossHuang3Change = 0;
    }
    engine::Color background() const { return ui->GameBG->getComponent<engine::Graphic>()->color(); }
    std::string bossClip() const {
        engine::Node* figure = spawner().Bossobj.get();
        auto* s = figure ? figure->getComponent<engine::SkeletonAnimation>() : nullptr;
        return s ? s->currentClipName() : "";
    }
    RecordingUI* ui = nullptr;
};

TEST_F(LocustTurnTest, EveryThirdShotTheBossRestoresItsLayoutAndSweepsThePlayersBubbles) {
    const int hp = ui->iBossHp;
    // Two layout cells emptied by the player.
    at({0, 2})->RemoveBubble(false, 0, false, true);  // "F"
    at({0, 0})->RemoveBubble(false, 0, false, true);  // "A"
    eng().runFor(1.5, kFrame);
    ASSERT_FALSE(spawner().board().has({0, 2}));

    shoot("D", 100.0f);
    shoot("E", 100.0f);
    EXPECT_FALSE(resolver().bBoss3Change);
    std::vector<Cell> landed;
    for (int i = 0; i < BoardGrid::cellCount; ++i)
        if (spawner().board().kindIndexAt(i) >= 0 && !spawner().board().atIndex(i).BbossInit)
            landed.push_back(BoardGrid::CellOf(i));
    ASSERT_EQ(landed.size(), 2u);

    // The third shot: the turn holds the shooter from its resolution on.
    BubbleObj* third = front();
    spawner().board().SetKind(third->state(), spawner().kinds().find("D"));
    tap(aimPoint(100.0f));
    ASSERT_TRUE(eng().runUntil([&] { return resolver().bBoss3Change; }, 5.0, kFrame));
    ASSERT_TRUE(eng().runUntil([&] { return background().r < 0.5f; }, 1.0, kFrame));
    const double t0 = eng().time();
    EXPECT_NEAR(background().r, 100.0f / 255.0f, 1e-4f);
    EXPECT_EQ(bossClip(), "skill");
    // No shot while the boss acts.
    const int shotsLeft = LevelManager::Instance().iBubbleCount;
    if (front()) tap(aimPoint(100.0f));
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, shotsLeft);

    ASSERT_TRUE(eng().runUntil([&] { return background().r > 0.99f; }, 3.0, kFrame));
    EXPECT_NEAR(eng().time() - t0, 1.5, 0.05) << "the tint lasts 1.5 s";
    ASSERT_TRUE(eng().runUntil([&] { return !resolver().bBoss3Change; }, 3.0, kFrame));
    EXPECT_EQ(bossClip(), "idle") << "the figure goes back to idle";
    eng().runFor(1.0, kFrame);

    // Every bubble the player landed has gone; the layout is whole again.
    for (int i = 0; i < BoardGrid::cellCount; ++i)
        if (spawner().board().kindIndexAt(i) >= 0) {
            EXPECT_TRUE(spawner().board().atIndex(i).BbossInit) << BoardText::Dump(spawner().board());
        }
    for (const BUBBLEDATA& record : LevelManager::Instance().LTbubbleBoss)
        EXPECT_TRUE(spawner().board().has({record.row, record.col})) << record.row << ", " << record.col;
    const std::string refilledObstacle = spawner().board().at({0, 2}).mBubbleData.key;
    EXPECT_TRUE(std::count(BubbleKeys::BossObstacles.begin(), BubbleKeys::BossObstacles.end(), refilledObstacle))
        << refilledObstacle;
    const std::string refilledPlain = spawner().board().at({0, 0}).mBubbleData.key;
    EXPECT_TRUE(std::count(BubbleKeys::Plain.begin(), BubbleKeys::Plain.end(), refilledPlain)) << refilledPlain;
    EXPECT_EQ(spawner().board().at({0, 5}).mBubbleData.key, "HBoss");
    EXPECT_EQ(ui->iBossHp, hp) << "the boss's own sweep never hurts it";
    const auto& played = sounds();
    EXPECT_NE(std::find(played.begin(), played.end(), "sfx_snails_shield"), played.end());

    // Shooting goes on.
    ASSERT_TRUE(runUntilReady());
    shoot("E", 100.0f);
    EXPECT_FALSE(resolver().bBoss3Change);
}

TEST_F(LocustTurnTest, ARefilledLayoutCellMayTakeEveryMemberOfItsFamily) {
    // Rows of emptied layout cells, one family to a row; each turn draws
    // every cell again, under several seeds.
    std::map<std::pair<int, int>, std::string> layout = {{{0, 5}, "HBoss"}};
    for (int c = 0; c < 10; ++c) {
        layout[{1, c}] = "A";
        layout[{2, c}] = "F";
        layout[{3, c}] = "O";
    }
    std::map<int, std::set<std::string>> drawn;
    for (std::uint64_t seed : {1u, 7u, 42u}) {
        layOut(boardOf(1, {{{0, 5}, "HBoss"}}));
        LevelManager::Instance().LTbubbleBoss = BoardText::Parse(boardOf(4, layout)).LTbubble;
        eng().random().seed(seed);
        resolver().bBoss3Change = false;
        resolver().startRoutine(resolver().IEBossHuangChange3());
        ASSERT_TRUE(eng().runUntil([&] { return resolver().bBoss3Change; }, 1.0, kFrame));
        ASSERT_TRUE(eng().runUntil([&] { return !resolver().bBoss3Change; }, 5.0, kFrame));
        for (int r = 1; r <= 3; ++r)
            for (int c = 0; c < 10; ++c)
                if (spawner().board().has({r, c})) drawn[r].insert(spawner().board().at({r, c}).mBubbleData.key);
    }
    auto family = [](auto keys) { return std::set<std::string>(keys.begin(), keys.end()); };
    EXPECT_EQ(drawn[1], family(BubbleKeys::Plain));
    EXPECT_EQ(drawn[2], family(BubbleKeys::BossObstacles));
    EXPECT_EQ(drawn[3], family(BubbleKeys::BossElements));
}

TEST_F(LocustTurnTest, TheBossesOwnSweepNeverHurtsTheBoss) {
    // A bubble the player landed touches the boss; the sweep takes it away
    // without a hit on the boss.
    const int hp = ui->iBossHp;
    shoot("D", 90.0f);
    std::vector<Cell> landed;
    for (int i = 0; i < BoardGrid::cellCount; ++i)
        if (spawner().board().kindIndexAt(i) >= 0 && !spawner().board().atIndex(i).BbossInit)
            landed.push_back(BoardGrid::CellOf(i));
    ASSERT_EQ(landed.size(), 1u);
    bool besideBoss = false;
    for (const Cell& n : BoardGrid::GetAround(landed[0].row, landed[0].col)) besideBoss |= n.row == 0 && n.col == 5;
    ASSERT_TRUE(besideBoss) << landed[0].row << ", " << landed[0].col;
    ASSERT_EQ(ui->iBossHp, hp) << "a plain landing does not hit the boss";
    resolver().startRoutine(resolver().IEBossHuangChange3());
    ASSERT_TRUE(eng().runUntil([&] { return resolver().bBoss3Change; }, 1.0, kFrame));
    ASSERT_TRUE(eng().runUntil([&] { return !resolver().bBoss3Change; }, 5.0, kFrame));
    eng().runFor(1.0, kFrame);
    EXPECT_FALSE(spawner().board().has(landed[0])) << "the sweep took the landed bubble";
    EXPECT_EQ(ui->iBossHp, hp);
}

// The shot that wins the level: the boss does not act on it.
struct WinningShot {
    const char* name;
    std::map<std::pair<int, int>, std::string> cells;
    const char* key;
    Cell landing;  // where it is aimed, or (-1, -1) for straight up
    int hp;        // the boss's hit points before it
};

class WinningShotTest : public LocustTurnTest, public ::testing::WithParamInterface<WinningShot> {};

TEST_P(WinningShotTest, StartsNoTurn) {
    const WinningShot& c = GetParam();
    boss(boardOf(3, c.cells));
    LevelManager::Instance().bBossHuang3Change = 2;
    ui->iBossHp = c.hp;
    BubbleObj* b = front();
    spawner().board().SetKind(b->state(), spawner().kinds().find(c.key));
    b->ShowKind();
    engine::Vec2 touch = aimPoint(90.0f);
    if (c.landing.row >= 0) {
        bool found = false;
        // The steepest aim that lands there.
        for (float off = 0.0f; off <= 60.0f && !found; off += 0.25f)
            for (float degrees : {90.0f - off, 90.0f + off}) {
                touch = aimPoint(degrees);
                if ((found = predictFor(touch).landing == c.landing)) break;
            }
        ASSERT_TRUE(found) << "no aim lands in (" << c.landing.row << ", " << c.landing.col << ")";
    }
    const int shots = LevelManager::Instance().iBubbleCount;
    tap(touch);
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, shots - 1) << "the shot is fired";
    bool tinted = false;
    eng().runUntil(
        [&] {
            // The boss's own tint (the won level's combo glow dims it otherwise).
            tinted = tinted || std::abs(background().r - RemoveController::bossTint) < 1e-3f;
            return false;
        },
        3.0, kFrame);
    EXPECT_TRUE(PassLevel::bWin);
    EXPECT_LE(ui->iBossHp, 0);
    EXPECT_EQ(LevelManager::Instance().bBossHuang3Change, 3);
    EXPECT_FALSE(tinted);
    EXPECT_FALSE(resolver().bBoss3Change);
    EXPECT_NE(bossClip(), "skill");
}

INSTANTIATE_TEST_SUITE_P(
    BossLevel, WinningShotTest,
    ::testing::Values(
        // A sword flies through the boss: the hit lands before the shot resolves.
        WinningShot{"sword", {{{0, 5}, "HBoss"}, {{0, 0}, "A"}}, "JZ", {-1, -1}, 5},
        // A group of three beside the boss: the hits come as its removals play.
        WinningShot{"group", {{{0, 5}, "HBoss"}, {{0, 4}, "C"}, {{1, 4}, "C"}, {{0, 0}, "A"}}, "C", {1, 5}, 6}),
    [](const ::testing::TestParamInfo<WinningShot>& shot) { return std::string(shot.param.name); });

}  // namespace
}  // namespace boardtest
