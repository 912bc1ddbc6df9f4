/*
 * Checks that player values written through one access path can be read through the other, and
 * that keys are composed exactly as the stored data needs. DataManager puts the "168" prefix
 * before a name, while TestScript takes the complete key, so the tests write with one and read
 * with the other. Dated keys take their day from the network time held by InitGame or from the
 * device clock, depending on the form. A test of network-dated keys must therefore call
 * knowNetworkDay before it builds one.
 */
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/TestScript.h"
#include "core/Util.h"
#include "tests/support/GameFixture.h"

namespace {

class PlayerStoreTest : public testsupport::EngineTest {
protected:
    // The start-up object holding a known network day.
    void knowNetworkDay(const std::string& day, const std::string& answerDay) {
        InitGame* game = eng().createNode("InitGame")->addComponent<InitGame>();
        // PerDay appends sNetTime and PerNetDay appends netTime. Giving them different days shows
        // which of the two a key was built from.
        game->sNetTime = day;
        game->netTime = answerDay;
        game->resultTime = 1;
    }
};

TEST_F(PlayerStoreTest, NeverWrittenNamesReadAsZeroAndEmpty) {
    EXPECT_EQ(DataManager::Instance().GetUserDataI("DB_Nothing"), 0);
    EXPECT_EQ(DataManager::Instance().GetUserDataS("DB_Nothing"), "");
    EXPECT_FLOAT_EQ(DataManager::Instance().GetUserDataF("DB_Nothing"), 0.0f);
    // The start-up reads lives with its own default on a fresh installation.
    EXPECT_EQ(TestScript::Instance().GetInt("168DB_LoveCount", -1), -1);
}

TEST_F(PlayerStoreTest, PrefixedWrapperAndFacadeAreTheSameStore) {
    DataManager::Instance().SaveUserDate("DB_GOLD", 7);
    EXPECT_EQ(TestScript::Instance().GetInt(DataManager::SDBNO + "DB_GOLD", 0), 7);
    TestScript::Instance().SetString("168DB_Language", "English");
    EXPECT_EQ(DataManager::Instance().GetUserDataS("DB_Language"), "English");
    // The f suffix matters: the value's type picks the overload, and it is read back with the
    // getter of the same type.
    DataManager::Instance().SaveUserDate("DB_Total", 1.5f);
    EXPECT_FLOAT_EQ(DataManager::Instance().GetUserDataF("DB_Total"), 1.5f);
    EXPECT_TRUE(TestScript::Instance().i_HasKey("168DB_GOLD"));
    // A key exists per type: the integer stored as DB_GOLD is invisible to the string check.
    EXPECT_FALSE(TestScript::Instance().s_HasKey("168DB_GOLD"));
}

TEST_F(PlayerStoreTest, KeyCompositionForms) {
    knowNetworkDay("20260305", "20260304");
    struct Case {
        std::string got, want;
    };
    // The helpers add no separator after the name; an underscore there is part of the name itself,
    // as "DB_Level" with 7 giving "168DB_Level7" shows. Only month and day are joined by one.
    const Case cases[] = {
        {Keys::Plain("DB_GOLD"), "168DB_GOLD"},
        {Keys::PerDay("DB_ToDayGetBubble"), "168DB_ToDayGetBubble20260305"},
        {Keys::PerNetDay("DB_Task_"), "168DB_Task_20260304"},
        {Keys::PerMonthDay("DB_zaixian_", 3, 5), "168DB_zaixian_3_5"},
        {Keys::PerMonthDay("DB_zaixian_start_hour", 12, 31), "168DB_zaixian_start_hour12_31"},
        {Keys::PerObject("DB_LevelStar_", 12), "168DB_LevelStar_12"},
        {Keys::PerObject("DB_Level", 7), "168DB_Level7"},
        {Keys::Unprefixed("DB_AgreeServer"), "DB_AgreeServer"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(PlayerStoreTest, PerDayKeyStaysOnTheNetworkDayPastMidnight) {
    // 23:59:50 on 4 March in the device's zone, the network day known.
    clock().setZone(std::make_shared<engine::FixedTimeZone>(0));
    // 86390 seconds into the day is ten seconds before midnight, so the 30 seconds run below end
    // at 00:00:20 on 5 March.
    clock().set(static_cast<double>(engine::daysFromCivil(2026, 3, 4) * 86400 + 86390));
    knowNetworkDay("20260304", "20260304");
    // Were the key built from the device clock, the read after midnight would use another name and
    // give 0, and a once-a-day action would run twice.
    TestScript::Instance().SetInt(Keys::PerDay("DB_ToDayFirstLogin"), 1);
    eng().runFor(30);  // past midnight on the device
    EXPECT_EQ(clock().formatLocal(clock().utcNow(), "yyyyMMdd"), "20260305");
    EXPECT_EQ(TestScript::Instance().GetInt(Keys::PerDay("DB_ToDayFirstLogin"), 0), 1);
}

TEST_F(PlayerStoreTest, MonthDayKeyForTodayHasNoLeadingZeros) {
    clock().setZone(std::make_shared<engine::FixedTimeZone>(0));
    clock().set(static_cast<double>(engine::daysFromCivil(2026, 3, 5) * 86400 + 3600));
    EXPECT_EQ(Keys::PerMonthDayToday("DB_zaixian_"), "168DB_zaixian_3_5");
}

}  // namespace
