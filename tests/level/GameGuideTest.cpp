// The level tutorial on the game scene: every guided level walked through its
// steps by the events that move it (shots, swaps, buckets charged by their
// catches, bucket boosters used, booster buttons pressed, taps, the big panel
// closed), with the state after each; then the two guide panels and the two
// older guide windows.
//
// The plays run on the test level's file under the guided level's id, with
// every bucket granted a booster: the fixture data a guided level must carry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "board/BubbleSpawner.h"
#include "core/DataManager.h"
#include "core/Util.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameGuide.h"
#include "level/GuideMaxUI.h"
#include "level/GuideMaxUIPanel.h"
#include "level/GuideMinUI.h"
#include "level/GuideMinUIPanel.h"
#include "level/MuTong.h"
#include "level/SkillView.h"
#include "presentation/windows/UIManager.h"
#include "tests/level/LevelPlayFixture.h"

namespace leveltest {
namespace {

// Drives the level tutorial by events and compares its state after each one. `walks()` is a table
// of levels, each with the state wanted at the start and a list of moves, and a move pairs an
// event with the state wanted after it. `play` loads the fixture level under a guided level's id,
// `act` performs an event and lets the panels settle, and `expectState` compares the guide with
// the table. A move builds on what the one before it left, so the order within a walk matters. The
// remaining tests use the same helpers for panel texts, the event mode and the older windows.
constexpr int kFixtureLevel = 101;

// The number that goes with an event matters to Charge and Use, where it is the bucket's index;
// `act` ignores it for the others.
enum class Event {
    Shot,          // the player shoots (the shooter fires only while the guide allows it)
    Swap,          // a tap on the swap control
    Charge,        // bucket `n` fills up by its catches
    Use,           // the booster of bucket `n` is used
    BoosterPress,  // an in-level booster button is pressed (with or without stock)
    TapUncharged,  // a bucket that is not full is tapped
    CloseBig,      // the big panel's Close
    BackKey,
    TapAnywhere,
};

// A state is compared in full, so an empty string demands that no hint is shown or that no bucket
// is full. Hints are listed as arrow, finger, then buckets in the order 1, 2, 4, 5, for example
// "f1 f2 f4".
struct Want {
    int step;
    bool canShoot;
    UIPanelType top;
    // The hints shown: "arrow(x,y,angle)", "finger", "f" + bucket index.
    std::string hints;
    // The full buckets, by index.
    std::string charged;
};

// `want` holds after the event and the settling time that follows it, not at the moment of the
// event.
struct Move {
    Event event;
    int n;
    Want want;
};

// The name goes into the failure trace and tells apart walks of the same level, such as the two of
// level 21 that differ in how the big panel is closed.
struct Walk {
    const char* name;
    int level;
    Want atStart;
    std::vector<Move> moves;
};

constexpr UIPanelType kNone = UIPanelType::NONE;
constexpr UIPanelType kBig = UIPanelType::GuideMaxPanel;
constexpr UIPanelType kSmall = UIPanelType::GuideMinPanel;

class GameGuideTest : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        withTutorial = true;
        // The text arrives as a view, so a string of its own is stored for reading after the call.
        captured_ = engine::Log::subscribe([this](engine::LogKind, std::string_view text) {
            if (text.find("panelandbtn") != std::string_view::npos) records.emplace_back(text);
        });
    }
    void TearDown() override {
        // The handler holds `this`; left subscribed, it would write into a destroyed fixture at
        // the next matching log line.
        engine::Log::unsubscribe(captured_);
        // The flag lives in a singleton and would otherwise carry over into the next test.
        DataManager::Instance().bopenMaxGuide = false;
        LevelPlayTest::TearDown();
    }

    // Plays the fixture level as `level` up to the first shot, every bucket with a booster.
    void play(int level) {
        // A fatal assertion returns from its own function and no further; this wrapper makes
        // `play` stop as well when loading failed.
        ASSERT_NO_FATAL_FAILURE(playLevel(kFixtureLevel, level));
        ASSERT_TRUE(GameGuide::Instance);
        for (MuTong* bucket : buckets()) bucket->isSkill = true;
        settle();
    }
    void settle() { run(0.6); }  // panels slide in and out, the click gate opens again
    GameGuide& guide() { return *GameGuide::Instance.get(); }
    // There is no index 3: the buckets are 1, 2, 4 and 5, the same indices the hint and charge
    // strings use.
    std::vector<MuTong*> buckets() {
        GameGuide& g = guide();
        return {g.MT1.get(), g.MT2.get(), g.MT4.get(), g.MT5.get()};
    }
    MuTong& bucket(int index) {
        MuTong* b = guide().BucketOfIndex(index);
        EXPECT_NE(b, nullptr) << index;
        return *b;
    }

    // Calls what the game itself would call for the event and leaves the guide's fields alone,
    // then waits, so that the state read next is at rest.
    void act(Event event, int n) {
        switch (event) {
            case Event::Shot:
                // `shootBubble` is called directly, so the gate is tested here in place of the
                // shooter. On level 3 a shot before the swap therefore does nothing and the step
                // stays 1.
                if (guide().isCanShoot) guide().shootBubble();
                break;
            case Event::Swap: spawner().ChangeBubble(); break;
            case Event::Charge:
                // Adds catches until the bucket is full. The limit of 100 ends the loop for a
                // bucket that does not fill, which then shows as an index missing from
                // `charged()`.
                for (int i = 0; i < 100 && !bucket(n).Full(); ++i) bucket(n).AddScore();
                break;
            case Event::Use: bucket(n).UseSkill(); break;
            case Event::BoosterPress: {
                SkillView* button = eng().find("Canvas")->getComponentInChildren<SkillView>();
                ASSERT_NE(button, nullptr);
                button->SkillClick();
                break;
            }
            case Event::TapUncharged: guide().OpenSkillUI(); break;
            case Event::CloseBig:
                ASSERT_TRUE(GuideMaxUIPanel::panel);
                GuideMaxUIPanel::panel->OnClose();
                break;
            case Event::BackKey:
                // Held across one step, so that a frame sees the key down before it is released.
                input().keyDown(engine::Key::Escape);
                step();
                input().keyUp(engine::Key::Escape);
                break;
            case Event::TapAnywhere:
                input().pointerDown({540, 900});
                step();
                input().pointerUp({540, 900});
                break;
        }
        settle();
    }

    // Writes the active hints as one string in a fixed order, so that a single comparison catches
    // a missing hint as well as an extra one. A hint that exists but is switched off counts as
    // absent.
    std::string hints() {
        std::string out;
        const auto add = [&out](const std::string& s) { out += (out.empty() ? "" : " ") + s; };
        if (engine::Node* arrow = guide().jiantou.get(); arrow && arrow->activeSelf()) {
            char text[64];
            const engine::Vec3 at = arrow->localPosition();
            // Rounding to two decimals hides float noise, and %g drops trailing zeros: -1.8900001
            // prints as -1.89 and 2.00 as 2.
            std::snprintf(text, sizeof text, "arrow(%g,%g,%g)", std::round(at.x * 100) / 100,
                          std::round(at.y * 100) / 100, arrow->localRotation());
            add(text);
        }
        if (engine::Node* finger = guide().shouzhi.get(); finger && finger->activeSelf()) add("finger");
        // Each bucket has a finger of its own, apart from the guide's: "finger" is the guide's,
        // "f2" is bucket 2's.
        for (int index : {1, 2, 4, 5})
            if (engine::Node* finger = bucket(index).shouzhi.get(); finger && finger->activeSelf())
                add("f" + std::to_string(index));
        return out;
    }
    std::string charged() {
        std::string out;
        for (int index : {1, 2, 4, 5})
            if (bucket(index).Full()) out += (out.empty() ? "" : " ") + std::to_string(index);
        return out;
    }
    // Uses EXPECT throughout, so one wrong move reports every part that differs; the caller's
    // trace names the walk and the move.
    void expectState(const Want& want) {
        EXPECT_EQ(guide().iGuideStep, want.step);
        EXPECT_EQ(guide().isCanShoot, want.canShoot);
        EXPECT_EQ(top(), want.top);
        EXPECT_EQ(hints(), want.hints);
        EXPECT_EQ(charged(), want.charged);
    }
    std::string text(engine::Node* n) {
        auto* t = n ? n->getComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    std::string language(const std::string& key) { return BaseUIAnimation::action->GetLanguage(key); }

    // The remote records of a panel opened or a button pressed that hold `part`.
    int countRecords(const std::string& part) const {
        // `part` matches anywhere in a record, so "bname,2" also counts a record of level 24. The
        // tests clear `records` before a case to keep other levels out.
        int n = 0;
        for (const std::string& r : records) n += r.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> records;

private:
    engine::InputSystem& input() { return engine::InputSystem::of(eng()); }
    std::size_t captured_ = 0;
};

// Every guided level, step by step.
const std::vector<Walk>& walks() {
    // Level 5 as an example: the first shot hides the panel and the arrow but the step stays 1.
    // Charging bucket 2 leads to step 2, shuts the shooting gate and shows "f2". Using it leads to
    // step 3 with the big panel, and Close opens the gate again. On level 24 a single charge of
    // bucket 1 takes the step from 1 to 3.
    static const std::vector<Walk> all = {
        {"Level1ShootsRightAway", 1, {1, false, kBig, "", ""},
         {{Event::CloseBig, 0, {1, true, kNone, "", ""}}, {Event::Shot, 0, {2, true, kNone, "", ""}}}},
        {"Level2OnlyTheBigPanel", 2, {1, false, kBig, "", ""},
         {{Event::CloseBig, 0, {1, true, kNone, "", ""}}, {Event::Shot, 0, {1, true, kNone, "", ""}}}},
        {"Level3RefusesAShotUntilTheSwap", 3, {1, false, kSmall, "finger", ""},
         {{Event::Shot, 0, {1, false, kSmall, "finger", ""}},
          {Event::Swap, 0, {2, true, kNone, "", ""}},
          {Event::Shot, 0, {2, true, kNone, "", ""}}}},
        {"Level4ArrowUntilTheFirstShot", 4, {1, true, kSmall, "arrow(-2,1,0)", ""},
         {{Event::Shot, 0, {2, true, kNone, "", ""}}}},
        {"Level5BucketTutorial", 5, {1, true, kSmall, "arrow(0,-1,0)", ""},
         {{Event::Shot, 0, {1, true, kNone, "", ""}},
          {Event::Charge, 2, {2, false, kSmall, "f2", "2"}},
          // The used bucket hides its own finger after the tutorial has shown it.
          {Event::Use, 2, {3, false, kBig, "", ""}},
          {Event::CloseBig, 0, {3, true, kNone, "", ""}}}},
        {"Level6SmallPanelUntilTheFirstShot", 6, {1, true, kSmall, "", ""},
         {{Event::TapUncharged, 0, {1, true, kNone, "", ""}}, {Event::Shot, 0, {2, true, kNone, "", ""}}}},
        {"Level11ChargeOpensTheBigPanel", 11, {1, true, kSmall, "arrow(0,-1,0)", ""},
         {{Event::Shot, 0, {1, true, kNone, "", ""}},
          {Event::Charge, 4, {2, false, kBig, "f4", "4"}},
          {Event::CloseBig, 0, {2, true, kNone, "f4", "4"}}}},
        {"Level12SmallPanelUntilTheFirstShot", 12, {1, true, kSmall, "", ""},
         {{Event::Shot, 0, {2, true, kNone, "", ""}}}},
        {"Level14BothBucketsBeforeShooting", 14, {1, false, kSmall, "f2 f4", "2 4"},
         {{Event::Shot, 0, {1, false, kSmall, "f2 f4", "2 4"}},
          {Event::Use, 2, {2, false, kSmall, "f4", "4"}},
          {Event::Use, 4, {3, true, kNone, "", ""}}}},
        {"Level21ArrowAfterTheBigPanel", 21, {2, false, kBig, "", ""},
         {{Event::CloseBig, 0, {2, true, kNone, "arrow(-1.89,-4.22,180)", ""}},
          {Event::BoosterPress, 0, {3, true, kNone, "", ""}}}},
        {"Level21BackKeyShowsTheArrowToo", 21, {2, false, kBig, "", ""},
         {{Event::BackKey, 0, {2, true, kNone, "arrow(-1.89,-4.22,180)", ""}}}},
        {"Level46Arrow", 46, {2, false, kBig, "", ""},
         {{Event::CloseBig, 0, {2, true, kNone, "arrow(-0.23,-4.22,180)", ""}}}},
        {"Level56Arrow", 56, {2, false, kBig, "", ""},
         {{Event::CloseBig, 0, {2, true, kNone, "arrow(1.38,-4.22,180)", ""}}}},
        {"Level24OneChargeRunsTwoSteps", 24, {1, true, kSmall, "arrow(0,-0.8,0)", ""},
         {{Event::Shot, 0, {1, true, kNone, "", ""}},
          {Event::Charge, 1, {3, false, kBig, "f1", "1"}},
          {Event::CloseBig, 0, {3, true, kNone, "f1", "1"}},
          {Event::Use, 1, {4, true, kNone, "arrow(0.4,3.36,0)", ""}},
          {Event::Shot, 0, {4, true, kNone, "", ""}},
          {Event::Charge, 1, {5, true, kNone, "", "1"}}}},
        {"Level25ArrowUntilTheFirstShot", 25, {1, true, kNone, "arrow(-0.26,1.64,0)", ""},
         {{Event::Shot, 0, {2, true, kNone, "", ""}}}},
        {"Level27ThreeBuckets", 27, {1, false, kSmall, "f1 f2 f4", "1 2 4"},
         {{Event::Use, 1, {2, false, kSmall, "f2 f4", "2 4"}},
          {Event::Use, 2, {3, false, kSmall, "f4", "4"}},
          {Event::Use, 4, {4, false, kBig, "", ""}},
          {Event::CloseBig, 0, {4, true, kNone, "", ""}}}},
        {"Level41ChargeOpensTheBigPanel", 41, {1, true, kSmall, "arrow(0,-0.8,0)", ""},
         {{Event::Shot, 0, {1, true, kNone, "", ""}}, {Event::Charge, 5, {2, false, kBig, "", "5"}}}},
        {"Level44OneStepPerUse", 44, {1, false, kSmall, "f1 f2 f4 f5", "1 2 4 5"},
         {{Event::Use, 1, {2, false, kSmall, "f2 f4 f5", "2 4 5"}},
          {Event::Use, 2, {3, false, kSmall, "f4 f5", "4 5"}},
          {Event::Use, 4, {4, false, kSmall, "f5", "5"}},
          {Event::Use, 5, {5, false, kBig, "", ""}},
          {Event::CloseBig, 0, {5, true, kNone, "", ""}}}},
        {"Level451HasNoGuide", 451, {1, true, kNone, "", ""}, {{Event::Shot, 0, {1, true, kNone, "", ""}}}},
        {"FirstBossLevelWaitsForATap", 80001, {1, false, kSmall, "", ""},
         {{Event::TapAnywhere, 0, {1, true, kNone, "", ""}}}},
    };
    return all;
}

// The walks share one test and one engine, so a start state also shows that nothing of the level
// before is left in the guide.
TEST_F(GameGuideTest, EveryGuidedLevelWalksItsSteps) {
    for (const Walk& walk : walks()) {
        SCOPED_TRACE(walk.name);
        play(walk.level);
        {
            SCOPED_TRACE("at the start");
            expectState(walk.atStart);
        }
        for (std::size_t i = 0; i < walk.moves.size(); ++i) {
            // Moves are counted from one in the trace: "move 3" of level 24 is its first CloseBig.
            SCOPED_TRACE("move " + std::to_string(i + 1));
            act(walk.moves[i].event, walk.moves[i].n);
            expectState(walk.moves[i].want);
        }
        // A walk can end with the big panel still up, as level 41's does, so the flag is cleared
        // before the next level is played.
        DataManager::Instance().bopenMaxGuide = false;
    }
}

// On these levels closing the panel opens the shooting gate and nothing else: the step is 1 before
// and after.
TEST_F(GameGuideTest, EveryOtherBigPanelLevelOpensOnlyItsBigPanel) {
    for (int level : {8, 16, 18, 28, 36, 51, 81, 101, 151, 251, 311, 431}) {
        SCOPED_TRACE(level);
        play(level);
        expectState({1, false, kBig, "", ""});
        act(Event::CloseBig, 0);
        expectState({1, true, kNone, "", ""});
    }
}

TEST_F(GameGuideTest, TheBossGuideShowsOnTheFirstBossLevelOnly) {
    play(80001);
    // The saved key decides, not the level's number: with the key back at 0, level 80003 shows the
    // hint too, as the small panel's test relies on.
    EXPECT_EQ(DataManager::Instance().GetUserDataI(GameGuide::kBossGuideKey), 1);
    act(Event::TapAnywhere, 0);
    play(80002);
    expectState({1, true, kNone, "", ""});
}

TEST_F(GameGuideTest, TheEventModeRunsNoStep) {
    // The level loads as a map level's; its tutorial starts in the event mode.
    onLoaded = [this] {
        // The first load has no InitGame yet and `eventMode` sets one up; later loads find it and
        // need just the scene type switched.
        if (!InitGame::Action) eventMode();
        InitGame::Action->gameSceneType = GameSceneType::fuben;
    };
    // Played normally, these four begin with the shooting gate shut, level 21 already on step 2,
    // so a step that ran would show in the first check.
    for (int level : {1, 3, 14, 21}) {
        SCOPED_TRACE(level);
        // Back to normal before loading, because `onLoaded` switches to the event mode after the
        // level has loaded as a map level.
        if (InitGame::Action) InitGame::Action->gameSceneType = GameSceneType::normal;
        ASSERT_NO_FATAL_FAILURE(play(level));
        expectState({1, true, kNone, "", ""});
        // The swap would move level 3 on and the booster press level 21, had their steps been
        // running.
        act(Event::Swap, 0);
        act(Event::BoosterPress, 0);
        EXPECT_EQ(top(), kNone);
    }
}

// The flag is set before loading, as a level left early might leave it. It must be off once the
// level is up, and closing the panel must leave the guide on step 1 with no arrow.
TEST_F(GameGuideTest, AStaleRunAgainFlagFromAnEarlierLevelIsDropped) {
    DataManager::Instance().bopenMaxGuide = true;
    play(16);
    EXPECT_FALSE(DataManager::Instance().bopenMaxGuide);
    act(Event::CloseBig, 0);
    expectState({1, true, kNone, "", ""});
}

// Level 4 has its arrow up from the start, so the animation below it can be read without any
// event.
TEST_F(GameGuideTest, Level4ArrowPlaysItsLoop) {
    play(4);
    engine::SkeletonAnimation* glow = guide().jiantou->getComponentInChildren<engine::SkeletonAnimation>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->currentClipName(0), "add3");
    EXPECT_TRUE(glow->current(0)->loop);
}

// Reads the step table through static calls, so no level is loaded. A level may be in both lists,
// as 5 and 24 are, and is listed once even if it opens the panel twice, as level 5 does with the
// small one.
TEST_F(GameGuideTest, TheStepTableNamesEveryGuidedLevel) {
    const std::vector<int> big = GameGuide::LevelsOpening(GameGuide::Op::OpenBigPanel);
    const std::vector<int> small = GameGuide::LevelsOpening(GameGuide::Op::OpenSmallPanel);
    EXPECT_EQ(big, (std::vector<int>{1,   2,   5,   8,   11,  16,  18,  21,  24,  27,  28,  36,  41,  44,  46,  51,
                                     56,  66,  81,  101, 116, 131, 151, 171, 191, 211, 231, 251, 271, 291, 311, 331,
                                     351, 371, 391, 411, 431}));
    // Boss levels are absent although 80001 opens the small panel: that hint depends on the saved
    // key.
    EXPECT_EQ(small, (std::vector<int>{3, 4, 5, 6, 11, 12, 14, 24, 27, 41, 44}));
    EXPECT_EQ(GameGuide::BodyOf(401, 1), nullptr) << "a level that brings nothing new has no guide";
    EXPECT_EQ(GameGuide::BodyOf(451, 1), nullptr);
    EXPECT_EQ(GameGuide::BodyOf(10003, 1), nullptr) << "challenge levels have no guide";
}

// ---- the guide panels

TEST_F(GameGuideTest, TheBigPanelShowsTheLevelsTextsAndPicture) {
    struct Case {
        int level;
        float pictureHeight;
        std::vector<Event> before;  // what opens the panel
    };
    // Levels 2 and 16 open the big panel at the start; level 24 needs a shot and then a full
    // bucket 1, the index passed to `act` below.
    const std::vector<Case> cases = {{2, 311, {}}, {24, 283, {Event::Shot, Event::Charge}}, {16, 283, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Cleared before `play`, since the panel may open, and be recorded, while the level
        // starts.
        records.clear();
        ASSERT_NO_FATAL_FAILURE(play(c.level));
        for (Event e : c.before) act(e, 1);
        ASSERT_TRUE(GuideMaxUIPanel::panel);
        engine::Node& root = GuideMaxUIPanel::panel->node();
        EXPECT_EQ(text(root.find("Panel/Top/Image/GuideMaxRemark")),
                  language("GuideMaxRemark" + std::to_string(c.level)));
        EXPECT_EQ(text(root.find("Panel/Top/GuideMaxTitle")), language("GuideMaxTitle"));
        EXPECT_EQ(text(root.find("Panel/Top/NextBtn2/NextText")), language("GuideMaxNext"));
        // Two empty strings would compare equal above, so the text must also be there.
        EXPECT_FALSE(language("GuideMaxRemark" + std::to_string(c.level)).empty());
        engine::Node* picture = root.find("Panel/Top/GuideImage");
        ASSERT_NE(picture, nullptr);
        const engine::Sprite& look = picture->getComponent<engine::ui::Image>()->sprite();
        EXPECT_EQ(look.path, GuideMaxUIPanel::PictureOf(c.level));
        // `rect` is optional and must hold a value before its size is read.
        ASSERT_TRUE(look.rect.has_value());
        EXPECT_EQ(look.rect->h, c.pictureHeight);
        EXPECT_EQ(look.rect->w, 592);
        EXPECT_EQ(countRecords("pname,GuideMaxUI|bname," + std::to_string(c.level)), 1);
        act(Event::CloseBig, 0);
    }
}

// Expects the same state as CloseBig in level 21's walk: step 2, the gate open and the arrow
// shown.
TEST_F(GameGuideTest, TheNextButtonClosesTheBigPanelLikeClose) {
    play(21);
    GuideMaxUIPanel::panel->OnNextBtn2();
    settle();
    expectState({2, true, kNone, "arrow(-1.89,-4.22,180)", ""});
    EXPECT_FALSE(DataManager::Instance().bopenMaxGuide);
}

TEST_F(GameGuideTest, TheSmallPanelShowsTheStepsHint) {
    struct Case {
        int level;
        std::vector<Event> before;
        std::string key;
    };
    // The key is built from step and level: "GuideMin2Remark5" is step 2 of level 5, reached by a
    // shot and a full bucket 2. The boss hint has a key of its own.
    const std::vector<Case> cases = {
        {3, {}, "GuideMin1Remark3"},
        {5, {}, "GuideMin1Remark5"},
        {5, {Event::Shot, Event::Charge}, "GuideMin2Remark5"},
        {24, {}, "GuideMin1Remark24"},
        {80003, {}, GuideMinUIPanel::kBossHintKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // With the key at 0 the boss hint is still due, whichever test or case ran before.
        DataManager::Instance().SaveUserDate(GameGuide::kBossGuideKey, 0);
        records.clear();
        ASSERT_NO_FATAL_FAILURE(play(c.level));
        // Level 5 opens the small panel at the start and again after the charge. Dropping the
        // first record leaves one to count.
        if (!c.before.empty()) records.clear();
        for (Event e : c.before) act(e, 2);
        ASSERT_TRUE(GuideMinUIPanel::panel);
        EXPECT_FALSE(language(c.key).empty());
        EXPECT_EQ(text(GuideMinUIPanel::panel->node().find("Panel/Top/GuideMinRemark")), language(c.key));
        // This flag stands for the older windows and makes the pause button refuse, so the small
        // panel must leave it off.
        EXPECT_FALSE(DataManager::Instance().bUiIsOpen);
        EXPECT_EQ(countRecords("pname,GuideMinUI|bname," + std::to_string(c.level)), 1);
    }
}

// ---- the older guide windows

TEST_F(GameGuideTest, TheOlderBigWindowLetsThePlayerShootAndRunsTheStepOnce) {
    // Level 25 shows just an arrow on step 1, and the shot hides it, so the arrow coming back is
    // the sign that the step ran again.
    play(25);
    act(Event::Shot, 0);
    guide().iGuideStep = 1;  // as if its step were to run again
    UIManager& windows = UIManager::Instance();
    DataManager::Instance().bopenMaxGuide = true;
    // Shut by hand, to show that opening the window leaves the gate alone and closing it opens the
    // gate.
    guide().isCanShoot = false;
    windows.OpenUI(EnumUIType::GuideMaxUI);
    step(2);
    ASSERT_TRUE(GuideMaxUI::action);
    // 24 while level 25 is being played: the picture follows the argument, not the level.
    GuideMaxUI::action->LoadType(24);
    engine::Node* picture = GuideMaxUI::action->node().find(std::string(GuideMaxUI::kPicturePath));
    ASSERT_NE(picture, nullptr);
    const engine::Sprite& look = picture->getComponent<engine::ui::Image>()->sprite();
    EXPECT_EQ(look.path, "Img/guide/guide_bubble_level24");
    ASSERT_TRUE(look.rect.has_value());
    EXPECT_EQ(look.rect->w, 608);
    EXPECT_EQ(look.rect->h, 308);
    EXPECT_FALSE(guide().isCanShoot) << "the older window leaves the gate alone when it opens";
    // Called twice before the window has gone, as by a double press; the outcome must be that of
    // one close.
    GuideMaxUI::action->OnClose();
    GuideMaxUI::action->OnClose();
    run(1.5);
    EXPECT_FALSE(windows.IsOpen(EnumUIType::GuideMaxUI));
    EXPECT_FALSE(DataManager::Instance().bopenMaxGuide);
    expectState({1, true, kNone, "arrow(-0.26,1.64,0)", ""});
}

// After the same tap, level 12 keeps its window and a shut gate, while 80004 closes the window and
// opens the gate.
TEST_F(GameGuideTest, TheOlderSmallWindowClosesAtTheFirstPressOnABossLevelOnly) {
    UIManager& windows = UIManager::Instance();
    for (const int level : {12, 80004}) {
        SCOPED_TRACE(level);
        // With the key at 1 the newer boss hint stays away on 80004, which leaves the older window
        // to answer the tap.
        DataManager::Instance().SaveUserDate(GameGuide::kBossGuideKey, 1);
        play(level);
        // Level 12 opens its small panel at the start; it is removed so that it cannot answer the
        // tap.
        UI::Instance().ClearUI();
        guide().isCanShoot = false;
        windows.OpenUI(EnumUIType::GuideMinUI);
        step(2);
        act(Event::TapAnywhere, 0);
        run(1.0);
        EXPECT_EQ(guide().isCanShoot, level > 79999);
        EXPECT_EQ(windows.IsOpen(EnumUIType::GuideMinUI), level <= 79999);
        // On level 12 the window is still open here and must not reach the next level.
        windows.CloseUIAll();
    }
}

}  // namespace
}  // namespace leveltest
