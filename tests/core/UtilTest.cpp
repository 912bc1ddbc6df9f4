// The clock, date and small helpers of Util, on the manual clock in a fixed zone.
#include <array>
#include <functional>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/TestScript.h"
#include "core/Util.h"
#include "economy/BuyGoldUI.h"
#include "economy/BuyGoldUIByDiamonds.h"
#include "economy/BuyLivesChinaUI.h"
#include "economy/BuyLivesUI.h"
#include "economy/BuySkillUI.h"
#include "economy/BuySkillUIChina.h"
#include "economy/ChinaShopUI.h"
#include "economy/EnBuyLives.h"
#include "economy/EnSuperSale.h"
#include "economy/PackSkillIconUI.h"
#include "economy/SaleAdUI.h"
#include "economy/cdkeyUI.h"
#include "engine/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "level/BuyBubbleUI.h"
#include "level/BuyGangUI.h"
#include "level/LoseUI.h"
#include "level/NowBuyBubbleUI.h"
#include "level/PlayUI.h"
#include "level/QuitUI.h"
#include "level/SkillTipUI.h"
#include "level/TipWinUI.h"
#include "level/WinUI.h"
#include "map/MapRewardUI.h"
#include "map/aboutChinaUI.h"
#include "modes/flower/HuaHelpUIPanel.h"
#include "modes/flower/HuaShopUI.h"
#include "presentation/windows/LanguageUI.h"
#include "rewards/DayTaskUI.h"
#include "rewards/LotteryUI.h"
#include "rewards/NewTaskUI.h"
#include "rewards/Reward24UI.h"
#include "rewards/SigninUI.h"
#include "services/EnConnectFacebook.h"
#include "services/EnFirstInvite.h"
#include "services/EnSendLives.h"
#include "tests/support/GameFixture.h"

namespace {

// Seconds added to a UTC time to get the local one, so zones west of UTC are negative, as in
// SecondsToMidnight.
constexpr int kChina = 8 * 3600;
// 2023-11-14 22:13:20 UTC, 2023-11-15 06:13:20 in UTC+8.
constexpr double kNov14 = 1700000000.0;

// Each test starts in UTC+8, but SetUp chooses no time, so a test whose result depends on the
// present sets the clock itself.
class UtilTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set after the base set-up, so this is the zone in force when a test body begins.
        inZone(kChina);
    }
    void inZone(int offsetSeconds) { clock().setZone(std::make_shared<engine::FixedTimeZone>(offsetSeconds)); }
};

// Halves are exact in a double of this size, so .5 is a real tie: 1700000000.5 goes down to the
// even second and 1700000001.5 goes up to 1700000002. Rounding halves up would fail the third
// case, cutting the fraction the second.
TEST_F(UtilTest, NowRoundsToTheNearestSecondWithTiesToEven) {
    // Only the first pair names its type. The loop deduces the element type from it, and the bare
    // braces convert to that.
    for (auto [utc, expected] : {std::pair{kNov14 + 0.4, 1700000000LL}, {kNov14 + 0.6, 1700000001LL},
                                 {kNov14 + 0.5, 1700000000LL}, {kNov14 + 1.5, 1700000002LL}}) {
        clock().set(utc);
        EXPECT_EQ(Util::GetNowTime(), expected);
        EXPECT_EQ(Util::GetTimeStamp(), std::to_string(expected));
    }
}

TEST_F(UtilTest, TimesAreSixtyFourBitPast2038) {
    clock().set(4102444800.0 - 1);  // 2099-12-31 23:59:59 UTC
    // Above 2147483647, the largest signed 32-bit value, but below 4294967295, so this check alone
    // would not notice an unsigned 32-bit result.
    EXPECT_EQ(Util::GetNowTime(), 4102444799LL);
    EXPECT_EQ(Util::DeviceDay(), "21000101");  // already the next day in UTC+8
}

TEST_F(UtilTest, StampToDateTimeGivesTheLocalTime) {
    const auto t = Util::StampToDateTime("1700000000");
    // An ASSERT, because the next line dereferences t and must not run without a value.
    ASSERT_TRUE(t);
    EXPECT_EQ(engine::Clock::format(*t, "yyyy-MM-dd HH:mm:ss"), "2023-11-15 06:13:20");
    // Stamp 0 is a valid time and not a missing one: midnight UTC on the first day, which is 08:00
    // in UTC+8.
    EXPECT_EQ(engine::Clock::format(*Util::GetTimeChange("0"), "yyyyMMdd HH"), "19700101 08");
    // Refused are text that is not wholly a number, an exponent and a lone sign, but also two
    // well-formed integers that are out of range, some 31.7 million years after 1970 and some
    // 3,169 years before it.
    for (const char* bad : {"", "abc", "17000000x0", "1e9", "999999999999999", "-99999999999", "+"})
        EXPECT_FALSE(Util::StampToDateTime(bad)) << bad;
}

TEST_F(UtilTest, StringToIntTimeIsLocalMidnight) {
    // 1700000000 is 06:13:20 local, so taking off 22400 seconds leaves 1699977600, the start of
    // that local day.
    EXPECT_EQ(Util::StringToIntTime("20231115"), 1700000000LL - 6 * 3600 - 13 * 60 - 20);
    // In UTC the second day starts at 86400; in UTC+8 the same text would give 57600.
    inZone(0);
    EXPECT_EQ(Util::StringToIntTime("19700102"), 86400);
    // Created after the valid calls, so the count below covers the bad strings alone.
    engine::LogRecorder log;
    // Three have the wrong length; the others have eight characters but hold dashes or letters, a
    // month 13 or a 30 February.
    for (const char* bad : {"2023111", "202311150", "2023-1-1", "20231301", "20230230", "abcdefgh", ""})
        EXPECT_FALSE(Util::StringToIntTime(bad)) << bad;
    // One error for each of the seven strings, the empty one included; a string logged twice would
    // fail this too.
    EXPECT_EQ(log.count(engine::LogKind::Error), 7u);
}

TEST_F(UtilTest, SecondsToMidnight) {
    // 23:00:00 in UTC+8 is 15:00:00 UTC.
    clock().set(1700060400.0);
    EXPECT_EQ(engine::Clock::format(clock().localNow(), "HH:mm:ss"), "23:00:00");
    EXPECT_EQ(Util::getAdd1Time(), 3600);
    clock().set(1700060400.0 - 23 * 3600);  // local midnight
    // At midnight itself the count runs to the next midnight, so the answer is a full day and not
    // 0.
    EXPECT_EQ(Util::getAdd1Time(), 86400);
    inZone(-5 * 3600);
    clock().set(1700000000.0);  // 17:13:20 in UTC-5
    // 24400 seconds. The same instant is 06:13:20 in UTC+8 and would leave 64000 there, so the
    // zone must be read at each call.
    EXPECT_EQ(Util::getAdd1Time(), 6 * 3600 + 46 * 60 + 40);
}

TEST_F(UtilTest, YesterdayAndTheFastStamp) {
    // Still 16:00 on 31 December in UTC, so days taken from UTC would both come out one too early.
    // Yesterday also crosses a year here.
    clock().set(1704038400.0 + 0.25);  // 2024-01-01 00:00:00.250 local
    EXPECT_EQ(Util::GetLast_Day(), "20231231");
    EXPECT_EQ(Util::DeviceDay(), "20240101");
    clock().set(kNov14 + 0.1235);  // 06:13:20.123
    // Minutes, seconds and milliseconds packed into 1320123. Seconds with milliseconds reach at
    // most 59999, so they never run into the minutes. The hour, 6 here, is left out, so equal
    // stamps can lie an hour apart.
    EXPECT_EQ(Util::GetNowTime_FF(), 13 * 100000 + 20 * 1000 + 123);
}

TEST_F(UtilTest, DateTimeKeysAreUnprefixedAndDefaultToNow) {
    clock().set(kNov14);
    engine::CivilTime t = clock().localNow();
    Util::SaveDateTimeInPlayerPrefs("LastSpin", t);
    EXPECT_EQ(TestScript::Instance().GetString("LastSpin"), "2023-11-15 06:13:20");
    // The name is used as the key just as given; nothing may appear under the prefixed form.
    EXPECT_FALSE(TestScript::Instance().s_HasKey("168LastSpin"));

    // An hour passes so that a stored time, 06:13, can be told from the fallback to the present,
    // 07:13.
    clock().set(kNov14 + 3600);
    const engine::CivilTime back = Util::GetDateTimeInPlayerPrefs("LastSpin");
    EXPECT_EQ(engine::Clock::format(back, "yyyy-MM-dd HH:mm:ss"), "2023-11-15 06:13:20");
    // The stored text holds no weekday, so it has to be worked out from the date when it is read.
    EXPECT_EQ(back.weekday, 3);  // a Wednesday

    EXPECT_EQ(engine::Clock::format(Util::GetDateTimeInPlayerPrefs("NeverWritten"), "HH:mm"), "07:13");
    // Written past SaveDateTimeInPlayerPrefs to get a month 13, a day 45 and an hour 99 into the
    // store.
    TestScript::Instance().SetString("Broken", "2023-13-45 99:00:00");
    engine::LogRecorder log;
    EXPECT_EQ(engine::Clock::format(Util::GetDateTimeInPlayerPrefs("Broken"), "HH:mm"), "07:13");
    // The error names the key, so a broken entry can be found from the log.
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "Broken"));
}

TEST_F(UtilTest, MapImageList) {
    EXPECT_TRUE(Util::CheckMapImage("map_05_03_04"));
    EXPECT_TRUE(Util::CheckMapImage("map_01_01_01"));
    EXPECT_TRUE(Util::CheckMapImage("map_07_01_01"));
    // Same shape as the accepted names, so it is the list that decides and not the pattern.
    EXPECT_FALSE(Util::CheckMapImage("map_05_02_02"));
    EXPECT_FALSE(Util::CheckMapImage(""));
    // The comparison is exact: a trailing space is not trimmed away.
    EXPECT_FALSE(Util::CheckMapImage("map_05_03_04 "));
}

TEST_F(UtilTest, ForcedGuidanceAndSprites) {
    EXPECT_FALSE(Util::GetbForced_guidance());
    DataManager::Instance().bForced_guidance = 1;
    EXPECT_TRUE(Util::GetbForced_guidance());
    // A value of -1 reads as not forced, so a plain test for nonzero would be wrong.
    DataManager::Instance().bForced_guidance = -1;
    EXPECT_FALSE(Util::GetbForced_guidance());

    // The two numbers become width and height of a rectangle that starts at 0, 0, with the pivot
    // in its middle.
    const ResourceSprite s = Util::GetResourcesSprite("Img/SigninUI/signin_icon_3", 138, 114);
    EXPECT_EQ(s.path, "Img/SigninUI/signin_icon_3");
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.width, 138);
    EXPECT_EQ(s.height, 114);
    EXPECT_EQ(s.pivot, (engine::Vec2{0.5f, 0.5f}));
}

TEST_F(UtilTest, TouchCheckerFindsTheColliderAtTheCamerasWorldPointOfATouch) {
    // Has to come first, while the scene has no camera: the answer is then null and not a failure.
    EXPECT_EQ(Util::TouchChecker({540, 960}), nullptr) << "no camera";
    // A camera off the origin that sees 10 units of height: 192 pixels a unit on the 1920-pixel screen.
    engine::Node* eye = eng().createNode("Camera");
    // The screen centre (540, 960) now looks at world (2, 3), so x is 2 + (screen x - 540) / 192;
    // a touch at 636 gives 2.5.
    eye->setPosition({2, 3, -10});
    eye->addComponent<engine::Camera>();
    engine::Node* button = eng().createNode("Btn");
    button->setPosition({2.5f, 3, 0});
    // The size is the full width and height: the box spans 2 to 3 across and 2.5 to 3.5 up. A
    // touch at y 1040 gives 3.42 and hits, 1070 gives 3.57 and misses.
    button->addComponent<engine::BoxCollider>(engine::Vec2{1, 1});
    // Far to the right, where a touch lies past 5000 pixels.
    engine::Node* far = eng().createNode("Far");
    // The box spans 24.2 to 26.2. Touches at 4999 and 5001 give about 25.22 and 25.23, both inside
    // it, so the null for 5001 comes from the limit on the screen position and not from a miss.
    far->setPosition({25.2f, 3, 0});
    far->addComponent<engine::BoxCollider>(engine::Vec2{2, 2});
    const struct {
        engine::Vec2 screen;
        engine::Node* hit;
    } cases[] = {
        {{636, 960}, button},  // world (2.5, 3)
        {{636, 1040}, button}, // world (2.5, 3.42)
        {{500, 960}, nullptr}, // world (1.79, 3): beside it
        {{636, 1070}, nullptr},
        {{4999, 960}, far},
        {{5001, 960}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << ", " << c.screen.y);
        EXPECT_EQ(Util::TouchChecker(c.screen), c.hit);
    }
}

// Each window kind's open slot, set to a live window and then emptied again.
template <class W>
std::function<void(engine::Engine&, bool)> slot(engine::Weak<W>& field) {
    // The capture refers to the slot itself, not to the parameter, so the returned function stays
    // valid as long as the slot exists.
    return [&field](engine::Engine& e, bool open) {
        if (open) field = e.createNode("window")->addComponent<W>();
        else if (W* w = field.get()) e.destroyImmediate(&w->node());
    };
}

TEST_F(UtilTest, EveryListedWindowCountsAsOpen) {
    // The size must match the list: an extra entry does not compile, while a missing one leaves an
    // empty function that throws when the loop calls it.
    const std::array<std::pair<const char*, std::function<void(engine::Engine&, bool)>>, 34> windows = {{
        {"BuyBubbleUI", slot(BuyBubbleUI::action)},       {"NowBuyBubbleUI", slot(NowBuyBubbleUI::action)},
        {"BuyGangUI", slot(BuyGangUI::action)},           {"BuySkillUI", slot(BuySkillUI::action)},
        {"BuyGoldUIByDiamonds", slot(BuyGoldUIByDiamonds::action)}, {"BuyGoldUI", slot(BuyGoldUI::action)},
        {"Reward24UI", slot(Reward24UI::action)},         {"ChinaShopUI", slot(ChinaShopUI::action)},
        {"MapRewardUI", slot(MapRewardUI::action)},       {"LotteryUI", slot(LotteryUI::action)},
        {"DayTaskUI", slot(DayTaskUI::action)},           {"TipWinUI", slot(TipWinUI::action)},
        {"QuitUI", slot(QuitUI::action)},                 {"BuyLivesUI", slot(BuyLivesUI::action)},
        {"WinUI", slot(WinUI::action)},                   {"PlayUI", slot(PlayUI::action)},
        {"LoseUI", slot(LoseUI::action)},                 {"LanguageUI", slot(LanguageUI::action)},
        {"SigninUI", slot(SigninUI::action)},             {"BuySkillUIChina", slot(BuySkillUIChina::action)},
        {"BuyLivesChinaUI", slot(BuyLivesChinaUI::action)}, {"SaleAdUI", slot(SaleAdUI::action)},
        {"aboutChinaUI", slot(aboutChinaUI::action)},     {"SkillTipUI", slot(SkillTipUI::action)},
        {"EnBuyLives", slot(EnBuyLives::action)},         {"EnConnectFacebook", slot(EnConnectFacebook::action)},
        {"EnFirstInvite", slot(EnFirstInvite::action)},   {"EnSendLives", slot(EnSendLives::action)},
        {"EnSuperSale", slot(EnSuperSale::action)},       {"cdkeyUI", slot(cdkeyUI::action)},
        {"PackSkillIconUI", slot(PackSkillIconUI::action)}, {"NewTaskUI", slot(NewTaskUI::action)},
        {"HuaShopUI", slot(HuaShopUI::action)},           {"HuaHelpUIPanel", slot(HuaHelpUIPanel::panel)},
    }};
    // Without this starting point a result stuck at true would pass the first check of the loop.
    EXPECT_FALSE(Util::GetNowOpenUI());
    for (const auto& [name, set] : windows) {
        set(eng(), true);
        // Each window is closed before the next opens, so a true here can only come from the one
        // named.
        EXPECT_TRUE(Util::GetNowOpenUI()) << name;
        // A destroyed window reads as closed though its slot was never cleared.
        set(eng(), false);
        EXPECT_FALSE(Util::GetNowOpenUI()) << name;
    }
}

}  // namespace
