// The service facades level play and the map call: the analytics events, the player id, the friend ranking, the social state and
// the partner video of the native bridge.
#include <memory>
#include <string>
#include <vector>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "core/InitGame.h"
#include "engine/Log.h"
#include "engine/standins/PartnerStandIn.h"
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
// A fixed player id, stored before the events are sent, so that their whole text can be compared.
constexpr const char* kGuid = "0f8e2a64-6a1c-4c1e-9b0e-3f1d2c4b5a69";

class ServiceFacadesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().setZone(std::make_shared<engine::FixedTimeZone>(0));
        clock().set(kAfternoon);
        engine::PhoneStandIns::of(eng());
        // The ranking is static and would carry one test's friends into the next.
        FireBase::_TempFriendListRank.clear();
    }
    LevelManager& level() { return LevelManager::Instance(); }
    DataManager& data() { return DataManager::Instance(); }
    engine::RecordingStandIn& analytics() { return engine::PhoneStandIns::of(eng()).analytics(); }
};

// ---- analytics

TEST_F(ServiceFacadesTest, ThePlayerIdIsMadeOnceAndKept) {
    const std::string first = GuidManager::UserGuid();
    // 32 hex digits and four dashes. Position 14 follows 8 digits, a dash, 4 digits and a dash, so
    // it is the first digit of the third group, where a UUID keeps its version.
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
    // 13:05 becomes 01:05, while half past midnight and noon both show hour 12. The text carries
    // no morning or afternoon mark.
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
    // The booster event has no level of its own and takes 33 from here, while the level events use
    // the number they are given.
    level().iNowSelectLevelIndex = 33;
    const std::string g = std::string("user_id:") + kGuid;
    ZavrelFirebaseManager::LevelFail(33);
    ZavrelFirebaseManager::LevelQuit(34);
    ZavrelFirebaseManager::SeletSkill(12);
    ZavrelFirebaseManager::arrive_15();
    ZavrelUnityAnalyticsManager::LevelStart(35);
    const auto events = analytics().calls("logEvent");
    // Stops before the list is indexed if an event is missing.
    ASSERT_EQ(events.size(), 5u);
    using Args = std::vector<std::string>;
    EXPECT_EQ(events[0].args, (Args{"select_content", "content_type", "LevelFail", "item_id",
                                    g + "##level_id:33##time:2026/01/01 01:05:09##start_count:1"}));
    EXPECT_EQ(events[1].args, (Args{"select_content", "content_type", "LevelQuit", "item_id",
                                    g + "##level_id:34##time:2026/01/01 01:05:09##start_count:1"}));
    EXPECT_EQ(events[2].args, (Args{"select_content", "content_type", "SeletSkill:12", "item_id",
                                    g + "##skill_id:12##time:2026/01/01 01:05:09##start_count:1##level_id:33"}));
    EXPECT_EQ(events[3].args, (Args{"arrive_15", "count", "1"}));
    // This event passes its values as separate parameters. The level events above pack them into
    // one text joined by "##".
    EXPECT_EQ(events[4].args,
              (Args{"LevelStart", "user_id", kGuid, "level_id", "35", "time", "2026/01/01 01:05:09"}));
    EXPECT_EQ(analytics().calls("flush").size(), 1u);
}

// ---- the friend ranking

TEST_F(ServiceFacadesTest, TheRankingSortsACopyAndDropsEmptyScores) {
    // Covers a tie, a zero and a negative score. The last two are dropped, the rest run from high
    // to low, and ann stays before eve at 300 because equal scores keep their stored order.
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
    // Saved before the component exists, because the id is read when it starts.
    data().SaveUserDate("DB_FaceBookID", "fb-17");
    FaceBookApi* social = eng().createNode("FaceBookApi")->addComponent<FaceBookApi>();
    eng().runFrames(2);
    EXPECT_TRUE(social->InitOver);
    EXPECT_FALSE(social->bLoginState);
    EXPECT_EQ(social->UserId, "fb-17");
    engine::LogRecorder log;
    // Logging in notes the permissions asked for but leaves the state logged out.
    social->FackBookLogin();
    EXPECT_FALSE(social->bLoginState);
    EXPECT_EQ(social->lastPermissions, (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_TRUE(log.contains("FackBookLogin01"));
    social->FackBookLoginOut();
    // Logging out empties the stored id, while the id held in memory stays for the rest of the
    // session.
    EXPECT_EQ(data().GetUserDataS("DB_FaceBookID"), "");
    EXPECT_EQ(social->UserId, "fb-17");
    EXPECT_TRUE(social->Rank1FID.empty() && social->Rank2Rank.empty());
}

TEST_F(ServiceFacadesTest, TheShareAwardPaysOnceEver) {
    engine::Node* n = eng().createNode(PayManager::kNativeObject);
    // The award is paid through these two components, so they have to exist before the first
    // share.
    n->addComponent<PayManager>();
    n->addComponent<ChinaPay>();
    FaceBookApi* social = eng().createNode("FaceBookApi")->addComponent<FaceBookApi>();
    eng().runFrames(2);
    social->FaceBookShareAward();
    // The second share finds the mark left by the first and adds nothing, so the total stays at
    // 25.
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
    // Both calls append to one list whose storage key is made of the user id and the device day.
    // Each entry has a comma before it, giving ",f1,f22".
    social->SaveSendLove("f1");
    social->DeleteMsg("f22");
    EXPECT_EQ(data().GetUserDataS("DB_LoveList_me_2026-01-01"), ",f1,f22");
    EXPECT_TRUE(social->SendLoveList("f1"));
    EXPECT_TRUE(social->SendLoveList("f22"));
    // "f2" is the start of "f22" but not an entry of its own, so the search must compare whole
    // entries. An empty id must not match either.
    EXPECT_FALSE(social->SendLoveList("f2"));
    EXPECT_FALSE(social->SendLoveList(""));
    // A day later the storage key is a different one, so the list starts empty again without
    // anything being deleted.
    clock().advance(86400);
    EXPECT_FALSE(social->SendLoveList("f1"));
}

TEST_F(ServiceFacadesTest, TheSocialStepsChangeOnlyWhatTheySay) {
    FaceBookApi* social = eng().createNode("FaceBookApi")->addComponent<FaceBookApi>();
    eng().runFrames(2);
    social->OnHideUnity(false);
    // Hiding the page stops game time and showing it again restores normal speed.
    EXPECT_EQ(social->GameTimeScale, 0.0f);
    social->OnHideUnity(true);
    EXPECT_EQ(social->GameTimeScale, 1.0f);
    social->LogAchievedLevelEvent("12");
    EXPECT_EQ(social->lastEvent, (FaceBookApi::EventParameters{{"fb_level", "12"}}));
    social->LogRatedEvent("", "", 5, 5);
    EXPECT_EQ(social->lastEvent.at("fb_max_rating_value"), "5");
    static int refreshed = 0;
    // The view list outlives the test, so the counter is static as well and the callback joins
    // once per process. If the test is repeated, a second join would count each refresh twice.
    static const bool joined = (FaceBookApi::LoginStateViews.Join([] { ++refreshed; }), true);
    ASSERT_TRUE(joined);
    refreshed = 0;
    social->ResUI();
    EXPECT_EQ(refreshed, 1);
}

// ---- the partner video

std::vector<std::string> steps;

// Puts the native bridge and the wallet in place and turns each window hook into an entry in a
// shared list, so a test can check which windows were touched and in what order.
class PartnerVideoTest : public ServiceFacadesTest {
protected:
    void SetUp() override {
        // Set before the base set-up, which starts the engine, so that a restarted engine opens
        // the same saved data.
        dataDir_ = dir.path();  // kept across a restart
        ServiceFacadesTest::SetUp();
        steps.clear();
        InitAndroid::OpenOstrelAdOffer = [] { steps.push_back("offer"); };
        InitAndroid::HideOstrelAd.Join([] { steps.push_back("hide"); });
        InitAndroid::CloseAdSideButton = [] { steps.push_back("side button"); };
        InitAndroid::LoseAdReward = [] { steps.push_back("lose reward"); };
        // The name matters: finish() sends its message to a node called InitAndroid.
        engine::Node* bridgeNode = eng().createNode("InitAndroid");
        bridge = bridgeNode->addComponent<InitAndroid>();
        engine::Node* wallet = eng().createNode(PayManager::kNativeObject);
        wallet->addComponent<PayManager>();
        wallet->addComponent<ChinaPay>();
        eng().runFrames(1);
        // These flags tell the reward which entry the video came from. They are cleared so that
        // each test sets just what it needs.
        data().bAdRewardPlay = data().bAdRewardLose = data().bAdRewardHome = data().bShowAdisVideo = false;
    }
    void TearDown() override {
        // The hooks are static, so they are emptied to keep them from firing in other tests.
        InitAndroid::OpenOstrelAdOffer = InitAndroid::CloseAdSideButton = nullptr;
        InitAndroid::LoseAdReward = nullptr;
        ServiceFacadesTest::TearDown();
    }
    // A random draw decides which of the two boosters is paid, so tests count both together.
    int boosters() { return data().GetUserDataI("DB_Skill_Count_1") + data().GetUserDataI("DB_Skill_Count_2"); }
    // Plays the native side's message that a video has ended, whether or not one was handed over.
    void finish() {
        eng().bridge().send("InitAndroid", "PLAY_FINISH3", "finish");
        eng().runFrames(1);
    }
    engine::PartnerStandIn& partner() { return engine::PhoneStandIns::of(eng()).partner(); }
    testsupport::TempDir dir;
    InitAndroid* bridge = nullptr;
};

TEST_F(PartnerVideoTest, TheVideoIsHandedOverAtOnceOnlyWhenAllowedElseItsOfferOpens) {
    // Without permission the call opens the offer and hands nothing over, so nothing is pending
    // that could later be paid.
    bridge->PlayVideoAd();
    EXPECT_EQ(steps, std::vector<std::string>{"offer"});
    EXPECT_EQ(partner().videosPlayed(), 0);
    EXPECT_FALSE(bridge->PartnerVideoPending());
    // With permission the video goes to the partner at once. The step count stays at one because
    // no second offer opens.
    data().bShowAdisVideo = true;
    bridge->PlayVideoAd();
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_EQ(partner().videosPlayed(), 1);
    EXPECT_TRUE(bridge->PartnerVideoPending());
}

TEST_F(PartnerVideoTest, OnlyAVideoHandedOverPaysAndOnlyOnce) {
    // A paid video resets this counter to zero, so a value of 4 shows whether the unrequested
    // message was taken for a payment.
    data().SaveUserDate("DB_AdCount", 4);
    finish();  // nothing was handed over
    EXPECT_EQ(boosters(), 0);
    EXPECT_EQ(data().GetUserDataI("DB_AdCount"), 4);
    EXPECT_TRUE(steps.empty());

    data().bAdRewardPlay = true;
    // A video that is broken off sends no answer. After two seconds nothing is paid, and the video
    // handed over stays pending.
    partner().setWatchToEnd(false);
    bridge->PlayVideoAdOK();  // cancelled: nothing comes back
    eng().runFor(2.0);
    EXPECT_EQ(boosters(), 0);
    EXPECT_TRUE(bridge->PartnerVideoPending());
    partner().setWatchToEnd(true);
    bridge->PlayVideoAdOK();  // watched: the native side answers once
    eng().runFor(1.2);
    // One booster is paid although two videos were handed over. The payment clears the pending
    // state, which is why the extra message below finds nothing to pay.
    EXPECT_EQ(boosters(), 1);
    EXPECT_EQ(data().GetUserDataI("DB_AdCount"), 0);
    EXPECT_FALSE(bridge->PartnerVideoPending());
    EXPECT_FALSE(data().bAdRewardPlay);
    EXPECT_EQ(steps, (std::vector<std::string>{"side button", "hide"}));
    finish();  // a second message for the same video
    EXPECT_EQ(boosters(), 1);
}

TEST_F(PartnerVideoTest, AVideoHandedOverBeforeARestartIsStillPaidOnce) {
    bridge->PlayVideoAdOK();
    // The restart comes before the partner can answer. The pending video therefore has to be read
    // back from saved data, and the second message must find it already used up.
    restart();
    engine::PhoneStandIns::of(eng());
    // The new engine needs its own bridge and wallet, since the earlier ones belonged to the
    // engine that was shut down.
    eng().createNode("InitAndroid")->addComponent<InitAndroid>();
    engine::Node* wallet = eng().createNode(PayManager::kNativeObject);
    wallet->addComponent<PayManager>();
    wallet->addComponent<ChinaPay>();
    eng().runFrames(1);
    finish();
    finish();
    EXPECT_EQ(boosters(), 1);
}

TEST_F(PartnerVideoTest, TheDrawPaysBoosterTwoUpToFiftyElseBoosterOne) {
    // The pairs sit on both sides of the limit: 50 still pays booster 2, and 51 is the first draw
    // that pays booster 1.
    for (const auto& [draw, booster] : {std::pair{0, 2}, {50, 2}, {51, 1}, {99, 1}}) {
        SCOPED_TRACE(draw);
        // Counts and selections start at zero in each round, so a booster from the previous draw
        // cannot pass for this one.
        data().SaveUserDate("DB_Skill_Count_1", 0);
        data().SaveUserDate("DB_Skill_Count_2", 0);
        data().SaveUserDate("DB_Skill_Select_1", 0);
        data().SaveUserDate("DB_Skill_Select_2", 0);
        bridge->PayPartnerBooster(draw);
        EXPECT_EQ(data().GetUserDataI("DB_Skill_Count_" + std::to_string(booster)), 1);
        // Three minus the booster number gives the other of the two, which must be neither paid
        // nor selected.
        EXPECT_EQ(data().GetUserDataI("DB_Skill_Count_" + std::to_string(3 - booster)), 0);
        EXPECT_EQ(data().GetUserDataI("DB_Skill_Select_" + std::to_string(booster)), 1);
        EXPECT_EQ(data().GetUserDataI("DB_Skill_Select_" + std::to_string(3 - booster)), 0);
    }
}

TEST_F(PartnerVideoTest, EachEntryIsCountedPerNetworkDayAndTheLoseEntryKeepsItsBubbles) {
    struct Case {
        bool play, home, lose;
        int played, homed, lost;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {true, false, false, 1, 0, 0, {"side button"}},
        {false, true, false, 0, 1, 0, {"side button"}},
        {false, false, true, 0, 0, 1, {"side button", "lose reward"}},
        {true, true, true, 1, 1, 1, {"side button", "lose reward"}},
    };
    InitGame* game = eng().createNode("InitGame")->addComponent<InitGame>();
    for (const char* day : {"2026-01-01", "2026-01-02"}) {
        // The day for the counters comes from the network time. The device clock stays on 1
        // January throughout, so separate counts for the second day prove which of the two is
        // used.
        game->netTime = day;
        for (const Case& c : cases) {
            steps.clear();
            data().bAdRewardPlay = c.play;
            data().bAdRewardHome = c.home;
            data().bAdRewardLose = c.lose;
            // Boosters add up over the loop, so each case is compared with the count just before
            // it.
            const int before = boosters();
            bridge->AdReward(false);
            EXPECT_EQ(boosters(), before + 1) << "one booster whatever the entry";
            EXPECT_EQ(steps, c.steps);
        }
        const std::string d = day;
        // Each entry is set in two of the four cases, once alone and once with the others, so each
        // count is 2. The second day also ends at 2, not 4, because its keys start fresh.
        EXPECT_EQ(data().GetUserDataI("DB_OpenADReward_Play" + d), 2);
        EXPECT_EQ(data().GetUserDataI("DB_OpenADReward_Home" + d), 2);
        EXPECT_EQ(data().GetUserDataI("DB_OpenADReward_Lose" + d), 2);
    }
}

TEST_F(PartnerVideoTest, TheOfferMayShowFromLevelSixOrTheSecondFailureAndThreeTimesADay) {
    InitGame* game = eng().createNode("InitGame")->addComponent<InitGame>();
    game->netTime = "2026-01-01";
    // The lower side of the limits: with level 5 passed and one failure, neither entry may open.
    // Level 6 and two failures then open both.
    UserManager::Instance().iNowPassLevelID = 5;
    level().iFailure = 1;
    EXPECT_FALSE(bridge->bPlayUIOpen(true));
    EXPECT_FALSE(bridge->bPlayUIOpen(false));
    UserManager::Instance().iNowPassLevelID = 6;
    level().iFailure = 2;
    EXPECT_TRUE(bridge->bPlayUIOpen(true));
    EXPECT_TRUE(bridge->bPlayUIOpen(false));
    // Passing true asks about the play entry and false about the lose entry. Each has its own
    // daily count, so three plays use up the first while two losses leave the second open.
    data().SaveUserDate("DB_OpenADReward_Play2026-01-01", 3);
    data().SaveUserDate("DB_OpenADReward_Lose2026-01-01", 2);
    EXPECT_FALSE(bridge->bPlayUIOpen(true));
    EXPECT_TRUE(bridge->bPlayUIOpen(false));
    game->netTime = "2026-01-02";  // a new day
    EXPECT_TRUE(bridge->bPlayUIOpen(true));
    eng().destroy(&game->node());
}

}  // namespace
