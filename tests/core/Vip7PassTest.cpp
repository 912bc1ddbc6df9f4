// The seven-day VIP pass: its last day from the purchase and from the cloud,
// the reward once a day, and the cloud's answer counting only when asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InitGame.h"
#include "core/PurchaseLedger.h"
#include "core/Util.h"
#include "core/platform/PendingRequests.h"
#include "engine/Clock.h"
#include "engine/NativeBridge.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::CoreTest;

struct RecordingVipCloud : FireBase {
    std::vector<std::string> uploads;
    void UnityUpFaceBookVip7(const std::string& end) override { uploads.push_back(end); }
};

class Vip7PassTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        InitGame::bVip7 = false;
        data().bisTestPack = true;  // counts as online
        granter();
        publish<InitAndroid>(InitAndroid::action);
        cloud = publish<RecordingVipCloud>(FireBase::Action);
        eng().runFrames(1);
    }
    void TearDown() override {
        InitGame::bVip7 = false;
        CoreTest::TearDown();
    }
    // Noon of a local day.
    void setDay(int y, int m, int d) { clock().set(static_cast<double>(engine::daysFromCivil(y, m, d)) * 86400.0 + 43200.0); }
    bool buy(const std::string& token) {
        PurchaseLedger& ledger = PurchaseLedger::Instance();
        if (ledger.Admit(token) != PurchaseLedger::Entry::New) return false;
        return ledger.Fulfil(token, "VipPlayer", [] { InitAndroid::action->onPaySuccessChina("VipPlayer", ""); });
    }
    int gold() { return stored("DB_GOLD"); }
    std::string end() { return data().GetUserDataS("DB_Vip7"); }
    // What the cloud sends to the receiver.
    void cloudSays(const std::string& date) {
        eng().bridge().send(FireBase::kNativeObject, "ReturnVip7", date);
        eng().runFrames(2);
    }
    RecordingVipCloud* cloud = nullptr;
};

TEST_F(Vip7PassTest, APurchaseRunsTheDayOfPurchaseAndSixMore) {
    struct Case {
        int y, m, d;
        const char* last;
    };
    for (const Case& c : {Case{2026, 1, 31, "20260206"}, Case{2026, 12, 31, "20270106"}, Case{2028, 2, 25, "20280302"}}) {
        SCOPED_TRACE(c.last);
        eng().prefs().deleteAll();
        InitGame::bVip7 = false;
        setDay(c.y, c.m, c.d);
        const int before = gold();
        ASSERT_TRUE(buy(std::string("tok-") + c.last));
        EXPECT_EQ(end(), c.last);
        EXPECT_TRUE(InitGame::bVip7);
        EXPECT_EQ(gold(), before + 500);
        EXPECT_EQ(stored("PAYVipPlayer"), 0);
        ASSERT_FALSE(cloud->uploads.empty());
        EXPECT_EQ(cloud->uploads.back(), c.last);
    }
}

TEST_F(Vip7PassTest, ThePassEndsTheDayAfterItsLastDay) {
    setDay(2026, 12, 31);
    ASSERT_TRUE(buy("tok-dec"));
    ASSERT_EQ(end(), "20270106");
    InitGame::bVip7 = false;  // a new start of the game
    setDay(2027, 1, 6);
    data().CheckVip7();
    EXPECT_TRUE(InitGame::bVip7);
    setDay(2027, 1, 7);
    data().CheckVip7();
    EXPECT_FALSE(InitGame::bVip7);
    // The stored day stays; only a cloud answer in the past clears it.
    EXPECT_EQ(end(), "20270106");
}

TEST_F(Vip7PassTest, TheRewardPaysOnceADayUnlessForced) {
    const int before = gold();
    data().RewardVip7(false);
    data().RewardVip7(false);
    EXPECT_EQ(gold(), before + 500);
    EXPECT_EQ(stored("DB_GB"), 3000);
    data().RewardVip7(true);
    data().RewardVip7(true);
    EXPECT_EQ(gold(), before + 1500);
    // The next day pays again, through the daily entry of an active pass.
    setDay(2026, 1, 2);
    data().CheckVip7Reward();
    data().CheckVip7Reward();
    EXPECT_EQ(gold(), before + 2000);
}

TEST_F(Vip7PassTest, SettingTheClockBackBeforeThePurchasePaysNothing) {
    setDay(2026, 1, 10);
    ASSERT_TRUE(buy("tok-10"));
    const int after = gold();
    InitGame::bVip7 = false;  // a new start, the device clock set back
    for (int day : {9, 5, 1}) {
        SCOPED_TRACE(day);
        setDay(2026, 1, day);
        data().CheckVip7();
        data().CheckVip7Reward();
        EXPECT_FALSE(InitGame::bVip7);
        EXPECT_EQ(gold(), after);
    }
    // Back on a day of the pass it pays again.
    setDay(2026, 1, 12);
    data().CheckVip7();
    data().CheckVip7Reward();
    EXPECT_EQ(gold(), after + 500);
}

TEST_F(Vip7PassTest, TheDailyEntryPaysNothingWithoutAnActivePass) {
    data().CheckVip7Reward();
    EXPECT_EQ(gold(), 0);
    // A stored last day in the past, or one that is no day, does not make the pass.
    for (const char* stale : {"20251231", "2026-01-05", "20260230", "abc"}) {
        SCOPED_TRACE(stale);
        data().SaveUserDate("DB_Vip7", stale);
        data().CheckVip7();
        data().CheckVip7Reward();
        EXPECT_FALSE(InitGame::bVip7);
        EXPECT_EQ(gold(), 0);
    }
}

TEST_F(Vip7PassTest, TheCloudsDateCountsOnlyAsTheAnswerToACheck) {
    cloudSays("20260105");  // nothing asked
    EXPECT_EQ(end(), "");
    EXPECT_FALSE(InitGame::bVip7);

    struct Case {
        const char* sent;
        const char* stored;
        bool active;
    };
    // Today is 1 January 2026.
    for (const Case& c : {Case{"20260111", "20260107", true}, Case{"20260101", "20260101", true},
                          Case{"20260104", "20260104", true}, Case{"20251231", "", false}}) {
        SCOPED_TRACE(c.sent);
        data().SaveUserDate("DB_Vip7", "20260103");
        InitGame::bVip7 = false;
        cloud->uploads.clear();
        data().CheckVip7();
        ASSERT_TRUE(PendingRequests::IsPending(RequestKind::Vip));
        cloudSays(c.sent);
        EXPECT_EQ(end(), c.stored);
        EXPECT_EQ(InitGame::bVip7, c.active);
        EXPECT_FALSE(PendingRequests::IsPending(RequestKind::Vip));
        if (std::string(c.sent) == "20260111") {
            ASSERT_FALSE(cloud->uploads.empty());
            EXPECT_EQ(cloud->uploads.back(), "20260107");
        }
        // A second answer to the same check changes nothing.
        const std::string kept = end();
        cloudSays("20260106");
        EXPECT_EQ(end(), kept);
    }
}

TEST_F(Vip7PassTest, ACloudDateThatIsNoDayChangesNothing) {
    data().SaveUserDate("DB_Vip7", "20260103");
    for (const char* bad : {"", "2026011", "202601011", "20261301", "20260132", "2026O101", "-2026010"}) {
        SCOPED_TRACE(bad);
        data().CheckVip7();
        cloudSays(bad);
        EXPECT_EQ(end(), "20260103");
    }
}

TEST_F(Vip7PassTest, OfflineThePassCountsAsOff) {
    data().SaveUserDate("DB_Vip7", "20260105");
    data().CheckVip7();
    ASSERT_TRUE(InitGame::bVip7);
    data().bisTestPack = false;  // an Android device without a network day
    data().CheckVip7Reward();
    EXPECT_FALSE(InitGame::bVip7);
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(stored("DB_NowDayCheckVip7" + Util::GetNowTime_Day()), 0);
}

TEST_F(Vip7PassTest, AnAnswerAfterItsTimeLimitIsIgnored) {
    data().CheckVip7();
    ASSERT_TRUE(PendingRequests::IsPending(RequestKind::Vip));
    clock().advance(PendingRequests::kLimitSeconds + 1);
    cloudSays("20260105");
    EXPECT_EQ(end(), "");
    // Setting the date back does not revive it.
    clock().advance(-(PendingRequests::kLimitSeconds + 1));
    cloudSays("20260105");
    EXPECT_EQ(end(), "");
}

}  // namespace
