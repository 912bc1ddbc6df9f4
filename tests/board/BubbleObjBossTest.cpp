// The boss of a boss level on the manual clock: what each kind of removal
// beside it costs, how its turn reshuffles its layout's kinds, and how its
// figure moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/RemoveController.h"
#include "core/LevelManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "level/PassLevel.h"
#include "tests/board/BossTestSupport.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// Runs a boss on a laid-out board with the manual clock, and reads the outcome from three places:
// the recording display for hit points and numbers, the board for what is left, and the figure's
// skeleton for its clip.
class BossTest : public GameSceneTest {
protected:
    // The level has to be ready before the display is swapped, because recordDisplay() takes the
    // node of the level's current GameUI and destroys that component. A failed ASSERT_TRUE leaves
    // just this helper, with ui still null.
    void load(int level) {
        loadLevel(level);
        ASSERT_TRUE(runUntilReady());
        ui = recordDisplay(eng());
        step();
        sounds();
    }
    BubbleObj* at(Cell c) const { return spawner().BubbleArray(c); }
    void remove(Cell c) {
        ASSERT_NE(at(c), nullptr) << c.row << ", " << c.col;
        at(c)->RemoveBubble(false, 0, false, true);
    }
    // Gives "" for a null figure or one without a skeleton too, so a test expecting "" has to
    // check the figure first.
    static std::string clipOf(engine::Node* figure) {
        auto* s = figure ? figure->getComponent<engine::SkeletonAnimation>() : nullptr;
        return s ? s->currentClipName() : "";
    }
    // Also false when no clip is playing, so a false result says something about a clip only next
    // to a clipOf() check.
    static bool looping(engine::Node* figure) {
        auto* s = figure ? figure->getComponent<engine::SkeletonAnimation>() : nullptr;
        return s && s->current() && s->current()->loop;
    }
    RecordingUI* ui = nullptr;
};

// ---------------------------------------------------------------- damage

TEST_F(BossTest, WhatEachRemovalCostsTheBoss) {
    load(80001);
    using Cells = std::map<std::pair<int, int>, std::string>;
    // In each row damage is the sum of shown: three ordinary removals give 2 + 2 + 2 = 6, while
    // one fire bubble touching three boss cells gives a single 5. The score check at the end of
    // the loop relies on this too.
    struct Case {
        const char* name;
        Cells cells;
        // Lists just the direct requests. Other bubbles may go as a consequence: the bomb row asks
        // for (2, 4) alone, yet its three neighbours must vanish as well, without adding to the 5.
        std::vector<Cell> removed;  // asked to go, in this order, without a skill
        int damage;
        std::vector<int> shown;  // the numbers shown at the boss cell, in order
    };
    // The boss stands at (2, 3); (2, 4) is beside it, with (2, 5), (1, 4)
    // and (3, 4) beside (2, 4) but not beside the boss.
    const std::vector<Case> cases = {
        {"three ordinary removals beside it",
         {{{2, 3}, "HBoss"}, {{2, 2}, "A"}, {{1, 3}, "B"}, {{3, 3}, "C"}},
         {{2, 2}, {1, 3}, {3, 3}},
         6, {2, 2, 2}},
        {"fire touching three boss cells",
         {{{2, 4}, "L"}, {{2, 3}, "HBoss"}, {{1, 3}, "HBoss"}, {{3, 3}, "HBoss"}},
         {{2, 4}}, 5, {5}},
        {"a bomb beside it",
         {{{2, 3}, "HBoss"}, {{2, 4}, "BB"}, {{2, 5}, "A"}, {{1, 4}, "B"}, {{3, 4}, "C"}},
         {{2, 4}}, 5, {5}},
        {"one wood bubble under three boss cells",
         {{{6, 4}, "O"}, {{5, 4}, "HBoss"}, {{4, 4}, "HBoss"}, {{3, 4}, "HBoss"}},
         {{6, 4}}, 5, {5}},
        {"a laser beside three boss cells",
         {{{2, 4}, "BBB"}, {{2, 3}, "HBoss"}, {{1, 3}, "HBoss"}, {{3, 3}, "HBoss"}},
         {{2, 4}}, 0, {}},
        {"an ice-hit bubble beside it is an ordinary removal",
         {{{2, 5}, "N"}, {{2, 4}, "A"}, {{2, 3}, "HBoss"}},
         {{2, 5}}, 2, {2}},
        {"a removal away from it", {{{2, 3}, "HBoss"}, {{2, 6}, "A"}, {{2, 8}, "B"}},
         {{2, 6}, {2, 8}},
         0, {}},
        {"a plain request on the boss cell itself", {{{2, 3}, "HBoss"}},
         {{2, 3}}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layOut(boardOf(8, c.cells));
        // The cases share one level and one display, so hit points and recorded numbers start
        // afresh here, while the score runs on and is compared as a difference. 100 is far above
        // the largest cost, 6, so no case should reach the win.
        ui->iBossHp = 100;
        ui->shown.clear();
        const int score = ui->iScore;
        for (const Cell& r : c.removed) remove(r);
        // Removals and their damage play out over time; everything below is read after they have
        // had 2.5 seconds to finish.
        eng().runFor(2.5, kFrame);
        EXPECT_EQ(100 - ui->iBossHp, c.damage);
        EXPECT_FALSE(PassLevel::bWin);
        // Every boss cell is still there, and every number shown stood at one.
        std::vector<int> shown;
        for (const RecordingUI::Shown& s : ui->shown) {
            shown.push_back(s.score);
            // The node is held weakly, so this also requires that the boss cell's node outlived
            // the wait.
            ASSERT_TRUE(s.at);
            BubbleObj* b = s.at->getComponent<BubbleObj>();
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->key(), "HBoss");
        }
        EXPECT_EQ(shown, c.shown);
        // A boss cell must remain even when it was itself the one asked to go, as in the last row.
        // Any other bubble laid must be gone, including those reached only through the bomb or the
        // ice.
        for (const auto& [cell, key] : c.cells)
            if (key == "HBoss") {
                EXPECT_TRUE(spawner().board().has({cell.first, cell.second}));
            } else {
                EXPECT_FALSE(spawner().board().has({cell.first, cell.second})) << key << " stayed";
            }
        // Removals add nothing to the score of a boss level; only the damage shows.
        int damageShown = 0;
        for (int n : c.shown) damageShown += n;
        EXPECT_EQ(ui->iScore - score, damageShown);
    }
}

TEST_F(BossTest, ASwordHitsTheBossOnceAFlight) {
    load(80001);
    // A column of boss cells over the shooter, nothing else.
    layOut(boardOf(6, {{{0, 5}, "HBoss"}, {{1, 4}, "HBoss"}, {{1, 5}, "HBoss"}, {{2, 5}, "HBoss"},
                       {{3, 4}, "HBoss"}, {{3, 5}, "HBoss"}}));
    // The shot goes straight up through the column of six boss cells. It must cost 5 once, 100 to
    // 95, with a single number shown, not 5 for each cell passed.
    ui->iBossHp = 100;
    BubbleObj* b = front();
    spawner().board().SetKind(b->state(), spawner().kinds().find("JZ"));
    b->ShowKind();
    tap(aimPoint(90.0f));
    eng().runFor(3.0, kFrame);
    EXPECT_EQ(ui->iBossHp, 95);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].score, 5);
    // Six is exactly the number of boss cells laid: none was removed, and the shot bubble did not
    // stay on the board.
    EXPECT_EQ(spawner().board().bubbleCount(), 6);
}

TEST_F(BossTest, ABossCellStaysUntilTheWinThenGoesInTheSweep) {
    load(80001);
    layOut(boardOf(4, {{{0, 5}, "HBoss"}, {{1, 4}, "HBoss"}, {{0, 4}, "L"}, {{0, 0}, "A"}}));
    // One fire bubble costs 5 however many boss cells it touches, here both, so 5 points are just
    // enough to fall to 0 and bring the win.
    ui->iBossHp = 5;
    remove({0, 4});
    ASSERT_TRUE(eng().runUntil([&] { return PassLevel::bWin; }, 2.0, kFrame));
    EXPECT_LE(ui->iBossHp, 0);
    // The wait above stops as soon as the win is flagged; the sweep that takes the boss cells
    // needs this further time.
    eng().runFor(2.0, kFrame);
    EXPECT_FALSE(spawner().board().has({0, 5}));
    EXPECT_FALSE(spawner().board().has({1, 4}));
    const auto& played = sounds();
    EXPECT_NE(std::find(played.begin(), played.end(), "sfx_snails_scared"), played.end());
}

// ---------------------------------------------------------------- the reshuffle

TEST_F(BossTest, TheTurnReshufflesEachKindWithinItsFamily) {
    load(80001);
    struct Case {
        const char* key;
        std::vector<std::string_view> family;  // empty: the key stays
        // Compared for equality with what 40 draws gave: true demands that the starting key turns
        // up at least once, false that it does not turn up at all.
        bool mayStay;
        // Whether element flags planted before the change must be gone after it, apart from the
        // one a new element kind brings.
        bool dropsElements;
    };
    const std::vector<std::string_view> plain(BubbleKeys::Plain.begin(), BubbleKeys::Plain.end());
    const std::vector<std::string_view> obstacles(BubbleKeys::BossObstacles.begin(), BubbleKeys::BossObstacles.end());
    const std::vector<std::string_view> elements(BubbleKeys::BossElements.begin(), BubbleKeys::BossElements.end());
    const std::vector<Case> cases = {
        {"A", plain, true, false},     {"D", plain, true, false},     {"F", obstacles, false, true},
        {"K", obstacles, false, true}, {"O", elements, false, true},  {"N", elements, false, true},
        {"HBoss", {}, true, false},    {"GR", {}, true, false},       {"Q", {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::set<std::string> seen;
        bool stayed = false;
        layOut(boardOf(1, {{{0, 3}, c.key}}));
        BubbleObj* b = at({0, 3});
        ASSERT_NE(b, nullptr);
        for (int n = 0; n < 40; ++n) {
            // The previous round may have left another kind, so each draw starts again from the
            // case's key.
            spawner().board().SetKind(b->state(), spawner().kinds().find(c.key));
            BubbleObjData& planted = b->state();
            // Planted after SetKind() and before the change, so that flags still set afterwards
            // show up in elementCount().
            planted.skillhuo = planted.skillmu = planted.skilldian = planted.skillbing = true;
            // Cleared so that a mark found after the call can only come from Boss3Change().
            b->state().isCheck = false;
            b->Boss3Change();
            const BubbleObjData& d = b->state();
            seen.insert(d.mBubbleData.key);
            stayed = stayed || d.mBubbleData.key == c.key;
            if (c.family.empty()) {
                EXPECT_EQ(d.mBubbleData.key, c.key);
                continue;
            }
            EXPECT_NE(std::find(c.family.begin(), c.family.end(), d.mBubbleData.key), c.family.end())
                << d.mBubbleData.key;
            // The state keeps key, kind and type side by side; a change that updated only some of
            // them would fail here.
            EXPECT_EQ(d.mType, spawner().kinds().kind(d.kind).type);
            if (c.dropsElements) {
                // Only the new kind's own element, if it has one.
                const bool element = spawner().kinds().kind(d.kind).isElement();
                // With four flags planted, an element kind must end with a count of 1 and any
                // other kind with 0.
                EXPECT_EQ(d.elementCount(), element ? 1 : 0) << d.mBubbleData.key;
            } else {
                // A plain colour changes without an effect or a change mark.
                EXPECT_FALSE(d.isCheck);
            }
        }
        EXPECT_EQ(stayed, c.mayStay);
        if (!c.family.empty()) {
            EXPECT_GT(seen.size(), 1u) << "the draw covers the family";
        }
    }
}

// ---------------------------------------------------------------- the figure

TEST_F(BossTest, TheFigureStandsInTheBossCellAndIdles) {
    load(80001);
    layOut(boardOf(3, {{{0, 5}, "HBoss"}, {{1, 4}, "A"}}));
    BubbleObj* boss = at({0, 5});
    engine::Node* figure = spawner().Bossobj.get();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->parent(), &boss->node());
    // The figure is a child of the boss cell's node, so this is its offset within the cell, not a
    // place on the board.
    EXPECT_NEAR(figure->localPosition().x, -0.071f, 1e-5f);
    EXPECT_NEAR(figure->localPosition().y, -0.491f, 1e-5f);
    EXPECT_TRUE(boss->b_BossHuangChong);
    EXPECT_NE(boss->node().findChild("snail_bglight"), nullptr);
    EXPECT_FALSE(at({1, 4})->b_BossHuangChong);
    EXPECT_EQ(clipOf(figure), "idle");
    EXPECT_TRUE(looping(figure));
    // Every clip the boss's code plays is in its skeleton, with a length.
    for (const char* clip : {"idle", "hit", "skill", "elf_shake"})
        EXPECT_GT(figure->getComponent<engine::SkeletonAnimation>()->animationDuration(clip), 0.0f) << clip;

    // A hit plays once and goes back to a looping "idle"; so does "skill".
    for (const char* clip : {"hit", "skill"}) {
        SCOPED_TRACE(clip);
        if (std::string(clip) == "hit") {
            // The third argument is true here, unlike in remove(), whose request on a boss cell
            // costs nothing.
            boss->RemoveBubble(false, 0, true, true);
        } else {
            boss->BossSkill3();
        }
        // Read before the clock moves: the clip must have started within the call itself.
        EXPECT_EQ(clipOf(figure), clip);
        EXPECT_FALSE(looping(figure));
        // Long enough for either clip to end, so the looping "idle" must have taken over again.
        eng().runFor(1.6, kFrame);
        EXPECT_EQ(clipOf(figure), "idle");
        EXPECT_TRUE(looping(figure));
    }
    // The turn's own cycle starts the figure afresh and returns to "idle" too.
    RemoveController::SwitchAniMax(figure, "skill", false);
    EXPECT_EQ(clipOf(figure), "skill");
    eng().runFor(1.6, kFrame);
    EXPECT_EQ(clipOf(figure), "idle");
    EXPECT_TRUE(looping(figure));
}

TEST_F(BossTest, OutsideABossLevelTheFigureShakesLikeABigElf) {
    load(101);
    layOut(boardOf(3, {{{0, 5}, "HBoss"}, {{0, 2}, "JA"}}));
    engine::Node* figure = spawner().Bossobj.get();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(clipOf(figure), "idle");
    // Here "idle" plays once and gives way to the shake, whereas in a boss level it loops.
    EXPECT_FALSE(looping(figure));
    eng().runFor(1.4, kFrame);
    EXPECT_EQ(clipOf(figure), "elf_shake");
    // Now 2.7 seconds in, a second look that tells continued shaking from a single shake.
    eng().runFor(1.3, kFrame);
    EXPECT_EQ(clipOf(figure), "elf_shake") << "and goes on shaking";
}

TEST_F(BossTest, ABigElfInABossLevelIsStill) {
    load(80001);
    layOut(boardOf(3, {{{0, 5}, "HBoss"}, {{0, 2}, "JA"}}));
    engine::Node* elf = at({0, 2})->fx_bigElfObj.get();
    // Needed for the last check to mean anything, as clipOf() returns "" for a null figure as
    // well.
    ASSERT_NE(elf, nullptr);
    eng().runFor(2.0, kFrame);
    EXPECT_EQ(clipOf(elf), "");
}

}  // namespace
}  // namespace boardtest
