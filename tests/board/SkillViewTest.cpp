// The in-level booster buttons in the game scene on the manual clock: the
// count a button shows, what a press makes and spends, when a press is
// ignored, and how the wallet's changes reach the buttons.
#include <gtest/gtest.h>

#include <string>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/SkillTimeList.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/MuTong.h"
#include "level/PassLevel.h"
#include "level/SkillView.h"
#include "presentation/panels/UI.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// Counts the calls to usedownSkill in place of the base class's own handling, so a test can tell
// whether an ignored press was still reported to the tutorial. The fixture puts it where the
// scene's GameGuide was.
class PressGuide : public GameGuide {
public:
    void usedownSkill() override { ++told; }
    int told = 0;
};

class SkillButtonTest : public GameSceneTest {
protected:
    // The order matters: the unlock flags are saved before the level loads, and the guide is
    // swapped only once the scene is ready, because the old guide's buckets have to be there to
    // copy.
    void SetUp() override {
        GameSceneTest::SetUp();
        if (!PayManager::action) eng().createNode("PayManager")->addComponent<PayManager>();
        // The start-up unlocks every booster.
        for (int id = 0; id <= 6; ++id) DataManager::Instance().SaveUserDate("DB_SkillOpen_" + std::to_string(id), 1);
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
        GameGuide* old = GameGuide::Instance.get();
        guide = old->node().addComponent<PressGuide>();
        // The replacement takes over the bucket references before the old guide is destroyed; the
        // tests reach the buckets through them.
        guide->MT1 = old->MT1;
        guide->MT2 = old->MT2;
        guide->MT4 = old->MT4;
        guide->MT5 = old->MT5;
        eng().destroy(old);
        step();
        // button() indexes this list without a bounds check, so a wrong size has to stop the test
        // here.
        ASSERT_EQ(GameUI::action->LSelectSkillObj.size(), 3u);
    }
    // bWin is static and outlives the scene, so a win set by one test would otherwise make presses
    // in the next one be ignored.
    void TearDown() override {
        PassLevel::bWin = false;
        GameSceneTest::TearDown();
    }
    // Takes a type from 1 to 3. The matching booster id is the type plus 3, so type 2 is list
    // entry 1 and booster 5.
    static SkillView& button(int type) {
        return *GameUI::action->LSelectSkillObj[static_cast<std::size_t>(type - 1)]->getComponent<SkillView>();
    }
    // An empty result means the count's node is hidden, which is how a button with nothing to use
    // appears.
    static std::string shown(int type) {
        engine::Node* count = button(type).SkillCountText.get();
        if (!count->activeSelf()) return "";
        return count->getComponent<engine::ui::Text>()->text();
    }
    // Writes the stored count only. A button keeps its old number until ResSkillCount or a reward
    // refreshes it.
    static void own(int id, int n) {
        DataManager::Instance().SaveUserDate("DB_Skill_Count_" + std::to_string(id), n);
    }
    static int owned(int id) { return DataManager::Instance().GetUserDataI("DB_Skill_Count_" + std::to_string(id)); }
    PressGuide* guide = nullptr;
};

TEST_F(SkillButtonTest, TheButtonsShowTheirTypesAndTheWalletsCounts) {
    own(4, 0);
    own(5, 3);
    own(6, 12);
    // The value 100 refreshes all three buttons at once.
    GameUI::action->ResSkillCount(100);
    EXPECT_EQ(shown(1), "");
    EXPECT_EQ(shown(2), "3");
    EXPECT_EQ(shown(3), "12");
    for (int type = 1; type <= 3; ++type) EXPECT_EQ(button(type).SkillDBID, type + 3);
    // By booster id, by type, and a value that names no button.
    own(4, 2);
    GameUI::action->ResSkillCount(4);
    EXPECT_EQ(shown(1), "2");
    own(5, 1);
    GameUI::action->ResSkillCount(2);
    EXPECT_EQ(shown(2), "1");
    own(6, 0);
    // The store already holds 0 for booster 6, so if one of these values refreshed button 3, its
    // "12" would vanish.
    for (int bad : {0, 7, 99, -1}) GameUI::action->ResSkillCount(bad);
    EXPECT_EQ(shown(3), "12");
}

TEST_F(SkillButtonTest, OnItsTutorialLevelAButtonGivesOneFreeUseThenOpensThePurchase) {
    own(4, 0);
    LevelManager::Instance().iNowSelectLevelIndex = 21;
    GameUI::action->ResSkillCount(1);
    // None owned plus the one free use gives 1.
    EXPECT_EQ(shown(1), "1");
    EXPECT_EQ(shown(2), "");  // only type 1's level is 21
    button(1).SkillClick();
    eng().runFor(0.15, kFrame);
    EXPECT_EQ(front()->key(), "BB");
    EXPECT_EQ(owned(4), 0);  // nothing spent
    EXPECT_EQ(shown(1), "");
    // Shot away; the next press opens the purchase of type 1.
    tap(aimPoint(90));
    ASSERT_TRUE(runUntilReady());
    button(1).SkillClick();
    // The level index is still 21, yet the free use is gone and none are owned, so the press leads
    // to the purchase.
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::BuySkillUIChina);
    EXPECT_EQ(DataManager::Instance().iSkillOpenType, 1);
}

TEST_F(SkillButtonTest, TheFreeUseOfATutorialLevelLeavesTheOwnedCopies) {
    own(4, 2);
    LevelManager::Instance().iNowSelectLevelIndex = 21;
    GameUI::action->ResSkillCount(1);
    EXPECT_EQ(shown(1), "3") << "two owned and the free use";
    button(1).SkillClick();
    eng().runFor(0.3, kFrame);
    EXPECT_EQ(front()->key(), "BB");
    EXPECT_EQ(owned(4), 2);
    EXPECT_EQ(shown(1), "2");
    tap(aimPoint(90));
    ASSERT_TRUE(runUntilReady());
    button(1).SkillClick();  // the next use is an owned copy
    eng().runFor(0.3, kFrame);
    // The free use left both copies alone; this second press takes the count from 2 to 1.
    EXPECT_EQ(owned(4), 1);
}

TEST_F(SkillButtonTest, AFullBucketTappedWhileABoosterIsOnItsWayKeepsItsCharge) {
    MuTong& bucket = *guide->MT2.get();  // the fire bucket
    bucket.isSkill = true;
    bucket.mtScore = 0;
    bucket.AddSkill();
    ASSERT_TRUE(bucket.Full());
    own(5, 2);
    GameUI::action->ResSkillCount(2);
    button(2).SkillClick();  // the sword, put on the front bubble a moment later
    // Shorter than the delay before the booster reaches the front bubble, so the tap on the bucket
    // falls between the press and its effect.
    eng().runFor(0.03, kFrame);
    tap(screenOf(bucket.node().position() + engine::Vec3{0, -0.4f, 0}));
    eng().runFor(0.2, kFrame);
    EXPECT_EQ(front()->key(), "JZ");
    EXPECT_TRUE(bucket.Full()) << "the bucket's fire was not spent on a bubble the booster took";
    // The sword turns this flag on in a shared instance, so it is cleared for whatever runs next.
    DataManager::Instance().byaping = false;
}

TEST_F(SkillButtonTest, EachTypeMakesItsSpecialAndSpendsOne) {
    // The dims column is the value byaping must have once the special is on the front bubble.
    const struct {
        int type;
        const char* key;
        bool dims;
    } cases[] = {{1, "BB", false}, {2, "JZ", true}, {3, "JL", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Two copies let a double spend show: one press leaves 1, while two would leave 0.
        own(c.type + 3, 2);
        GameUI::action->ResSkillCount(c.type);
        DataManager::Instance().byaping = false;
        // The daily task counts the use under its booster id plus three ("SKILL7" to "SKILL9").
        const std::string task = "SKILL" + std::to_string(c.type + 6);
        // The task count may already be above zero, so the check below compares against this
        // starting value.
        const int tasks = UserManager::Instance().GetTaskCount(task);
        button(c.type).SkillClick();
        button(c.type).SkillClick();  // a second press while the effect waits spends nothing
        eng().runFor(0.05, kFrame);
        button(c.type).SkillClick();
        eng().runFor(0.1, kFrame);
        EXPECT_EQ(front()->key(), c.key);
        EXPECT_EQ(DataManager::Instance().byaping, c.dims);
        EXPECT_EQ(owned(c.type + 3), 1);
        EXPECT_EQ(shown(c.type), "1");
        // One analytics booster event with the booster id.
        int events = 0;
        // The scan covers every bridge call recorded so far. No starting value is needed because
        // each booster id is used by one case only, and the size check keeps args[2] in range.
        for (const auto& call : eng().bridge().calls())
            events += call.target == "Analytics" && call.args.size() >= 3 &&
                      call.args[2] == "SeletSkill:" + std::to_string(c.type + 3);
        EXPECT_EQ(events, 1);
        EXPECT_EQ(UserManager::Instance().GetTaskCount(task), tasks + 1);
        // With the special in the queue a press does nothing.
        button(c.type).SkillClick();
        eng().runFor(0.3, kFrame);
        EXPECT_EQ(owned(c.type + 3), 1);
        // Shoots the special away, since one left in the queue would block the next case's press.
        tap(aimPoint(90));
        ASSERT_TRUE(runUntilReady());
    }
    DataManager::Instance().byaping = false;
}

// Each case sets up one blocking state, presses, checks that nothing changed and then undoes the
// state, so the cases don't build on each other. A press after a win is dropped silently; the
// others are still reported to the tutorial.
TEST_F(SkillButtonTest, PressesInTheWrongStateAreIgnored) {
    own(4, 5);
    GameUI::action->ResSkillCount(1);
    const struct {
        const char* state;
        bool tellsTutorial;
        void (*make)(SkillButtonTest&);
        void (*undo)(SkillButtonTest&);
    } cases[] = {
        {"won", false, [](SkillButtonTest&) { PassLevel::bWin = true; }, [](SkillButtonTest&) { PassLevel::bWin = false; }},
        {"not started", true, [](SkillButtonTest&) { PassLevel::action->bGameStart = false; },
         [](SkillButtonTest&) { PassLevel::action->bGameStart = true; }},
        {"no bubbles left", true, [](SkillButtonTest&) { LevelManager::Instance().iBubbleCount = 0; },
         [](SkillButtonTest&) { LevelManager::Instance().iBubbleCount = 20; }},
        {"a special in the queue", true, [](SkillButtonTest&) { BubbleSpawner::Instance->ready_2->ChangeTo("N", false); },
         [](SkillButtonTest&) {
             BubbleObj* b = BubbleSpawner::Instance->ready_2.get();
             BubbleObjData& d = b->state();
             // Rebuilds the state from these three fields alone, so nothing else left by the
             // change to N remains when the bubble becomes a plain A.
             d = BubbleObjData{d.mBubbleData, d.kind, d.mType};
             b->ChangeTo("A", false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        const std::string was = front()->key();
        guide->told = 0;
        c.make(*this);
        button(1).SkillClick();
        // Long enough for a booster to take effect, so one that was wrongly accepted would show in
        // the checks below.
        eng().runFor(0.3, kFrame);
        EXPECT_EQ(front()->key(), was);
        EXPECT_EQ(owned(4), 5);
        EXPECT_EQ(guide->told, c.tellsTutorial ? 1 : 0);
        // An ignored press must not open the purchase panel either.
        EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
        c.undo(*this);
    }
    // No front bubble, and a front bubble in flight.
    tap(aimPoint(90));
    ASSERT_FALSE(spawner().isCanUseSkill());
    guide->told = 0;
    button(1).SkillClick();
    EXPECT_EQ(guide->told, 1);
    EXPECT_EQ(owned(4), 5);
}

TEST_F(SkillButtonTest, ARewardInPlayRaisesTheCountAtOnce) {
    own(5, 0);
    GameUI::action->ResSkillCount(2);
    EXPECT_EQ(shown(2), "");
    ChinaPay* granter = eng().createNode("ChinaPay")->addComponent<ChinaPay>();
    granter->addRewardAll(8, 1);  // reward type 8: booster 5
    // No ResSkillCount call comes after the reward, so granting it has to refresh the button by
    // itself.
    EXPECT_EQ(shown(2), "1");
}

TEST_F(SkillButtonTest, TheTimeLimitBadgeShowsWhileACopyHasMoreThanAMinuteLeft) {
    const std::int64_t now = Util::GetNowTime();
    // The limit is strict: 61 seconds left shows the badge, exactly 60 does not, and neither does
    // a copy that ran out 5 seconds ago.
    for (auto [left, badge] : {std::pair<std::int64_t, bool>{61, true}, {60, false}, {3600, true}, {-5, false}}) {
        SCOPED_TRACE(left);
        // The list stores the end time as absolute seconds in text, so the time left is added to
        // now.
        SkillTimeList::Write(6, std::to_string(now + left));
        GameUI::action->ResSkillCount(6);
        EXPECT_EQ(button(3).bag_icon_timelimit->activeSelf(), badge);
    }
}

}  // namespace
}  // namespace boardtest
