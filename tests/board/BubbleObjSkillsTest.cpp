// Element skills in the game scene on the manual clock: which cells each
// skill, pair and combination takes, when each hit bubble's removal plays,
// the cause it carries and what it scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/MapMoveSpawner.h"
#include "board/RemoveController.h"
#include "core/LevelManager.h"
#include "core/UserManager.h"
#include "engine/anim/CameraShake.h"
#include "engine/render/Camera.h"
#include "level/GameUI.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// A board of `rows` full rows of "A", with some cells of other kinds.
std::string fullBoard(int rows, const std::map<std::pair<int, int>, std::string>& cells) {
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < BoardGrid::cols - (r % 2); ++c) {
            auto it = cells.find({r, c});
            text += (it == cells.end() ? std::string("A") : it->second) + " ";
        }
        text += "\n";
    }
    return text;
}

// One hit cell and when its removal plays, in seconds after the skill.
struct Hit {
    Cell cell;
    double at;
};

class SkillTest : public GameSceneTest {
protected:
    // A fine clock, so that the frames do not blur the timings.
    static constexpr float kFine = 1.0f / 240.0f;

    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
        sounds();
    }

    BubbleObj* at(Cell c) const { return spawner().BubbleArray(c); }
    int score() const { return GameUI::action->iSkillCountText; }
    engine::Node& removing() const { return *spawner().RemoveParent.get(); }

    // Turns the bubble of `cell` into a shot that took the given buckets.
    BubbleObj* charge(Cell cell, const std::vector<const char*>& keys) {
        BubbleObj* b = at(cell);
        for (const char* key : keys) EXPECT_TRUE(b->ChangeTo(key, false)) << key;
        return b;
    }

    // Removes the bubble of `centre` as a group or a hit does, and watches every
    // other bubble of the board: when its removal starts to play (it starts to
    // shrink, or goes) and when it is gone. Cells that stay are not in the map.
    struct Watch {
        std::map<std::pair<int, int>, double> start, gone;
        int scoreAtOnce = 0;
    };
    Watch trigger(Cell centre, double seconds) {
        std::map<std::pair<int, int>, engine::Weak<engine::Node>> nodes;
        for (int r = 0; r < BoardGrid::rows; ++r)
            for (int c = 0; c < BoardGrid::cols; ++c)
                if (BubbleObj* b = at({r, c}); b && !(r == centre.row && c == centre.col)) nodes[{r, c}] = &b->node();
        Watch w;
        const int before = score();
        at(centre)->RemoveBubble(false, 0, false, true);
        const double t0 = eng().time();
        eng().runFor(kFine, kFine);
        w.scoreAtOnce = score() - before;
        eng().runUntil(
            [&] {
                const double t = eng().time() - t0;
                for (auto& [cell, node] : nodes) {
                    if (!w.gone.count(cell) && !node) w.gone[cell] = t;
                    if (!w.start.count(cell) && (!node || node->localScale().x < 0.999f)) w.start[cell] = t;
                }
                return false;
            },
            seconds, kFine);
        return w;
    }

    void expectHits(const Watch& w, const std::vector<Hit>& hits, const char* what) {
        for (const Hit& h : hits) {
            auto it = w.start.find({h.cell.row, h.cell.col});
            ASSERT_NE(it, w.start.end()) << what << ": (" << h.cell.row << ", " << h.cell.col << ") stayed";
            EXPECT_NEAR(it->second, h.at, 0.02) << what << ": (" << h.cell.row << ", " << h.cell.col << ")";
        }
    }
};

// The single skills: every cell of the area, when it plays, and nothing more.
TEST_F(SkillTest, SingleSkillsTakeTheirAreaAtTheirTimes) {
    struct Case {
        const char* name;
        int rows;
        Cell centre;
        const char* key;
        bool flagged;  // a shot changed to the kind, rather than a board bubble of it
        std::vector<Hit> hits;
    };
    const std::vector<Hit> fireRings = {
        {{10, 4}, 0.5}, {{10, 6}, 0.5}, {{9, 4}, 0.5},  {{9, 5}, 0.5},  {{11, 4}, 0.5}, {{11, 5}, 0.5},
        {{8, 4}, 0.7},  {{8, 5}, 0.7},  {{8, 6}, 0.7},  {{9, 3}, 0.7},  {{9, 6}, 0.7},  {{10, 3}, 0.7},
        {{10, 7}, 0.7}, {{11, 3}, 0.7}, {{11, 6}, 0.7}, {{12, 4}, 0.7}, {{12, 5}, 0.7}, {{12, 6}, 0.7},
    };
    auto row = [](int r, int except) {
        std::vector<Hit> out;
        for (int c = 0; c < BoardGrid::cols - (r % 2); ++c)
            if (c != except) out.push_back({{r, c}, 0.5});
        return out;
    };
    const std::vector<Case> cases = {
        {"board fire", 14, {10, 5}, "L", false, fireRings},
        {"flagged fire", 14, {10, 5}, "L", true, fireRings},
        {"lightning, odd row", 6, {3, 4}, "M", false, row(3, 4)},
        {"lightning, even row", 6, {4, 4}, "M", false, row(4, 4)},
        {"wood", 8, {6, 4}, "O", false,
         {{{5, 3}, 0.2}, {{5, 4}, 0.2}, {{4, 4}, 0.4}, {{3, 3}, 0.6}, {{3, 4}, 0.6}, {{2, 4}, 0.8}, {{1, 3}, 1.0},
          {{1, 4}, 1.0}}},
        {"wood from row 1", 4, {1, 4}, "O", false, {{{0, 4}, 0.2}, {{0, 5}, 0.2}}},
        {"ice", 6, {2, 4}, "N", false,
         {{{2, 3}, 0.7}, {{2, 5}, 0.7}, {{1, 3}, 0.7}, {{1, 4}, 0.7}, {{3, 3}, 0.7}, {{3, 4}, 0.7}}},
        {"bomb", 6, {2, 4}, "BB", false,
         {{{2, 3}, 0.5}, {{2, 5}, 0.5}, {{1, 3}, 0.5}, {{1, 4}, 0.5}, {{3, 3}, 0.5}, {{3, 4}, 0.5}}},
        {"laser", 6, {2, 4}, "BBB", false,
         {{{2, 3}, 0.2}, {{2, 5}, 0.2}, {{1, 3}, 0.2}, {{1, 4}, 0.2}, {{3, 3}, 0.2}, {{3, 4}, 0.2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layOut(fullBoard(c.rows, {{{c.centre.row, c.centre.col}, c.flagged ? "A" : c.key}}));
        if (c.flagged) charge(c.centre, {c.key});
        const Watch w = trigger(c.centre, 2.0);
        expectHits(w, c.hits, c.name);
        // Only the area went (wood's fall check may drop what hung from it).
        std::size_t taken = 0;
        for (const auto& [cell, t] : w.start)
            if (t < 1.5) ++taken;
        EXPECT_EQ(taken, c.hits.size());
        eng().runFor(3.0, kFrame);
        EXPECT_EQ(removing().childCount(), 0u);
    }
}

TEST_F(SkillTest, SkillsMarkTheirCauseAndScore) {
    struct Case {
        const char* key;
        bool BubbleObjData::*cause;
        int total;  // at combo 0, the skill's own bubble included
    };
    const Case cases[] = {
        {"L", &BubbleObjData::isRemoveByHuo, 18 * 250 + 250},
        {"M", &BubbleObjData::isRemoveByShangdian, 10 * 250 + 250},
        {"N", &BubbleObjData::isRemoveByBing, 6 * 250 + 250},
        {"O", &BubbleObjData::isRemoveByMuQiu, 3 * 250 + 250},
        {"BB", &BubbleObjData::isRemoveByzhadan, 6 * 250},  // the bomb itself goes with its effect
        {"BBB", &BubbleObjData::isRemoveBybbb, 6 * 10},     // a laser hit is an ordinary one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        layOut(fullBoard(6, {{{2, 4}, c.key}}));
        spawner().board().Combo = 0;
        // A cell of every area but lightning's, which is the row.
        engine::Weak<BubbleObj> hit = at(std::string(c.key) == "M" ? Cell{2, 3} : Cell{1, 4});
        const int before = score();
        at({2, 4})->RemoveBubble(false, 0, false, true);
        step(2);
        ASSERT_TRUE(hit);
        EXPECT_TRUE(hit->state().*c.cause);
        eng().runFor(3.0, kFrame);
        EXPECT_EQ(score() - before, c.total);
    }
}

TEST_F(SkillTest, IceSparesTheGroupBeingRemoved) {
    layOut(fullBoard(6, {{{2, 4}, "N"}}));
    spawner().board().at({2, 3}).isReadyRemove = true;
    const Watch w = trigger({2, 4}, 1.0);
    EXPECT_FALSE(w.start.count({2, 3}));
    expectHits(w, {{{2, 5}, 0.7}, {{1, 3}, 0.7}}, "ice");
}

TEST_F(SkillTest, BombPaysItsRingAtOnceByTheCombo) {
    for (auto [combo, m] : {std::pair{4, 1}, {5, 2}, {10, 3}}) {
        SCOPED_TRACE(combo);
        layOut(fullBoard(6, {{{2, 4}, "BB"}}));
        spawner().board().Combo = combo;
        const int before = score();
        const Watch w = trigger({2, 4}, 2.0);
        EXPECT_EQ(w.scoreAtOnce, 6 * 250 * m);
        // The neighbours' own removals add nothing more.
        EXPECT_EQ(score() - before, 6 * 250 * m);
        EXPECT_EQ(removing().childCount(), 0u);
    }
}

TEST_F(SkillTest, LightningHitsScoreByTheCombo) {
    for (auto [combo, m] : {std::pair{4, 1}, {5, 2}, {10, 3}}) {
        SCOPED_TRACE(combo);
        layOut(fullBoard(6, {{{2, 4}, "M"}}));
        spawner().board().Combo = combo;
        const int before = score();
        trigger({2, 4}, 2.0);
        // Ten other bubbles of the row and the lightning bubble itself.
        EXPECT_EQ(score() - before, 11 * 250 * m);
    }
}

TEST_F(SkillTest, LaserShakesTheCameraOnce) {
    layOut(fullBoard(6, {{{2, 4}, "BBB"}}));
    at({2, 4})->RemoveBubble(false, 0, false, true);
    step(2);
    auto* shake = engine::Camera::main()->node().getComponent<engine::CameraShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->isShaking());
    EXPECT_NEAR(shake->distance(), 0.1f, 1e-6f);
    EXPECT_EQ(std::count(sounds().begin(), sounds().end(), "sfx_laser"), 1);
    EXPECT_NEAR(camera().delayTime, 1.16f, 1e-5f);
    eng().runFor(3.0, kFrame);
    EXPECT_FALSE(shake->isShaking());
}

TEST_F(SkillTest, ElementBubbleOfAGroupPlaysItsSkillInsteadOfPopping) {
    layOut(fullBoard(6, {{{2, 4}, "L"}}));
    at({2, 4})->RemoveBubble(false, 0, false, true);
    step(2);
    bool fire = false, pop = false;
    engine::Node& fx = *spawner().FXParent.get();
    for (std::size_t i = 0; i < fx.childCount(); ++i) {
        fire = fire || fx.child(i)->name() == "fx_fire_remove";
        pop = pop || fx.child(i)->name() == "fx_pop";
    }
    EXPECT_TRUE(fire);
    EXPECT_FALSE(pop);
    EXPECT_NEAR(camera().delayTime, 1.52f, 1e-5f);
}

TEST_F(SkillTest, HitElementBubbleSetsOffItsOwnSkill) {
    // Fire takes the lightning bubble beside it at 0.5 s; its row goes 0.5 s later.
    layOut(fullBoard(14, {{{10, 5}, "L"}, {{10, 4}, "M"}}));
    const Watch w = trigger({10, 5}, 2.0);
    expectHits(w, {{{10, 4}, 0.5}, {{10, 0}, 1.0}, {{10, 1}, 1.0}, {{10, 10}, 1.0}}, "chain");
}

// Pairs come through the buckets; the second step follows the first's effect.
TEST_F(SkillTest, PairsPlayTwoStepsOnTheirOwnTimes) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        std::vector<Hit> hits;  // first-step cells, then a cell only the second step reaches
        float delayTime;
        Cell spared;  // a cell the second step would take, when there is none: stays
    };
    const Cell none{-1, -1};
    const std::vector<Case> cases = {
        {"fire + wood", {"L", "O"}, {{{5, 3}, 0.5}, {{4, 4}, 0.7}, {{3, 3}, 1.52 + 0.6}, {{2, 4}, 1.52 + 0.8}}, 2.72f,
         none},
        {"fire + lightning", {"L", "M"}, {{{6, 3}, 0.5}, {{6, 2}, 0.7}, {{6, 0}, 1.52 + 0.5}}, 2.253f, none},
        {"fire + ice", {"L", "N"}, {{{6, 3}, 0.5}, {{6, 2}, 0.7}}, 1.52f, {6, 0}},
        {"wood + ice", {"O", "N"}, {{{5, 3}, 0.7}, {{4, 4}, 1.44 + 0.4}}, 2.64f, none},
        {"wood + lightning", {"O", "M"}, {{{6, 0}, 0.5}, {{4, 4}, 0.733 + 0.4}}, 1.933f, none},
        {"lightning + ice", {"M", "N"}, {{{5, 3}, 0.7}, {{6, 0}, 1.44 + 0.5}}, 2.173f, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layOut(fullBoard(10, {}));
        charge({6, 4}, c.keys);
        const int tasks = UserManager::Instance().GetTaskCount("Gang2Skill");
        camera().delayTime = 0;
        const Watch w = trigger({6, 4}, 3.0);
        EXPECT_NEAR(camera().delayTime, c.delayTime, 1e-4f);
        EXPECT_EQ(UserManager::Instance().GetTaskCount("Gang2Skill"), tasks + 1);
        expectHits(w, c.hits, c.name);
        if (c.spared.row >= 0) {
            EXPECT_FALSE(w.start.count({c.spared.row, c.spared.col}));
        }
        eng().runFor(3.0, kFrame);
        EXPECT_EQ(removing().childCount(), 0u);
    }
}

TEST_F(SkillTest, SecondStepIsLostWhenItsBubbleGoesFirst) {
    layOut(fullBoard(10, {}));
    charge({6, 4}, {"L", "O"});
    engine::Weak<BubbleObj> pair = at({6, 4});
    pair->RemoveBubble(false, 0, false, true);
    eng().runFor(1.0, kFrame);
    ASSERT_TRUE(pair);
    eng().destroy(&pair->node());
    eng().runFor(2.0, kFrame);
    EXPECT_TRUE(spawner().board().has({3, 3}));  // wood's cells stay
    EXPECT_TRUE(spawner().board().has({2, 4}));
}

TEST_F(SkillTest, ThreeElementsClearThreeRowsAboveAndFourFromTheirOwn) {
    layOut(fullBoard(12, {}));
    charge({5, 4}, {"L", "M", "N"});
    const Watch w = trigger({5, 4}, 2.5);
    for (int r = 0; r < 12; ++r) {
        const bool cleared = r >= 2 && r <= 8;
        for (int c = 0; c < BoardGrid::cols - (r % 2); ++c) {
            if (r == 5 && c == 4) continue;
            EXPECT_EQ(w.start.count({r, c}) > 0 && w.start.at({r, c}) > 1.7, cleared) << r << ", " << c;
        }
    }
    // Each row over its own width: the last column of the even rows too.
    EXPECT_TRUE(w.start.count({6, 10}));
    EXPECT_TRUE(w.start.count({8, 10}));
    EXPECT_NEAR(camera().delayTime, 2.1f, 1e-5f);
    EXPECT_EQ(std::count(sounds().begin(), sounds().end(), "skill_super_1"), 1);
}

TEST_F(SkillTest, TheThreeElementBubbleStaysForItsRemovalEffectAndEndsWithTheSecond) {
    layOut(fullBoard(12, {}));
    const engine::Weak<engine::Node> bubble = &charge({5, 4}, {"L", "M", "N"})->node();
    at({5, 4})->RemoveBubble(false, 0, false, true);
    const double t0 = eng().time();
    double gone = -1, second = -1;
    eng().runUntil(
        [&] {
            const double t = eng().time() - t0;
            if (gone < 0 && !bubble) gone = t;
            if (second < 0 && spawner().FXParent->find("fx_3skill_remove2")) second = t;
            return gone >= 0 && second >= 0;
        },
        3.0, kFrame);
    EXPECT_GT(gone, 1.7) << "not with its backdrop";
    EXPECT_GT(second, 1.7);
    EXPECT_NEAR(gone, second, 0.05);
}

TEST_F(SkillTest, FourElementsAloneClearOnlyThemselves) {
    layOut("A\n");
    charge({0, 0}, {"L", "M", "N", "O"});
    const int tasks = UserManager::Instance().GetTaskCount1("Skill4");
    at({0, 0})->RemoveBubble(false, 0, false, true);
    EXPECT_TRUE(eng().runUntil([&] { return removing().childCount() == 0; }, 1.0, kFrame));
    EXPECT_EQ(UserManager::Instance().GetTaskCount1("Skill4"), tasks + 1);
}

TEST_F(SkillTest, FourElementsSendAWaveUpFromTheLowestRow) {
    layOut(fullBoard(16, {}));
    charge({14, 4}, {"L", "M", "N", "O"});
    const Watch w = trigger({14, 4}, 4.0);
    // Rows 15 up to 3 (eleven above the combination) go, each 0.05 s after the one below.
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(w.gone.count({r, 0})) << r;
    ASSERT_TRUE(w.gone.count({15, 0}));
    // The lowest row is the wave's first step, not a step before it: half a
    // second's delay, one 0.05 s step, then the 2.4 s of its own removal.
    EXPECT_NEAR(w.gone.at({15, 0}), 0.5 + 0.05 + 2.4, 0.02);
    for (int r = 3; r < 15; ++r) {
        ASSERT_TRUE(w.gone.count({r, 0})) << r;
        EXPECT_NEAR(w.gone.at({r, 0}) - w.gone.at({15, 0}), 0.05 * (15 - r), 0.01) << r;
    }
    EXPECT_NEAR(camera().delayTime, 2.5f, 1e-5f);
}

TEST_F(SkillTest, BossTakesOneHitASkill) {
    struct Case {
        const char* name;
        const char* key;
        std::map<std::pair<int, int>, std::string> cells;
        Cell centre;
    };
    const Case cases[] = {
        {"fire", "L", {{{2, 4}, "L"}, {{2, 3}, "HBoss"}, {{1, 3}, "HBoss"}, {{3, 3}, "HBoss"}}, {2, 4}},
        {"wood", "O", {{{6, 4}, "O"}, {{5, 4}, "HBoss"}, {{4, 4}, "HBoss"}, {{3, 4}, "HBoss"}}, {6, 4}},
        {"lightning", "M", {{{2, 4}, "M"}, {{2, 0}, "HBoss"}, {{2, 5}, "HBoss"}, {{2, 9}, "HBoss"}}, {2, 4}},
        {"bomb", "BB", {{{2, 4}, "BB"}, {{2, 3}, "HBoss"}, {{1, 3}, "HBoss"}, {{3, 3}, "HBoss"}}, {2, 4}},
        {"laser", "BBB", {{{2, 4}, "BBB"}, {{2, 3}, "HBoss"}, {{1, 3}, "HBoss"}, {{3, 3}, "HBoss"}}, {2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layOut(fullBoard(8, c.cells));
        spawner().bossSkillHits = 0;
        const int before = score();
        const int hpBefore = GameUI::action->iBossHp;
        trigger(c.centre, 1.5);
        EXPECT_EQ(spawner().bossSkillHits, std::string(c.key) == "BBB" ? 0 : 1);
        for (const auto& [cell, key] : c.cells)
            if (key == "HBoss") {
                EXPECT_TRUE(spawner().board().has({cell.first, cell.second}));
            }
        // The boss cell hit is not paid; the two other boss cells are, and stay.
        // The boss's damage shows as a number of its own, which counts here.
        if (std::string(c.key) == "BB") {
            EXPECT_EQ(score() - before, 5 * 250 + (hpBefore - GameUI::action->iBossHp));
        }
    }
}

}  // namespace
}  // namespace boardtest
