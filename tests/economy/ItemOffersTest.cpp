// The rotating item list: the tier thresholds as the 32-bit arithmetic gives
// them, the weighted booster draw, when a list is drawn and what a draw keeps,
// and the countdown at the end of a period.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/TestScript.h"
#include "core/Util.h"
#include "economy/ItemOffers.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr std::int64_t kNow = 1767268800;  // 2026-01-01 12:00 UTC

class ItemOffersTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().set(static_cast<double>(kNow));
        // From here time moves only when a test sets it, so the countdown values can be compared
        // exactly.
        clock().setFollowFrames(false);
    }
    DataManager& data() { return DataManager::Instance(); }
    std::string list() { return data().GetUserDataS("DB_RDaojuList"); }
    int periodStart() { return data().GetUserDataI("DB_RDaojuList_Time"); }
    // Writes the three values that make up a stored list. They have to agree: a coin id that the
    // text does not show makes the list broken, and the next visit draws a new one.
    void store(const std::string& text, std::int64_t start, int coinId) {
        data().SaveUserDate("DB_RDaojuList", text);
        data().SaveUserStamp("DB_RDaojuList_Time", start);
        data().SaveUserDate("DB_RDaojuGB", coinId);
    }
    // The key contains the current day, so the clock must be set before this is called, and the
    // count applies to that day only.
    void setRefreshesToday(int b) { data().SaveUserDate("DB_ResDaoju" + Util::GetNowTime_Day(), b); }
    // Eleven positions with three tiers each use up ids 1 to 33, so an id from 34 on is a special
    // offer.
    static int Specials(const std::vector<int>& ids) {
        int n = 0;
        for (int id : ids) n += id >= 34;
        return n;
    }
};

// A valid list: the first tier everywhere; coin id 1.
const std::string kPlain = "1,4,7,10,13,16,19,22,25,28,31,";

TEST(ItemOfferTiers, TheNinetyNineRollsSplitAsTheThirtyTwoBitThresholdsGive) {
    // third, second, first tier counts for b = 0 to 15
    const int third[16] = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    // Each step of b gives the third tier one roll and the second three, and takes four from the
    // first: 30 + 3b and 60 - 4b. Only b = 8 (55 and 27) and b = 10 (61 and 19) are one roll off.
    // In every column the three counts add up to 99.
    const int second[16] = {30, 33, 36, 39, 42, 45, 48, 51, 55, 57, 61, 63, 66, 69, 72, 75};
    const int first[16] = {60, 56, 52, 48, 44, 40, 36, 32, 27, 24, 19, 16, 12, 8, 4, 0};
    for (int b = 0; b <= 15; ++b) {
        int counts[3] = {0, 0, 0};
        // Position 1 holds ids 1 to 3, so the id less one serves directly as the index of the
        // tier.
        for (int e = 1; e <= 99; ++e) ++counts[ItemOffers::TierId(1, e, b) - 1];
        EXPECT_EQ(counts[2], third[b]) << "b = " << b;
        EXPECT_EQ(counts[1], second[b]) << "b = " << b;
        EXPECT_EQ(counts[0], first[b]) << "b = " << b;
    }
    // The lower threshold lands just below 28 and 20: e = 28 (b = 8) and e = 20 (b = 10) are second tier.
    EXPECT_EQ(ItemOffers::TierId(1, 28, 8), 2);
    EXPECT_EQ(ItemOffers::TierId(1, 20, 10), 2);
    // Low rolls give the first tier. For b = 8 these are 1 to 27, the 27 counted in the table
    // above, and 28 is the first roll past them.
    EXPECT_EQ(ItemOffers::TierId(1, 27, 8), 1);
    // Position p holds ids 3p - 2 to 3p; from b = 90 on every roll is third tier.
    EXPECT_EQ(ItemOffers::TierId(11, 1, 0), 31);
    EXPECT_EQ(ItemOffers::TierId(11, 99, 0), 33);
    // The third tier has 9 + b rolls, which reaches all 99 at b = 90. Position 4 holds 10 to 12,
    // hence 12 each time.
    for (int e = 1; e <= 99; ++e) EXPECT_EQ(ItemOffers::TierId(4, e, 90), 12) << e;
}

TEST_F(ItemOffersTest, BoosterWeightsFollowUseCountsAndTheWalkStartsAtBoosterOne) {
    TestScript& s = TestScript::Instance();
    // Only these three boosters get a stored count. Boosters 1, 4 and 6 have none, which is not
    // the same as a stored 0: they weigh 2, booster 3 weighs 1.
    s.SetInt("168DB_UseDaoju2", 7);
    s.SetInt("168DB_UseDaoju3", 0);
    s.SetInt("168DB_UseDaoju5", 40);
    // none stored: 2; stored 7: 8; stored 0: 1; excluded (position 8 = booster 5): 2.
    EXPECT_EQ(ItemOffers::Weight(1, 0, 0), 2);
    EXPECT_EQ(ItemOffers::Weight(2, 0, 0), 8);
    EXPECT_EQ(ItemOffers::Weight(3, 0, 0), 1);
    EXPECT_EQ(ItemOffers::Weight(5, 0, 0), 41);
    // An excluded booster falls back to 2 whatever its use count. The exclusion can come in either
    // of the last two arguments, as this line and the next show.
    EXPECT_EQ(ItemOffers::Weight(5, 8, 0), 2);
    EXPECT_EQ(ItemOffers::Weight(5, 0, 8), 2);
    const int w[6] = {2, 8, 1, 2, 41, 2};
    struct Case {
        int r, booster;
    } cases[] = {{0, 1}, {2, 1}, {3, 2}, {10, 2}, {11, 3}, {12, 4}, {13, 4}, {14, 5}, {54, 5}, {55, 6}, {56, 6}, {99, 1}};
    // The running sums are 2, 10, 11, 13, 54 and 56, and the first sum not below r wins. So 10
    // still gives booster 2 and 11 gives booster 3, while 99 lies beyond the total and falls back
    // to booster 1.
    for (const Case& c : cases) EXPECT_EQ(ItemOffers::Pick(w, c.r), c.booster) << "r = " << c.r;
    // A draw always lands on 1 to 6; with booster 5 used most it comes up most.
    engine::Random random(7);
    int fives = 0;
    for (int i = 0; i < 560; ++i) {
        const int k = ItemOffers::GetRandom(0, 0, random);
        ASSERT_TRUE(k >= 1 && k <= 6);
        fives += k == 5;
    }
    // Booster 5 holds 41 of the total weight of 56, so about 400 of the 560 draws are expected.
    // The fixed seed makes the result the same in each run.
    EXPECT_GT(fives, 300);
}

TEST_F(ItemOffersTest, TheFirstVisitEverDrawsAListAndStartsThePeriod) {
    engine::Random random(1);
    EXPECT_TRUE(ItemOffers::Create9Shop(false, random));
    EXPECT_EQ(periodStart(), kNow);
    EXPECT_EQ(ItemOffers::Broken(list(), ItemOffers::CoinId()), "");
    const std::vector<int> ids = ItemOffers::List();
    ASSERT_EQ(ids.size(), 11u);
    EXPECT_EQ(Specials(ids), 1);
    EXPECT_EQ(ItemOffers::Remaining(), 28800);
    EXPECT_EQ(ItemOffers::Clock(ItemOffers::Remaining()), "08:00:00");
    EXPECT_EQ(ItemOffers::Clock(28799), "07:59:59");
    // Inside the period and not forced, the list stays.
    clock().set(static_cast<double>(kNow + 28800));
    const std::string before = list();
    EXPECT_FALSE(ItemOffers::Create9Shop(false, random));
    EXPECT_EQ(list(), before);
}

TEST_F(ItemOffersTest, APaidRefreshReplacesTheListAndRecordsButKeepsTheCountdown) {
    store(kPlain, kNow - 3600, 1);
    // Records put in beforehand, so that the zero below shows a clearing and not an empty start.
    for (int id : {1, 4, 34}) ItemOffers::Record(id);
    engine::Random random(3);
    EXPECT_TRUE(ItemOffers::Create9Shop(true, random));
    EXPECT_NE(list(), kPlain);
    EXPECT_EQ(ItemOffers::RecordCount(), 0);
    EXPECT_EQ(periodStart(), kNow - 3600);
    // 25,200 s, the rest of the old period. Had the refresh begun a new one, this would be 28,800.
    EXPECT_EQ(ItemOffers::Remaining(), 28800 - 3600);
}

TEST_F(ItemOffersTest, TheFifthRefreshOfADayIsTheFirstWithASecondSpecialOffer) {
    for (int b : {0, 3, 4, 9}) {
        // Set once for forty draws in a row, so drawing must leave the count alone: if it added
        // one, b = 3 would become 4 and the later lists would hold two special offers.
        setRefreshesToday(b);
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            engine::Random random(seed);
            ItemOffers::Create9Shop(true, random);
            const std::vector<int> ids = ItemOffers::List();
            ASSERT_EQ(ids.size(), 11u) << list();
            EXPECT_EQ(Specials(ids), b >= 4 ? 2 : 1) << "b = " << b << ": " << list();
            // The coin id is a tier id of one of the first five positions, never a special.
            const int coin = ItemOffers::CoinId();
            // Turns a tier id back into its position: 1 to 3 give 1, and 13 to 15 give 5. A
            // special such as 34 gives 12 and fails the range check.
            const int position = (coin + 2) / 3;
            EXPECT_TRUE(position >= 1 && position <= 5) << coin;
            EXPECT_EQ(ids[position - 1], coin) << list();
        }
    }
}

TEST_F(ItemOffersTest, AStoredListThatCannotBeShownIsDrawnAgainInsideItsPeriod) {
    // The first four cases keep coin id 1, so the text alone is at fault. In the last two it is
    // the coin id: 2 belongs to position 1, which shows 1, and 34 is listed but is a special
    // offer.
    struct Case {
        const char* what;
        std::string text;
        int coin;
    } cases[] = {
        {"ten entries", "1,4,7,10,13,16,19,22,25,28,", 1},
        {"an id no position holds", "1,4,7,10,13,16,19,22,25,28,40,", 1},
        {"a special offer at position 2", "1,35,7,10,13,16,19,22,25,28,31,", 1},
        {"not numbers", "a,b,c,", 1},
        {"the coin id not listed", kPlain, 2},
        {"a coin id that is a special", "1,4,7,34,13,16,19,22,25,28,31,", 34},
    };
    for (const Case& c : cases) {
        // Only 60 s into the period, so time gives no reason for a draw. What follows can come
        // only from the broken list, and the start must stay where it was.
        store(c.text, kNow - 60, c.coin);
        EXPECT_NE(ItemOffers::Broken(c.text, c.coin), "") << c.what;
        engine::Random random(5);
        EXPECT_TRUE(ItemOffers::Create9Shop(false, random)) << c.what;
        EXPECT_EQ(ItemOffers::Broken(list(), ItemOffers::CoinId()), "") << c.what;
        EXPECT_EQ(periodStart(), kNow - 60) << c.what;
    }
    // The counterpart with the same start and seed: a valid list is left alone.
    store(kPlain, kNow - 60, 1);
    engine::Random random(5);
    EXPECT_FALSE(ItemOffers::Create9Shop(false, random));
}

TEST_F(ItemOffersTest, AnEleventhRecordDrawsANewListAndTenDoNot) {
    store(kPlain, kNow - 60, 1);
    engine::Random random(9);
    // Ten records are still allowed. Some of these ids are not in the list, which does not matter
    // here, as it is the number of records that decides.
    for (int id = 1; id <= 10; ++id) ItemOffers::Record(id);
    EXPECT_FALSE(ItemOffers::AfterPurchase(random));
    EXPECT_EQ(list(), kPlain);
    EXPECT_EQ(ItemOffers::RecordCount(), 10);
    ItemOffers::Record(39);
    EXPECT_TRUE(ItemOffers::AfterPurchase(random));
    EXPECT_NE(list(), kPlain);
    EXPECT_EQ(ItemOffers::RecordCount(), 0);
    EXPECT_EQ(periodStart(), kNow - 60);
}

TEST_F(ItemOffersTest, TheCountdownAcrossTheEndOfAPeriodDrawsExactlyOnce) {
    // Five seconds are left at the first tick, so the loop covers 28,795 to 28,807 s of the old
    // period and crosses its end in the middle.
    const std::int64_t start = kNow - 28795;
    store(kPlain, start, 1);
    // A draw could by chance give the same list again. This record makes it visible even then,
    // because a draw clears it.
    ItemOffers::Record(4);
    engine::Random random(11);
    std::int64_t shown = 0;
    std::vector<std::int64_t> labels;
    int draws = 0;
    for (int second = 0; second <= 12; ++second) {
        clock().set(static_cast<double>(kNow + second));
        const std::string before = list();
        const int recordsBefore = ItemOffers::RecordCount();
        // The last label goes in again because it decides what is shown when no time is left: at
        // second 5 the remainder is 0, and the label stays at 1.
        shown = ItemOffers::Tick(shown, random);
        labels.push_back(shown);
        // Any draw clears the records; the first tick after a draw shows them cleared.
        draws += list() != before || (recordsBefore > 0 && ItemOffers::RecordCount() == 0);
    }
    EXPECT_EQ(draws, 1);
    // The draw comes at second 6, or 28,801 s, and the new period counts from that moment, not
    // from the nominal end at 28,800 s.
    EXPECT_EQ(periodStart(), start + 28801);
    // 5 4 3 2 1 1 1 (the draw at 28,801 s) 28,800 28,799 ...
    const std::vector<std::int64_t> expected = {5, 4, 3, 2, 1, 1, 28800, 28799, 28798, 28797, 28796, 28795, 28794};
    EXPECT_EQ(labels, expected);
}

}  // namespace
