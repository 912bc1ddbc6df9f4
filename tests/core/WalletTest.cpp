// The wallet: spends without a balance check, boosters with their timed
// copies (the 100 and 200 codes), the lives purchase and the display refresh.
#include <gtest/gtest.h>

#include "core/SkillTimeList.h"
#include "core/UserLevelManager.h"
#include "engine/Log.h"
#include "modes/event/FuBenManager.h"
#include "rewards/zhuanpan.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::CoreTest;

// Balances are checked in two ways: stored() for what the game reads, raw() where a debt must be
// visible.
class WalletTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        wallet();
        sound = publish<coretest::RecordingSound>(SoundController::action);
    }
    // Replaces the booster's list with end times relative to now; a negative offset makes a copy
    // that has already ended. Offsets 3600 and -10 give the entries now + 3600 and now - 10, in
    // that order.
    void setTimed(int id, std::initializer_list<long long> fromNow) {
        std::string list;
        for (long long t : fromNow) list = SkillTimeList::Append(list, now() + t);
        SkillTimeList::Write(id, list);
    }
    coretest::RecordingSound* sound = nullptr;
    // What the store holds, before the read that takes a balance below 0 as none.
    int raw(const char* name) { return eng().prefs().getInt(Keys::Plain(name)); }
};

TEST_F(WalletTest, DiamondSpendsCheckNoBalance) {
    data().SaveUserDate("DB_GOLD", 10);
    wallet().ExpendGDP(25, GDPType::BUYSKILL, 1, 2, true);
    EXPECT_EQ(raw("DB_GOLD"), -15);  // written as computed; a debt reads as none
    // The task counts the full price of 25, though only 10 diamonds were there.
    EXPECT_EQ(user().GetTaskCount("Use_diamond"), 25);
    EXPECT_EQ(sound->count("ui_coin"), 1);

    // Zero and negative amounts are ignored altogether: no balance change, no task count, no
    // sound. A price of -5 must not hand out 5 diamonds.
    for (int amount : {0, -5}) wallet().ExpendGDP(amount, GDPType::BUYSKILL, 1, 2, true);
    EXPECT_EQ(raw("DB_GOLD"), -15);
    EXPECT_EQ(user().GetTaskCount("Use_diamond"), 25);
    EXPECT_EQ(sound->count("ui_coin"), 1);
}

TEST_F(WalletTest, LivesAndSilentSpinsMakeNoCoinSound) {
    data().SaveUserDate("DB_GOLD", 100);
    data().SaveUserDate("DB_LoveCount", 2);
    wallet().BuyLove(30, 5);
    wallet().PayZhuanpan(10, 0, 1);
    // 100 less 30 for the lives and 10 for the spin.
    EXPECT_EQ(stored("DB_GOLD"), 60);
    EXPECT_EQ(sound->count("ui_coin"), 0);
    EXPECT_EQ(stored("DB_LoveCount"), 7);  // the domestic edition adds the maximum
    EXPECT_EQ(UserLevelManager::Instance().GetAdded(), 1);
    wallet().BuyBuqian(5);
    wallet().DarePay(5);
    wallet().BuyDaoju(5);
    // One sound for each of the three spends, which take 5 diamonds each.
    EXPECT_EQ(sound->count("ui_coin"), 3);
    EXPECT_EQ(stored("DB_GOLD"), 45);
}

TEST_F(WalletTest, CoinsAddAndSpend) {
    // The first number is the price in diamonds, the second the coins; at price 0 nothing is spent
    // and no sound plays.
    wallet().AddGB(0, 500);
    EXPECT_EQ(stored("DB_GB"), 500);
    EXPECT_EQ(sound->count("ui_coin"), 0);
    wallet().AddGB(20, 1000);  // coins bought with diamonds
    EXPECT_EQ(stored("DB_GB"), 1500);
    EXPECT_EQ(raw("DB_GOLD"), -20);
    wallet().UseGB(1600);
    // 1500 - 1600: coins are spent without a balance check too.
    EXPECT_EQ(raw("DB_GB"), -100);
    EXPECT_EQ(user().GetTaskCount("USE_GB"), 1600);
    wallet().AwardAddGold(70, "cdkey");
    EXPECT_EQ(stored("DB_GOLD"), 70);  // the debt of -20 read as none
}

TEST_F(WalletTest, CodesHundredAndTwoHundredAreTimedBoosters) {
    // 100 is a code and not a number of copies: it adds one copy that ends in a day and leaves the
    // permanent count alone.
    wallet().AddSkill(2, 100);
    EXPECT_EQ(stored("DB_Skill_Count_2"), 0);
    EXPECT_EQ(SkillTimeList::Read(2), std::to_string(now() + 86400));
    wallet().AddSkill(2, 200);
    // 200 adds a copy for two hours. New end times go to the back of the list, which is not sorted
    // by time.
    EXPECT_EQ(SkillTimeList::Read(2), std::to_string(now() + 86400) + "," + std::to_string(now() + 7200));
    wallet().AddSkill(2, 3);
    EXPECT_EQ(stored("DB_Skill_Count_2"), 3);
    EXPECT_EQ(wallet().GetSkillTimeCount(2), 2);
    // Three permanent copies and two timed ones.
    EXPECT_EQ(wallet().GetSkillCount(2), 5);
}

TEST_F(WalletTest, TimedCopiesNearTheirEndNoLongerCount) {
    // Still 50 seconds from its end, yet no longer usable. A copy with 100 seconds left does count
    // in ClearBackSkillDropsOneExpiredCopyPerBooster, so the limit lies between the two.
    setTimed(3, {50});
    data().SaveUserDate("DB_Skill_Count_3", 1);
    EXPECT_EQ(wallet().GetSkillCount(3), 1);
    wallet().DeleteSkill(3);
    // The permanent copy pays for the use, since the timed one no longer counts.
    EXPECT_EQ(stored("DB_Skill_Count_3"), 0);
    EXPECT_EQ(SkillTimeList::Read(3), std::to_string(now() + 50));  // not used
}

TEST_F(WalletTest, OneUseTakesOneTimedCopyBeforeAnyPermanentOne) {
    // Two equal end times, so removing by value must take out one entry and not both.
    setTimed(4, {7200, 7200});
    data().SaveUserDate("DB_Skill_Count_4", 2);
    wallet().DeleteSkill(4);
    EXPECT_EQ(SkillTimeList::Read(4), std::to_string(now() + 7200));
    EXPECT_EQ(stored("DB_Skill_Count_4"), 2);
    // One timed copy left and the two permanent ones untouched.
    EXPECT_EQ(wallet().GetSkillCount(4), 3);
    EXPECT_EQ(user().GetTaskCount1("Use_zsdj"), 1);
    EXPECT_EQ(stored("FirstUse_zsdj4"), 1);
    EXPECT_EQ(stored("DB_UseDaoju4"), 1);
}

TEST_F(WalletTest, AUseWithNothingOwnedStillCounts) {
    wallet().DeleteSkill(1);
    // The count stops at 0 and does not go to -1, while the use counters below still go up.
    EXPECT_EQ(stored("DB_Skill_Count_1"), 0);
    EXPECT_EQ(stored("DB_UseDaoju1"), 1);
    EXPECT_EQ(stored("FirstUse_gbdj1"), 1);
    EXPECT_EQ(user().GetTaskCount1("Use_gbdj"), 1);
}

TEST_F(WalletTest, ClearBackSkillDropsOneExpiredCopyPerBooster) {
    setTimed(5, {3600, -10, 7200});
    setTimed(6, {-20, -10});
    SkillTimeList::Write(1, "abc,xyzw," + std::to_string(now() + 100));  // a short entry and a broken one
    user().ClearBackSkill();
    // The expired entry in the middle goes and the others keep their order.
    EXPECT_EQ(SkillTimeList::Read(5), std::to_string(now() + 3600) + "," + std::to_string(now() + 7200));
    // Both copies had expired, but a call removes only the first it meets; the second goes with
    // the next call.
    EXPECT_EQ(SkillTimeList::Read(6), std::to_string(now() - 10));
    // The broken "xyzw" used up this booster's one removal, while the short "abc" stays in the
    // list.
    EXPECT_EQ(SkillTimeList::Read(1), "abc," + std::to_string(now() + 100));
    user().ClearBackSkill();
    EXPECT_EQ(SkillTimeList::Read(6), "");
    // The leftover "abc" is not counted as a copy.
    EXPECT_EQ(wallet().GetSkillTimeCount(1), 1);
}

TEST_F(WalletTest, AllBoostersOwned) {
    data().SaveUserDate("DB_Skill_Count_1", 2);
    data().SaveUserDate("DB_Skill_Count_6", -3);  // a negative count adds nothing
    data().SaveUserDate("DB_Skill_Count_0", 9);   // booster 0 is not among them
    setTimed(2, {3600, 30});
    // Two permanent copies of booster 1 and one timed copy of booster 2; its other copy, 30
    // seconds from its end, is left out.
    EXPECT_EQ(user().iSKillCount(), 3);
}

TEST_F(WalletTest, BuySkillPaysCoinsWhenAPriceInCoinsIsGiven) {
    auto* ui = publish<coretest::RecordingGameUI>(GameUI::action);
    data().SaveUserDate("DB_GB", 300);
    data().SaveUserDate("DB_GOLD", 50);
    // The arguments are booster, price in diamonds, price in coins and number of copies. With a
    // coin price of 200 the coins go from 300 to 100 and the diamonds stay.
    wallet().BuySkill(2, 40, 200, 3);
    EXPECT_EQ(stored("DB_GB"), 100);
    EXPECT_EQ(stored("DB_GOLD"), 50);
    EXPECT_EQ(stored("DB_Skill_Count_2"), 3);
    EXPECT_EQ(ui->count("ResSkillCount 2"), 1);
    // A coin price of 0 switches to diamonds: 50 - 40 leaves 10.
    wallet().BuySkill(2, 40, 0, 1);
    EXPECT_EQ(stored("DB_GOLD"), 10);
    EXPECT_EQ(stored("DB_Skill_Count_2"), 4);
}

TEST_F(WalletTest, WheelLeavesAndShots) {
    struct Wheel : zhuanpan {
        int glows = 0;
        void CheckGuang() override { ++glows; }
    };
    auto* wheel = publish<Wheel>(zhuanpan::action);
    wallet().Addlvye(2);
    EXPECT_EQ(stored("DB_LvyeZhuanpan"), 2);
    // One refresh for the whole call, not one for each of the two leaves.
    EXPECT_EQ(wheel->glows, 1);
    wallet().BuyBubble(12, 5);
    EXPECT_EQ(raw("DB_GOLD"), -12);
    EXPECT_EQ(UserLevelManager::Instance().GetAdded(), 1);
}

TEST_F(WalletTest, LoadGoldRefreshesWhatIsOnScreen) {
    struct Event : FuBenManager {
        int refreshes = 0;
        void RefreshGold() override { ++refreshes; }
    };
    auto* event = publish<Event>(FuBenManager::THIS);
    // Only the event screen is published yet, so the refresh must manage without the map.
    wallet().LoadGold(0);
    EXPECT_EQ(event->refreshes, 1);

    auto* map = publish<coretest::RecordingMap>(MapUI::action);
    // The map needs both nodes, because the refresh shows one and hides the other.
    map->LoveInfiniteTimeObj = eng().createNode("infinite");
    map->LoveTimeObj = eng().createNode("refill");
    wallet().LoadGold(0);
    EXPECT_EQ(map->calls, (std::vector<std::string>{"LoadGold", "LoadGB", "LoadLove"}));
    // Emptied so that the next comparison sees only the second refresh.
    map->calls.clear();
    user().AddLoveInfinite(1);
    wallet().LoadGold(0);
    // With unlimited lives running, the countdown calls take the place of LoadLove.
    EXPECT_EQ(map->calls, (std::vector<std::string>{"LoadGold", "LoadGB", "LoadLoveInfiniteTime", "IEUpdateLoveInfinite"}));
    EXPECT_TRUE(map->LoveInfiniteTimeObj->activeSelf());
    EXPECT_FALSE(map->LoveTimeObj->activeSelf());
}

TEST_F(CoreTest, TheWalletIsPersistentAndPublishedOnce) {
    PayManager& first = wallet();
    EXPECT_TRUE(first.InitOver);
    EXPECT_TRUE(first.node().keptAcrossLoads());
    engine::Node* copy = eng().createNode(PayManager::kNativeObject);
    copy->addComponent<PayManager>();
    // A frame passes so the copy has had its start before the slot is checked; the first wallet
    // must still hold it.
    eng().runFrames(1);
    EXPECT_EQ(PayManager::action.get(), &first);
    EXPECT_EQ(eng().find("PayManager"), &first.node());
}

}  // namespace
