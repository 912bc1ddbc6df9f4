// The service facades level play and the map call: the analytics events, the player id, the friend ranking, the social state and
// the partner video of the native bridge.
#include <memory>
#include <string>
#include <vector>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/Util.h"
#include "engine/Log.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/standins/RecordingStandIn.h"
#include "core/platform/FaceBookApi.h"
#include "core/platform/FireBase.h"
#include "core/platform/GuidManager.h"
#include "core/platform/InitAndroid.h"
#include "core/platform/ZavrelFirebaseManager.h"
#include "tests/support/GameFixture.h"

namespace {

// 2026-01-01 13:05:09 UTC.
constexpr double kAfternoon = 1767225600.0 + 13 * 3600 + 5 * 60 + 9;
constexpr const char* kGuid = "0f8e2a64-6a1c-4c1e-9b0e-3f1d2c4b5a69";

class ServiceFacadesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().setZone(std::make_shared<engine::FixedTimeZone>(0));
        clock().set(kAfternoon);
        engine::PhoneStandIns::of(eng());
        FireBase::_TempFriendListRank.clear();
    }
    LevelManager& level() { return LevelManager::Instance(); }
    DataManager& data() { return DataManager::Instance(); }
    engine::RecordingStandIn& analytics() { return engine::PhoneStandIns::of(eng()).analytics(); }
};

// ---- analytics

TEST_F(ServiceFacadesTest, ThePlayerIdIsMadeOnceAndKept) {
    const std::string first = GuidManager::UserGuid();
    ASSERT_EQ(first.size(), 36u);
    EXPECT_EQ(first[14], '4');  // a random (version 4) UUID
    EXPECT_EQ(GuidManager::UserGuid(), first);
    EXPECT_EQ(eng().prefs().getString(GuidManager::USERGUID_PLAYERPREFS_KEY), first);
    // A damaged stored id is replaced, not sent.
    eng().prefs().setString(GuidManager::USERGUID_PLAYERPREFS_KEY, "not an id");
    const std::string second = GuidManager::UserGuid();
    EXPECT_NE(second, "not an id");
    EXPECT_EQ(second.size(), 36u);
}

TEST_F(ServiceFacadesTest, TheEventTimeHasTwelveHourHours) {
    const std::pair<double, const char*> cases[] = {
        {kAfternoon, "2026/01/01 01:05:09"},
        {1767225600.0 + 30 * 60, "2026/01/01 12:30:00"},
        {1767225600.0 + 12 * 3600, "2026/01/01 12:00:00"},
        {1767225600.0 + 11 * 3600 + 59 * 60, "2026/01/01 11:59:00"},
    };
    for (const auto& [when, text] : cases) {
        clock().set(when);
        EXPECT_EQ(ZavrelFirebaseManager::TimeText(), text);
    }
}

TEST_F(ServiceFacadesTest, LevelAndBoosterEventsCarryThePlayerLevelAndTime) {
    eng().prefs().setString(GuidManager::USERGUID_PLAYERPREFS_KEY, kGuid);
    level().iNowSelectLevelIndex = 33;
    const std::string g = std::string("user_id:") + kGuid;
    ZavrelFirebaseManager::LevelFail(33);
    ZavrelFirebaseManager::LevelQuit(34);
    ZavrelFirebaseManager::SeletSkill(12);
    ZavrelFirebaseManager::arrive_15();
    ZavrelUnityAnalyticsManager::LevelStart(35);
    const auto events = analytics().calls("logEvent");
    ASSERT_EQ(events.size(), 5u);
    using Args = std::vector<std::string>;
    EXPECT_EQ(events[0].args, (Args{"select_content", "content_type", "LevelFail", "item_id",
                                    g + "##level_id:33##time:2026/01/01 01:05:09##start_count:1"}));
    EXPECT_EQ(events[1].args, (Args{"select_content", "content_type", "LevelQuit", "item_id",
                                    g + "##level_id:34##time:2026/01/01 01:05:09##start_count:1"}));
    EXPECT_EQ(events[2].args, (Args{"select_content", "content_type", "SeletSkill:12", "item_id",
                                    g + "##skill_id:12##time:2026/01/01 01:05:09##start_count:1##level_id:33"}));
    EXPECT_EQ(events[3].args, (Args{"arrive_15", "count", "1"}));
    EXPECT_EQ(events[4].args,
              (Args{"LevelStart", "user_id", kGuid, "level_id", "35", "time", "2026/01/01 01:05:09"}));
    EXPECT_EQ(analytics().calls("flush").size(), 1u);
}

// ---- the friend ranking

TEST_F(ServiceFacadesTest, TheRankingSortsACopyAndDropsEmptyScores) {
    const FireBase::Ranking stored = {{"ann", 300}, {"bob", 0}, {"cid", 900}, {"dee", -4}, {"eve", 300}, {"fay", 450}};
    FireBase::_TempFriendListRank = stored;
    const FireBase::Ranking sorted = FireBase::DictionarySort(FireBase::_TempFriendListRank);
    EXPECT_EQ(sorted, (FireBase::Ranking{{"cid", 900}, {"fay", 450}, {"ann", 300}, {"eve", 300}}));
    EXPECT_EQ(FireBase::_TempFriendListRank, stored);  // the stored ranking stays
    EXPECT_TRUE(FireBase::DictionarySort({}).empty());
    EXPECT_TRUE(FireBase::DictionarySort({{"bob", 0}}).empty());
}

// ---- the social state

TEST_F(ServiceFacadesTest, TheSocialStateIsLoggedOutAndKeepsItsId) {
    data().SaveUserDate("DB_FaceBookID", "fb-17");
    FaceBookApi* social = eng().createNode("FaceBookApi")->addComponent<FaceBookApi>();
    eng().runFrames(2);
    EXPECT_TRUE(social->InitOver);
    EXPECT_FALSE(social->bLoginState);
    EXPECT_EQ(social->UserId, "fb-17");
    engine::LogRecorder log;
    social->FackBookLogin();
    EXPECT_FALSE(social->bLoginState);
    EXPECT_EQ(social->lastPermissions, (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_TRUE(log.contains("FackBookLogin01"));
    social->FackBookLoginOut();
    EXPECT_EQ(data().GetUserDataS("DB_FaceBookID"), "");
    EXPECT_EQ(social->UserId, "fb-17");
    EXPECT_TRUE(social->Rank1FID.empty() && social->Rank2Rank.empty());
}

TEST_F(ServiceFacadesTest, TheShareAwardPaysOnceEver) {
    engine::Node* n = eng().createNode(PayManager::kNativeObject);
    n->addComponent<PayManager>();
    n->addComponent<ChinaPay>();
    FaceBookApi* social = eng().createNode("FaceBookApi")->addComponent<FaceBookApi>();
    eng().runFrames(2);
    social->FaceBookShareAward();
    social->FaceBookShareAward();
    EXPECT_EQ(data().GetUserDataI("DB_GOLD"), 25);
    EXPECT_EQ(data().GetUserDataI("DB_FaceBookShareAward25"), 1);
    social->Invite();
    EXPECT_EQ(data().GetUserDataI("DB_DYCYQ"), 1);
}

TEST_F(ServiceFacadesTest, TheLivesSentListLastsOneDeviceDay) {
    FaceBookApi* social = eng().createNode("FaceBookApi")->addComponent<FaceBookApi>();
    eng().runFrames(2);
    social->UserId = "me";
    EXPECT_FALSE(social->SendLoveList("f1"));
    social->SaveSendLove("f1");
    social->DeleteMsg("f22");
    EXPECT_EQ(data().GetUserDataS("DB_LoveList_me_2026-01-01"), ",f1,f22");
    EXPECT_TRUE(social->SendLoveList("f1"));
    EXPECT_TRUE(social->SendLoveList("f22"));
    EXPECT_FALSE(social->SendLoveList("f2"));
    EXPECT_FALSE(social->SendLoveList(""));
    clock().advance(86400);
    EXPECT_FALSE(social->SendLoveList("f1"));
}

TEST_F(ServiceFacadesTest, TheSocialStepsChangeOnlyWhatTheySay) {
    FaceBookApi* social = eng().createNode("FaceBookApi")->addComponent<FaceBookApi>();
    eng().runFrames(2);
    social->OnHideUnity(false);
    EXPECT_EQ(social->GameTimeScale, 0.0f);
    social->OnHideUnity(true);
    EXPECT_EQ(social->GameTimeScale, 1.0f);
    social->LogAchievedLevelEvent("12");
    EXPECT_EQ(social->lastEvent, (FaceBookApi::EventParameters{{"fb_level", "12"}}));
    social->LogRatedEvent("", "", 5, 5);
    EXPECT_EQ(social->lastEvent.at("fb_max_rating_value"), "5");
    static int refreshed = 0;
    static const bool joined = (FaceBookApi::LoginStateViews.Join([] { ++refreshed; }), true);
    ASSERT_TRUE(joined);
    refreshed = 0;
    social->ResUI();
    EXPECT_EQ(refreshed, 1);
}

// ---- the partner video

std::vector<std::string> steps;

class PartnerVideoTest : public ServiceFacadesTest {
protected:
    void SetUp() override {
        ServiceFacadesTest::SetUp();
        steps.clear();
        InitAndroid::OpenOstrelAdOffer = [] { steps.push_back("offer"); };
        InitAndroid::HideOstrelAd.Join([] { steps.push_back("hide"); });
        InitAndroid::CloseAdSideButton = [] { steps.push_back("side button"); };
        InitAndroid::LoseAdReward = [] { steps.push_back("lose reward"); };
        InitAndroid::HomeAdReward = [] { steps.push_back("home reward"); };
        engine::Node* bridgeNode = eng().createNode("InitAndroid");
        bridge = bridgeNode->addComponent<InitAndroid>();
        engine::Node* wallet = eng().createNode(PayManager::kNativeObject);
        wallet->addComponent<PayManager>();
        wallet->addComponent<ChinaPay>();
        eng().runFrames(1);
        data().bAdRewardPlay = data().bAdRewardLose = data().bAdRewardHome = data().bShowAdisVideo = false;
    }
    void TearDown() override {
        InitAndroid::OpenOstrelAdOffer = InitAndroid::CloseAdSideButton = nullptr;
        InitAndroid::LoseAdReward = InitAndroid::HomeAdReward = nullptr;
        ServiceFacadesTest::TearDown();
    }
    InitAndroid* bridge = nullptr;
};

TEST_F(PartnerVideoTest, TheVideoStartsAtOnceOnlyWhenAllowed) {
    bridge->PlayVideoAd();
    EXPECT_EQ(steps, std::vector<std::string>{"offer"});
    EXPECT_TRUE(eng().bridge().calls().empty());
    data().bShowAdisVideo = true;
    bridge->PlayVideoAd();
    EXPECT_EQ(steps.size(), 1u);
    ASSERT_EQ(eng().bridge().calls().size(), 1u);
    EXPECT_EQ(eng().bridge().calls()[0].method, "playVideo");
}

TEST_F(PartnerVideoTest, TheFinishedVideoPaysTheStartPanelOneBooster) {
    const std::string played = "DB_OpenADReward_Play" + Util::GetNowTime_Day();
    data().SaveUserDate("DB_AdCount", 4);
    eng().bridge().send("InitAndroid", "PLAY_FINISH3", "ignored");
    eng().runFrames(1);
    EXPECT_EQ(data().GetUserDataI("DB_AdCount"), 0);
    EXPECT_EQ(data().GetUserDataI(played), 0);
    EXPECT_TRUE(steps.empty());  // not the start panel's video: nothing else

    // The start panel's video, over many draws: always exactly one of the two boosters.
    for (int round = 1; round <= 40; ++round) {
        data().bAdRewardPlay = true;
        bridge->PLAY_FINISH3("");
        EXPECT_FALSE(data().bAdRewardPlay);
    }
    EXPECT_EQ(data().GetUserDataI(played), 40);
    const int second = data().GetUserDataI("DB_Skill_Count_2");
    const int first = data().GetUserDataI("DB_Skill_Count_1");
    EXPECT_EQ(first + second, 40);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_EQ(data().GetUserDataI("DB_Skill_Select_1"), 1);
    EXPECT_EQ(data().GetUserDataI("DB_Skill_Select_2"), 1);
    EXPECT_EQ(steps, std::vector<std::string>(40, "hide"));
}

TEST_F(PartnerVideoTest, TheRewardGoesToItsPlacement) {
    struct Case {
        bool lose, home;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {false, false, {"side button"}},
        {true, false, {"side button", "lose reward"}},
        {false, true, {"side button", "home reward"}},
        {true, true, {"side button", "lose reward"}},
    };
    for (const Case& c : cases) {
        steps.clear();
        data().bAdRewardLose = c.lose;
        data().bAdRewardHome = c.home;
        bridge->AdReward();
        EXPECT_EQ(steps, c.steps);
    }
}

}  // namespace
