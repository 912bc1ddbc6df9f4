// The bottom buckets in the game scene on the manual clock: what a catch
// scores and charges, what a tap on a bucket does (injected releases over the
// buckets' colliders), and a level that grants two buckets played through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/MapMoveSpawner.h"
#include "board/RemoveController.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "level/BuyGangUI.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/MuTong.h"
#include "level/PassLevel.h"
#include "presentation/panels/UI.h"
#include "engine/anim/ParticleEffect.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// Replaces the tutorial calls with counters and does not pass them on, so a test sees how often a
// bucket called its guide without any tutorial step running.
class CountingGuide : public GameGuide {
public:
    void SkillOk() override { ++skillOk; }
    void useSkill() override { ++used; }
    void OpenSkillUI() override { ++opened; }
    int skillOk = 0, used = 0, opened = 0;
};

class ScoreUI : public GameUI {
public:
    // Keeps just the scores shown for a bucket, in call order, and then hands every call on so
    // that the real display still does its work.
    void ShowScore(int score, engine::Node* obj, bool isMuTong, bool bShow, float dtime, bool bPos) override {
        if (isMuTong) shown.push_back(score);
        GameUI::ShowScore(score, obj, isMuTong, bShow, dtime, bPos);
    }
    std::vector<int> shown;
};

class BucketTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
        // A counting tutorial and display in place of the level's own.
        GameGuide* old = GameGuide::Instance.get();
        // The new guide goes on the same node and takes over the four bucket references before the
        // old one is destroyed. Without them `buckets()` and `fire()` would have nothing to
        // return.
        engine::Node* level = &old->node();
        guide = level->addComponent<CountingGuide>();
        guide->MT1 = old->MT1;
        guide->MT2 = old->MT2;
        guide->MT4 = old->MT4;
        guide->MT5 = old->MT5;
        eng().destroy(old);
        eng().destroy(GameUI::action.get());
        ui = level->addComponent<ScoreUI>();
        step();
        for (MuTong* b : buckets()) ASSERT_NE(b, nullptr);
        sounds();
    }
    // Both flags live outside the scene, one static and one in the level singleton, so they would
    // carry over into the next test if they were left set.
    void TearDown() override {
        PassLevel::bWin = false;
        LevelManager::Instance().bBossHuang = false;
        GameSceneTest::TearDown();
    }
    std::vector<MuTong*> buckets() const {
        return {guide->MT1.get(), guide->MT2.get(), guide->MT4.get(), guide->MT5.get()};
    }
    MuTong& fire() const { return *guide->MT2.get(); }  // bucket 2
    // The height of the mask is the fill: 0 when empty and `kFillTop` when full.
    static float fill(const MuTong& b) { return b.mask->localPosition().y; }
    static int sparkles(const MuTong& b) {
        int n = 0;
        for (std::size_t i = 0; i < b.node().childCount(); ++i) n += b.node().child(i)->name() == "MuTong_Rudai_fz";
        return n;
    }
    // Sets the charge only. The mask and the full light stay as they were until the next catch or
    // until the test removes them.
    void grant(MuTong& b) {
        b.isSkill = true;
        b.mtScore = 0;
    }
    void tapBucket(const MuTong& b) { tap(screenOf(b.node().position() + engine::Vec3{0, -0.4f, 0})); }
    // Marks the front bubble as fired (or not), as its shooter does.
    static void flying(bool on) {
        // Sets the flag without firing a shot, so the bubble stays in place. Being static, it can
        // be called from the case table's lambdas, which capture nothing.
        BubbleSpawner::Instance->ready_1->node().getComponent<ReadyBubble>()->move = on;
    }
    // The front bubble back to a plain colour without element flags.
    void plainFront() {
        BubbleObjData& d = front()->state();
        // Rebuilding the state from three kept members puts every other field back to its default,
        // which clears the flags an earlier case left behind. `ChangeTo` then sets the colour.
        d = BubbleObjData{d.mBubbleData, d.kind, d.mType};
        front()->ChangeTo("A", false);
    }
    // The analytics booster events sent so far ("SeletSkill:" + id).
    std::vector<std::string> boosterEvents() {
        std::vector<std::string> out;
        // The argument count is tested before the third argument is read, and `rfind` from
        // position 0 matches only at the start of the text. The bridge's record keeps growing, so
        // callers compare sizes before and after.
        for (const auto& c : eng().bridge().calls())
            if (c.target == "Analytics" && c.args.size() >= 3 && c.args[2].rfind("SeletSkill:", 0) == 0)
                out.push_back(c.args[2]);
        return out;
    }
    long played(const char* key) { return std::count(sounds().begin(), sounds().end(), key); }

    CountingGuide* guide = nullptr;
    ScoreUI* ui = nullptr;
};

TEST_F(BucketTest, CatchesChargeTheBucketByTheCombo) {
    // The cases sit on both sides of each step: combo 4 still needs 8 catches and 5 needs 4; combo
    // 9 needs 4 and 10 needs 3. Combo 25 shows that the number does not drop further.
    const struct {
        int combo;
        int catchesToFill;
    } cases[] = {{0, 8}, {4, 8}, {5, 4}, {9, 4}, {10, 3}, {25, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo);
        MuTong& b = fire();
        // The light of the previous case has to go first, because `grant` leaves it and the check
        // for no light before the last catch would fail.
        if (engine::Node* light = b.jinenglightprefabe.get()) eng().destroy(light);
        b.jinenglightprefabe = nullptr;
        grant(b);
        guide->skillOk = 0;
        spawner().board().Combo = c.combo;
        // Stops one catch short, so the last one alone must fill the bucket, light it and call the
        // guide once.
        for (int i = 1; i < c.catchesToFill; ++i) b.AddScore();
        EXPECT_FALSE(b.Full());
        EXPECT_FALSE(b.jinenglightprefabe);
        b.AddScore();
        EXPECT_TRUE(b.Full());
        EXPECT_FLOAT_EQ(fill(b), MuTong::kFillTop);
        EXPECT_TRUE(b.jinenglightprefabe);
        EXPECT_EQ(guide->skillOk, 1);
        step();
    }
    // At combo 0 the seventh catch leaves the fill at 700 / 800 of its height.
    MuTong& b = fire();
    grant(b);
    spawner().board().Combo = 0;
    for (int i = 0; i < 7; ++i) b.AddScore();
    // 700 / 800 is 0.875, and 0.875 of a top of 0.66 gives 0.5775.
    EXPECT_NEAR(fill(b), 0.5775f, 1e-5f);
    // Each catch scored 100 at combo 0, shown at the bucket, with its sound.
    EXPECT_EQ(ui->shown.back(), 100);
    EXPECT_GE(played("b_enter_buchet"), 1);
}

TEST_F(BucketTest, AfterTheWinEachBucketScoresItsRisingBonusAndTheFillStays) {
    MuTong& a = fire();
    MuTong& other = *guide->MT5.get();
    grant(a);
    grant(other);
    a.AddScore();
    const float before = fill(a);
    PassLevel::bWin = true;
    // Drops the ordinary 100 shown before the win, leaving only the bonuses in the list.
    ui->shown.clear();
    a.AddScore();
    a.AddScore();
    a.AddScore();
    // The other bucket starts at 1000 again, so the bonus rises per bucket and not over all of
    // them.
    other.AddScore();
    EXPECT_EQ(ui->shown, (std::vector<int>{1000, 2000, 3000, 1000}));
    // The bonuses 1000, 2000 and 3000 are added to the earlier 100. At 6100 the charge is far past
    // 800, yet neither the fill nor the light may react after the win.
    EXPECT_EQ(a.mtScore, 100 + 6000);
    EXPECT_FLOAT_EQ(fill(a), before);
    EXPECT_FALSE(a.jinenglightprefabe);
}

TEST_F(BucketTest, OnABossLevelACatchChargesButShowsAndAddsNoScore) {
    LevelManager::Instance().bBossHuang = true;
    MuTong& b = fire();
    grant(b);
    const int score = ui->iSkillCountText;
    b.AddScore();
    b.AddScore();
    EXPECT_EQ(b.mtScore, 200);
    // Two catches of 100 are a quarter of the 800 needed, so the mask stands at a quarter of its
    // top.
    EXPECT_FLOAT_EQ(fill(b), 200.0f / 800.0f * MuTong::kFillTop);
    EXPECT_EQ(ui->iSkillCountText, score);
    EXPECT_TRUE(ui->shown.empty());
}

TEST_F(BucketTest, ASparkleAtMostEveryFifthOfASecondAndTheSplashWhereTheBubbleLanded) {
    MuTong& b = fire();
    b.AddScore();
    b.AddScore();
    b.AddScore();
    // Three catches without a frame between them give one sparkle. A catch 0.15 s later is still
    // too early; at 0.25 s the next one appears.
    EXPECT_EQ(sparkles(b), 1);
    eng().runFor(0.15, kFrame);
    b.AddScore();
    EXPECT_EQ(sparkles(b), 1);
    eng().runFor(0.1, kFrame);
    b.AddScore();
    EXPECT_EQ(sparkles(b), 2);
    eng().runFor(2.1, kFrame);
    EXPECT_EQ(sparkles(b), 0);  // each goes after 2 s

    const int calls = b.iAddScoreCalls;
    b.RuDai(-0.9f, -5.5f, -8.0f);
    // The splash hangs beside the bucket under its parent, so `sparkles()` does not count it.
    // `RuDai` also makes the catch itself, which is why the call counter goes up by one.
    engine::Node* splash = b.node().parent()->findChild("MuTong_rudai");
    ASSERT_NE(splash, nullptr);
    EXPECT_FLOAT_EQ(splash->position().x, -0.9f);
    EXPECT_EQ(b.iAddScoreCalls, calls + 1);
    eng().runFor(1.25, kFrame);
    EXPECT_EQ(b.node().parent()->findChild("MuTong_rudai"), nullptr);
}

TEST_F(BucketTest, AnInstantFillLightsOnceAndTellsNoTutorial) {
    MuTong& b = fire();
    grant(b);
    b.AddSkill();
    EXPECT_TRUE(b.Full());
    EXPECT_EQ(b.mtState, 5);
    engine::Node* light = b.jinenglightprefabe.get();
    ASSERT_NE(light, nullptr);
    // Filling or catching again on a full bucket must keep the same light. The children are
    // counted as well, since a second light would not show in the pointer.
    b.AddSkill();
    b.AddScore();
    EXPECT_EQ(b.jinenglightprefabe.get(), light);
    int lights = 0;
    for (std::size_t i = 0; i < b.maskObj->childCount(); ++i) lights += b.maskObj->child(i)->name() == "MuTong_jinenglight";
    EXPECT_EQ(lights, 1);
    // A bucket filled by catches calls the guide once; one filled by `AddSkill` does not, and
    // neither does the catch after it.
    EXPECT_EQ(guide->skillOk, 0);
}

TEST_F(BucketTest, TheGrantIsTheLevelsAndOnlyGrantedGaugesShow) {
    // Level 101 grants no bucket: every gauge is hidden.
    for (MuTong* b : buckets()) {
        EXPECT_FALSE(b->isSkill);
        EXPECT_FALSE(b->maskObj->activeSelf());
    }
}

TEST_F(BucketTest, TapsOnAFullBucket) {
    const struct {
        const char* front;  // key of the front bubble; "" a plain one
        bool used;
    } cases[] = {{"", true}, {"M", true}, {"L", false}, {"BB", false}, {"JZ", false}};
    // Plain and "M" front bubbles are turned into "L" and empty the bucket. With "L", "BB" or "JZ"
    // in front the tap is refused and the bucket stays full.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.front);
        MuTong& b = fire();
        grant(b);
        b.AddSkill();
        MuTong& neighbour = *guide->MT1.get();
        grant(neighbour);
        neighbour.AddSkill();
        // The case before may have left another key in front, so each one starts again from a
        // plain bubble.
        plainFront();
        if (*c.front) front()->ChangeTo(c.front, false);
        sounds().clear();
        guide->used = 0;
        const std::size_t events = boosterEvents().size();
        tapBucket(b);
        EXPECT_EQ(boosterEvents().size(), events + (c.used ? 1 : 0));
        if (c.used) {
            EXPECT_EQ(boosterEvents().back(), "SeletSkill:12");
        }
        EXPECT_EQ(b.Full(), !c.used);
        EXPECT_TRUE(neighbour.Full());  // only the touched bucket's handler acts
        EXPECT_EQ(guide->used, c.used ? 1 : 0);
        EXPECT_EQ(played("skill_use"), c.used ? 1 : 0);
        if (c.used) {
            EXPECT_EQ(front()->key(), "L");
            EXPECT_FALSE(b.jinenglightprefabe);
            // The mask sinks over time after the use, so its height is read only after a wait.
            eng().runFor(1.1, kFrame);
            EXPECT_FLOAT_EQ(fill(b), 0.0f);
        }
        ASSERT_TRUE(runUntilReady());
    }
    // A full bucket leaves a front bubble in flight alone.
    MuTong& b = fire();
    plainFront();
    b.AddSkill();
    flying(true);
    tapBucket(b);
    // Reset before the checks, so that a failing one does not leave the bubble marked as flying.
    flying(false);
    EXPECT_TRUE(b.Full());
    EXPECT_EQ(front()->key(), "A");
}

// A level that grants buckets 1 and 2. Bubbles fall into bucket 2 until it is
// full (two a round, from a pair that loses its hold over it); a tap on it then
// turns the front bubble into fire and empties it, while bucket 1 keeps its charge.
class GrantedBucketsTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        LevelManager& level = LevelManager::Instance();
        // Has to be set before the clock runs on to ready; by then the buckets have read their
        // grant and a later change would be missed.
        level.G1 = level.G2 = 1;  // read by the buckets 0.1 s after they start
        ASSERT_TRUE(runUntilReady());
    }
};

TEST_F(GrantedBucketsTest, FallsFillBucketTwoAndATapTurnsTheFrontBubbleIntoFire) {
    GameGuide* guide = GameGuide::Instance.get();
    MuTong& one = *guide->MT1.get();
    MuTong& two = *guide->MT2.get();
    ASSERT_TRUE(one.isSkill);
    ASSERT_TRUE(two.isSkill);
    EXPECT_FALSE(guide->MT4->isSkill);
    EXPECT_TRUE(two.maskObj->activeSelf());
    EXPECT_FALSE(guide->MT4->maskObj->activeSelf());
    // A granted bucket's gauge bobs between its place and 0.8, 2 s each way.
    float low = 10, high = -10;
    // A full bob takes 4 s. At 60 frames a second these 300 frames last 5 s, so both ends of the
    // path are passed wherever it starts.
    for (int i = 0; i < 5 * 60; ++i) {
        step();
        const float y = two.maskObj->localPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_NEAR(high, MuTong::kBobTop, 0.02f);
    EXPECT_LT(low, MuTong::kBobTop - 0.2f);
    // Gives bucket 1 a charge of its own, which the falls into bucket 2 and the later tap must
    // leave at 300.
    one.AddScore();
    one.AddScore();
    one.AddScore();
    ASSERT_EQ(one.mtScore, 300);

    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        EXPECT_FALSE(two.Full());
        // (1, 3) hangs from (0, 4) alone and (2, 4) from (1, 3), so removing (0, 4) drops exactly
        // these two. The other top row bubbles stay.
        layOut(
            ".  .  E  .  B  E  .  .  E  .  .\n"
            " .  .  .  B  .  .  .  .  .  .\n"
            ".  .  .  .  B  .  .  .  .  .  .\n");
        spawner().BubbleArray({0, 4})->RemoveBubble(false, 0, false, true);
        // The removal is made directly and not by a shot, so the test itself asks for the check
        // that finds bubbles without a hold.
        RemoveController::Instance->isFallBubbleCheck = true;
        // Waits for the fall to begin first. Otherwise the next wait could find both holders empty
        // before anything had dropped and end too early.
        ASSERT_TRUE(eng().runUntil(
            [&] { return spawner().FallParent->childCount() > 0; }, 5.0, kFrame));
        ASSERT_TRUE(eng().runUntil(
            [&] { return spawner().FallParent->childCount() == 0 && spawner().RemoveParent->childCount() == 0; }, 5.0,
            kFrame));
        // Two catches of 100 a round give 200, 400, 600 and then 800, which fills the bucket in
        // the fourth round and not before.
        EXPECT_EQ(two.mtScore, 200 * (round + 1));
        ASSERT_TRUE(runUntilReady());
    }
    EXPECT_TRUE(two.Full());
    EXPECT_TRUE(two.jinenglightprefabe);
    EXPECT_EQ(one.mtScore, 300);

    tap(screenOf(two.node().position() + engine::Vec3{0, -0.4f, 0}));
    EXPECT_EQ(front()->key(), "L");
    EXPECT_TRUE(front()->state().skillhuo);
    // The scene's fire effect stands over the front bubble: a copy of its template, not a bare node.
    EXPECT_EQ(two.juneng, "Prefabs/Game/MuTong_juneng2");
    engine::Node* effect = front()->node().parent()->findChild("MuTong_juneng2");
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->getComponent<engine::ParticleEffect>(), nullptr);
    EXPECT_NEAR(effect->position().x, front()->node().position().x, 1e-4f);
    EXPECT_EQ(two.mtScore, 0);
    EXPECT_FALSE(two.jinenglightprefabe);
    EXPECT_EQ(one.mtScore, 300);
    EXPECT_FALSE(one.Full());
}

TEST_F(BucketTest, TapsOnABucketThatIsNotFull) {
    struct Case {
        const char* state;
        bool stores;  // the bucket and its index are kept for the purchase
        bool opens;   // the purchase opens
        // Plain function pointers, so the lambdas cannot capture and reach the scene through its
        // singletons. Each `undo` must take back exactly what its `make` did, because all cases
        // share one scene.
        void (*make)(BucketTest&);
        void (*undo)(BucketTest&);
    };
    const Case cases[] = {
        {"in play", true, true, [](BucketTest&) {}, [](BucketTest&) {}},
        {"after the win", true, false, [](BucketTest&) { PassLevel::bWin = true; },
         [](BucketTest&) { PassLevel::bWin = false; }},
        {"an older window open", false, false, [](BucketTest&) { BuyGangUI::action = engine::Engine::get().createNode("BuyGangUI")->addComponent<BuyGangUI>(); },
         [](BucketTest&) { engine::Engine::get().destroy(&BuyGangUI::action->node()); }},
        {"removals running", false, false,
         [](BucketTest&) { engine::Engine::get().createNode("busy", BubbleSpawner::Instance->RemoveParent.get()); },
         [](BucketTest&) {
             engine::Node* holder = BubbleSpawner::Instance->RemoveParent.get();
             engine::Engine::get().destroy(holder->child(0));
         }},
        {"the camera scrolling", false, false, [](BucketTest&) { MapMoveSpawner::Instance->isMoveEnd = false; },
         [](BucketTest&) { MapMoveSpawner::Instance->isMoveEnd = true; }},
        {"the queue moving", false, false, [](BucketTest&) { BubbleSpawner::Instance->isReadyMove = true; },
         [](BucketTest&) { BubbleSpawner::Instance->isReadyMove = false; }},
        {"not started", false, false, [](BucketTest&) { PassLevel::action->bGameStart = false; },
         [](BucketTest&) { PassLevel::action->bGameStart = true; }},
        {"the front bubble in flight", false, false, [](BucketTest&) { flying(true); },
         [](BucketTest&) { flying(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        MuTong& b = fire();
        grant(b);
        // Charged before the state is made, so the catch counts as an ordinary 100 even in the
        // case after the win. The later check shows that the tap did not touch it.
        b.AddScore();
        spawner().buyskillGang = nullptr;
        ui->iGangType = 0;
        guide->opened = 0;
        c.make(*this);
        // A frame passes so that the scene has run once in the new state before the tap comes.
        step();
        tapBucket(b);
        // After the win the bucket and its index are still kept although no purchase opens, so
        // storing and opening are checked apart.
        EXPECT_EQ(spawner().buyskillGang.get() == &b.node(), c.stores);
        EXPECT_EQ(ui->iGangType, c.stores ? 2 : 0);
        EXPECT_EQ(UI::Instance().GetTopPanelType() == UIPanelType::BuyGangUI, c.opens);
        EXPECT_EQ(guide->opened, c.opens ? 1 : 0);
        EXPECT_EQ(b.mtScore, 100);
        c.undo(*this);
        step();
        // Only a case that opened the purchase has a panel to close. The wait after it gives the
        // closing time to finish before the next case reads the top panel.
        if (UI::Instance().GetPanelCount() > 0) UI::Instance().ClosePanel(false);
        eng().runFor(0.3, kFrame);
    }
    // A bucket without a booster does nothing, full or not.
    MuTong& plain = *guide->MT4.get();
    plain.isSkill = false;
    spawner().buyskillGang = nullptr;
    tapBucket(plain);
    // 900 is past the 800 that fills a bucket, so this tap covers the full case. Without a grant
    // the charge stays, nothing is stored and no panel opens.
    plain.mtScore = 900;
    tapBucket(plain);
    EXPECT_FALSE(spawner().buyskillGang);
    EXPECT_EQ(plain.mtScore, 900);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
}

}  // namespace
}  // namespace boardtest
