// The map's entry sequence and the pop-ups that greet the player: the event
// the advert services listen for, the booster choices, the music, the
// seven-day sign-in, the rating reward and the monthly pass's panels.
#include <string>

#include "core/DataManager.h"
#include "core/Keys.h"
#include "core/PayManager.h"
#include "core/TestScript.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/template/TemplateLibrary.h"
#include "map/MapUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/platform/AdvertFront.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

// Takes complete keys, such as those built by Keys, where storeInt goes through DataManager with a
// DB_ name.
TestScript& store() { return TestScript::Instance(); }

class MapUIEntryTest : public MapSceneTest {
protected:
    // The empty scene gives leaveMap somewhere to go, so that one test can enter the map more than
    // once.
    void SetUp() override {
        MapSceneTest::SetUp();
        eng().registerScene("Elsewhere", [](engine::Engine&) {});
    }
    // A device day at noon UTC (the tests' zone).
    void setDay(int year, int month, int day) {
        clock().set(static_cast<double>(engine::daysFromCivil(year, month, day)) * 86400 + 43200);
    }
    // The panels are closed before the scene changes, since the UI singleton would carry them into
    // the next entry. The few frames after it let the change take place.
    void leaveMap() {
        UI::Instance().ClosePanel(false, true);
        eng().loadScene("Elsewhere");
        run(0.05);
    }
};

TEST_F(MapUIEntryTest, EntryAnnouncesItselfClearsBoostersAndPlaysTheMenuMusic) {
    int inMap = 0;
    // Listening starts before the entry, because the event is sent during it.
    eng().events().listen("InMap", [&inMap] { ++inMap; });
    for (int id = 0; id <= 3; ++id) storeInt("DB_Skill_Select_" + std::to_string(id), 1);
    DataManager::Instance().PlayGameOpenSale = true;
    enterMap();
    // Just over one second, so each once-a-second counter has ticked exactly once when it is read
    // below.
    run(1.05);
    EXPECT_EQ(inMap, 1);
    for (int id = 0; id <= 3; ++id) EXPECT_EQ(storedInt("DB_Skill_Select_" + std::to_string(id)), 0) << id;
    EXPECT_FALSE(DataManager::Instance().PlayGameOpenSale);
    EXPECT_NE(engine::AudioPlayer::of(eng()).currentMusic().find("bg_menu"), std::string::npos);
    ASSERT_TRUE(MapUI::action);
    EXPECT_EQ(MapUI::action->iTimefinger, 9);  // the idle counters tick from the entry
    EXPECT_EQ(MapUI::action->iTimeAd, 29);
}

TEST_F(MapUIEntryTest, SevenDaySignInOncePerDay) {
    const struct {
        const char* name;
        int passed, counted;
        bool signedToday;
        // The first two rows lie on both sides of the limit: 11 levels passed open the panel, 10
        // do not. A count of 7 still has a day to come, while 8 means that the seven days are
        // over.
        bool opens;
    } cases[] = {
        {"passed 11, day 7 to come", 11, 7, false, true},
        {"passed 10", 10, 1, false, false},
        {"count 8: finished", 11, 8, false, false},
        {"signed today", 11, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setPlayer(c.passed, 1);
        store().SetInt(Keys::Plain("DB_iqiandao7Count"), c.counted);
        store().SetInt(Keys::PerDay("DB_SignOK7"), c.signedToday ? 1 : 0);
        // Cleared in every round, so that a case which must stay shut is decided by its own
        // condition and not by a mark left from an earlier round on the same day.
        store().SetInt(Keys::PerDay("DB_SignOKDay1"), 0);
        enterMap();
        EXPECT_EQ(UI::Instance().IsOpen(UIPanelType::Qiandao7Panel), c.opens);
        leaveMap();
        if (!c.opens) continue;
        // A second entry that day shows it no more, signed or not.
        enterMap();
        EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::Qiandao7Panel));
        leaveMap();
    }
}

TEST_F(MapUIEntryTest, RatingRewardOnceAlsoOnReturnFromTheBackground) {
    storeInt("DB_GB", 100);
    storeInt("DB_LoveCount", 5);
    const int boosters = PayManager::action->GetSkillCount(5);
    // 1 marks a rating whose reward is due and 2 one that has been paid. The change to 2 is what
    // keeps the second entry below from paying again.
    storeInt("DB_bHaoping", 1);
    enterMap();
    EXPECT_EQ(storedInt("DB_bHaoping"), 2);
    // The reward is 2500 coins, 30 on DB_LoveCount and two boosters, added to what the player had:
    // 100 becomes 2600 and 5 becomes 35.
    EXPECT_EQ(storedInt("DB_GB"), 2600);
    EXPECT_EQ(storedInt("DB_LoveCount"), 35);
    EXPECT_EQ(PayManager::action->GetSkillCount(5), boosters + 2);
    EXPECT_EQ(BaseUIAnimation::action->propNum, 3);  // one pop-up of the three
    run(3);
    leaveMap();
    enterMap();
    EXPECT_EQ(storedInt("DB_GB"), 2600);

    // Rated while away: the map grants it when the game comes back.
    storeInt("DB_bHaoping", 1);
    eng().sendApplicationPause(true);
    eng().sendApplicationPause(false);
    run(kFrame);
    EXPECT_EQ(storedInt("DB_bHaoping"), 2);
    // A second payment of 2500 on top of 2600, made without a new entry, because the rating was
    // marked as due again before the pause.
    EXPECT_EQ(storedInt("DB_GB"), 5100);
}

TEST_F(MapUIEntryTest, MonthlyPassPanels) {
    const struct {
        const char* name;
        bool subscriber;
        bool giftTakenToday, offerShownToday;
        bool signInDue;
        UIPanelType top;  // NONE: nothing opens
    } cases[] = {
        {"subscriber, over the sign-in panel", true, false, true, true,
         UIPanelType::MonthDingYueSendRewardEveryDayPanel},
        {"subscriber, today's gift taken", true, true, true, false, UIPanelType::NONE},
        {"non-subscriber, first entry of the day", false, false, false, false, UIPanelType::MonthDingYuePanel},
        {"non-subscriber, later entry", false, false, true, false, UIPanelType::NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store().SetInt("subRemoveAds", c.subscriber ? 1 : 0);
        store().SetInt(Keys::PerDeviceDay("TDHadSend"), c.giftTakenToday ? 1 : 0);
        store().SetInt(Keys::PerDeviceDay("TodayFirstShowMonthSub"), c.offerShownToday ? 1 : 0);
        // 11 levels with a count of 2 make the sign-in panel due. 20 levels with a count of 8 rule
        // it out, so the pass's panel is then the only one expected.
        setPlayer(c.signInDue ? 11 : 20, 1);
        store().SetInt(Keys::Plain("DB_iqiandao7Count"), c.signInDue ? 2 : 8);
        store().SetInt(Keys::PerDay("DB_SignOKDay1"), 0);
        enterMap();
        run(0.15);
        // Read shortly before the pass's panel is due. Where nothing should open, the top must be
        // the same after the next tenth of a second, whatever it was.
        const UIPanelType before = UI::Instance().GetTopPanelType();
        run(0.1);
        EXPECT_EQ(UI::Instance().GetTopPanelType(), c.top == UIPanelType::NONE ? before : c.top);
        if (c.signInDue) {
            // The gift panel comes on top of the sign-in panel and must not replace it.
            EXPECT_TRUE(UI::Instance().IsOpen(UIPanelType::Qiandao7Panel));
        }
        if (!c.subscriber) {
            // Showing the offer stores the mark for the day, which is what keeps it from opening
            // again on a later entry.
            EXPECT_EQ(store().GetInt(Keys::PerDeviceDay("TodayFirstShowMonthSub")), 1);
        }
        // The map writes no subscription state.
        EXPECT_EQ(store().GetInt("subRemoveAds"), c.subscriber ? 1 : 0);
        leaveMap();
    }
}

TEST_F(MapUIEntryTest, DayKeysOfElevenJanuaryAndFirstNovemberDiffer) {
    store().SetInt("subRemoveAds", 1);
    setDay(2027, 1, 11);
    // Kept as text, because the key follows the clock: the same call after the date changes gives
    // a different one.
    const std::string january = Keys::PerDeviceDay("TDHadSend");
    store().SetInt(january, 1);
    setDay(2027, 11, 1);
    EXPECT_NE(Keys::PerDeviceDay("TDHadSend"), january);
    // Month and day are padded to two digits. Without that, 11 January and 1 November 2027 would
    // both end in 2027111, and the gift taken in January would count as taken in November.
    EXPECT_EQ(Keys::PerDeviceDay("TDHadSend"), "TDHadSend20271101");
    enterMap();
    run(0.25);
    // January's mark is still stored, yet the gift is offered, since November's key is a new one.
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::MonthDingYueSendRewardEveryDayPanel);
}

}  // namespace

namespace {

// Panels opened on the map's canvas in world units are laid out and touched
// as on any screen: the skeleton's close button closes it.
TEST_F(MapUIEntryTest, APanelOnTheMapClosesByItsButton) {
    enterMap();
    UI::Instance().OpenPanel(UIPanelType::Qiandao7Panel);
    run(0.5);
    ASSERT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::Qiandao7Panel);
    engine::Node* close = eng().find("CloseButton");
    ASSERT_NE(close, nullptr);
    const auto at = engine::ui::UiSystem::of(eng()).screenPointOf(*close);
    ASSERT_TRUE(at.has_value());
    // The screen is 1080 wide, so 540 is its centre, and the button lies 400 to the right of it. A
    // canvas in world units laid out at the wrong scale would miss this by far.
    EXPECT_NEAR(at->x, 540 + 400, 1);
    EXPECT_EQ(engine::ui::UiSystem::of(eng()).raycast(*at), close);
    engine::InputSystem::of(eng()).pointerDown(*at);
    // The press is held for a few frames, so that press and lift arrive as separate events.
    run(0.05);
    engine::InputSystem::of(eng()).pointerUp(*at);
    run(1);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
}

}  // namespace

namespace {

TEST_F(MapUIEntryTest, LanguageRefreshAndChapterRewardGuidance) {
    enterMap();
    MapUI& map = *MapUI::action;
    ASSERT_TRUE(map.CNMapNameRemark && map.TimeFull);
    // The fixture's player stands on chapter index 1, which is shown as chapter 2.
    EXPECT_EQ(map.CNMapNameRemark->text(), "Chapter 2");
    BaseUIAnimation::LanguageTp = LanguageType::Simplified_Chinese;
    BaseUIAnimation::Language = std::string(BaseUIAnimation::ColumnOf(LanguageType::Simplified_Chinese));
    // Setting the language fields does not touch texts already on the screen, so the map has to be
    // told to write them again.
    map.resLanguage();
    EXPECT_EQ(map.CNMapNameRemark->text(), "第2章");
    EXPECT_EQ(map.TimeFull->text(), "已满");

    map.ShowMapRewardForced_guidance();
    // The flag is acted on later, when the reward panel closes and the level start may follow.
    EXPECT_TRUE(DataManager::Instance().bLevel3OpenPlay);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::MapRewardUI);
}

}  // namespace

namespace {

TEST_F(MapUIEntryTest, AdvertsGoOffForASubscriberAndAfterTheAdvertFreePurchase) {
    const struct {
        const char* name;
        bool subscriber, advertFree;
        bool off;
    } cases[] = {
        {"subscriber", true, false, true},
        {"advert-free purchase", false, true, true},
        {"neither", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The removed state is not part of the map scene and outlasts leaveMap, so without this
        // the last case would inherit it from the purchase before it.
        AdvertFront::RestoreAds();
        store().SetInt("subRemoveAds", c.subscriber ? 1 : 0);
        store().SetInt("IsClearAd", c.advertFree ? 1 : 0);
        enterMap();
        run(0.25);
        EXPECT_EQ(AdvertFront::AdsRemoved(), c.off);
        leaveMap();
    }
}

TEST_F(MapUIEntryTest, EntryHandsTheBoosterBagToTheRemoteLog) {
    // Recording starts before the entry, and the count must be exactly one, so both a missing and
    // a repeated report fail.
    engine::LogRecorder log;
    enterMap();
    int bags = 0;
    for (const auto& line : log.lines())
        if (line.text.find("userbag") != std::string::npos) ++bags;
    EXPECT_EQ(bags, 1);
}

}  // namespace
