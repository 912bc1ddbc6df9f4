// The native side's cloud, ranking and redeem messages: each counts only as
// the answer to a request the game made, is validated whole before anything
// changes, and acts once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InitGame.h"
#include "core/DeveloperCommands.h"
#include "core/PurchaseLedger.h"
#include "core/platform/PendingRequests.h"
#include "core/platform/RedeemCodes.h"
#include "core/platform/aliyunlog.h"
#include "engine/NativeBridge.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::CoreTest;

// What the open entry windows were told.
std::vector<bool>& results() {
    // The list and the joined handler last for the whole process, so the handler joins once
    // however many tests run, and each test empties the list instead. The handler calls this
    // function again, so it must not run before the initialiser has finished.
    static std::vector<bool> told;
    static const bool joined = [] {
        RedeemCodes::ResultViews.Join([](bool success) { results().push_back(success); });
        return true;
    }();
    (void)joined;
    return told;
}

// Collects payment log entries and ignores other types. The text is cut before the amount, so the
// tests compare the product and the pay type but do not depend on prices. A body without that
// field is kept whole.
struct PaySink final : aliyunlogSink {
    std::vector<std::string> pays;
    void Receive(std::string_view type, std::string_view body) override {
        if (type == "paylog") pays.emplace_back(body.substr(0, body.find("|paymoney")));
    }
};

struct RankingCloud : FireBase {
    std::vector<Ranking> shown;
};

// Publishes the three components that receive the native messages and hooks up what they report
// to: the open windows, the ranking view and the payment log. Several of these are static, so what
// a test sets must be undone for the next one.
class CloudCallbacksTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        results().clear();
        granter();
        android = publish<InitAndroid>(InitAndroid::action);
        cloud = publish<RankingCloud>(FireBase::Action);
        social = publish<FaceBookApi>(FaceBookApi::Action);
        eng().runFrames(1);
        // The hook captures nothing and finds the object through the published slot. The cast
        // holds only because the line above published a RankingCloud there.
        FireBase::ShowRankIn = [](const FireBase::Ranking& r) {
            static_cast<RankingCloud*>(FireBase::Action.get())->shown.push_back(r);
        };
        // The sink is a member of the fixture, so it must be detached in TearDown before the
        // fixture is destroyed.
        aliyunlog::AttachSink(&sink);
        // A known scene other than InitGame is needed, because a restart is recognised by this
        // value changing.
        data().ChangeSceneType = EnumSceneType::MapScene;
    }
    void TearDown() override {
        aliyunlog::AttachSink(nullptr);
        FireBase::ShowRankIn = nullptr;
        FireBase::_TempFriendListRank.clear();
        CoreTest::TearDown();
    }
    // The message is followed by two frames, so its effects can be checked as soon as this
    // returns.
    void send(const char* object, const char* method, const std::string& text) {
        eng().bridge().send(object, method, text);
        eng().runFrames(2);
    }
    void fire(const char* method, const std::string& text) { send(FireBase::kNativeObject, method, text); }
    void partner(const std::string& text) { send(InitAndroid::kNativeObject, "OstrelKey", text); }
    bool restarted() { return data().ChangeSceneType == EnumSceneType::InitGame; }
    // Diamonds are stored under DB_GOLD and coins under DB_GB, so this helper is compared with the
    // diamond amounts in the tables below.
    int gold() { return stored("DB_GOLD"); }

    InitAndroid* android = nullptr;
    RankingCloud* cloud = nullptr;
    FaceBookApi* social = nullptr;
    PaySink sink;
};

// Sends one well-formed message of many kinds with no request open. State is not reset between the
// rows, so a change that one row lets through also fails the rows after it.
TEST_F(CloudCallbacksTest, AnswersNobodyAskedForChangeNothing) {
    // A starting level of 5 makes a wrongly accepted 30 visible, whether it comes from the
    // partner's open answer or from the cloud's level.
    data().SaveUserDate("DB_iNowPassLevelID", 5);
    struct Case {
        const char* object;
        const char* method;
        const char* text;
    };
    for (const Case& c : {Case{"FireBase", "ResultCdKey", "0,0,50"}, Case{"FireBase", "ErrorCdKey", ""},
                          Case{"InitAndroid", "OstrelKey", "pay 100"}, Case{"InitAndroid", "OstrelKey", "open 30"},
                          Case{"InitAndroid", "OstrelKey", "1"}, Case{"FireBase", "ReturnVip7", "20260105"},
                          Case{"FireBase", "ReturnDownLoadGoogleScore", "lv12,3,4500"},
                          Case{"FireBase", "ReturnDownLoadGoogleScore", "ReturnOver"},
                          Case{"FireBase", "ReturnReadFBNowLevel", "30"}, Case{"FireBase", "ReturnRankScore", "f1,500"},
                          Case{"InitAndroid", "firebasereturn", "2"}}) {
        SCOPED_TRACE(std::string(c.method) + " " + c.text);
        send(c.object, c.method, c.text);
        EXPECT_EQ(gold(), 0);
        EXPECT_EQ(stored("DB_LevelStar_12"), 0);
        EXPECT_EQ(stored("DB_iNowPassLevelID"), 5);
        EXPECT_EQ(data().GetUserDataS("DB_Vip7"), "");
        EXPECT_FALSE(restarted());
        EXPECT_TRUE(results().empty());
        EXPECT_TRUE(cloud->shown.empty());
        EXPECT_TRUE(sink.pays.empty());
        EXPECT_EQ(data().iNoticePanelType, 0);
    }
    // A result notice can be delayed by more than 5 s while another is open, so the wait is long
    // enough for one that was wrongly queued to appear.
    eng().runFor(6.0);
    EXPECT_EQ(data().iNoticePanelType, 0);
}

// The second field is coins and the third is diamonds: "0,120,7" gives 120 coins and 7 diamonds.
// One bad field refuses the whole list, so "0,-5,5" does not even grant its 5 diamonds. A list
// that is all zeros counts as a failure.
TEST_F(CloudCallbacksTest, ARedeemResultIsCheckedWholeBeforeAnythingIsGranted) {
    struct Case {
        const char* counts;
        int diamonds;
        int coins;
        bool success;
    };
    // The limits are tested from both sides: 10000 is granted and 10001 refused, and the last two
    // rows differ by one trailing field, of which the longer is refused.
    for (const Case& c : {Case{"0,0,50", 50, 0, true}, Case{"0,120,7", 7, 120, true}, Case{"0,0,0", 0, 0, false},
                          Case{"0,0,10001", 0, 0, false}, Case{"0,5,5x", 0, 0, false}, Case{"0,5,", 0, 0, false},
                          Case{"0,-5,5", 0, 0, false}, Case{"", 0, 0, false}, Case{"0,0,10000", 10000, 0, true},
                          Case{"0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0", 1, 0, true},
                          Case{"0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", 0, 0, false}}) {
        SCOPED_TRACE(c.counts);
        // Stored amounts are cleared so that each row compares with a total and not with what
        // earlier rows added.
        eng().prefs().deleteAll();
        results().clear();
        // Opens the request that the next message answers. Without it a valid list would be
        // ignored and no result would be told.
        cloud->UCheckCdKey("0123456789abcdef0123456789abcdef");
        fire("ResultCdKey", c.counts);
        EXPECT_EQ(gold(), c.diamonds);
        EXPECT_EQ(stored("DB_GB"), c.coins);
        // Comparing the whole list also proves that the windows were told exactly once.
        EXPECT_EQ(results(), std::vector<bool>{c.success});
        // The answer ended the request: the same message again is ignored.
        fire("ResultCdKey", c.counts);
        EXPECT_EQ(gold(), c.diamonds);
    }
}

TEST_F(CloudCallbacksTest, TheCloudsRejectionShowsTheRejection) {
    cloud->UCheckCdKey("0123456789abcdef0123456789abcdef");
    fire("ErrorCdKey", "");
    EXPECT_EQ(results(), std::vector<bool>{false});
}

// Amounts follow the same limits as redeem counts, from 1 to 10000. The number must be plain
// digits, so "pay 1e3" is refused, and a bare number counts only if it names a product, which
// 99999 does not.
TEST_F(CloudCallbacksTest, PartnerAnswersGrantOnceAndOnlyWhenValid) {
    struct Case {
        const char* answer;
        int diamonds;
        bool success;
    };
    for (const Case& c : {Case{"pay 100", 100, true}, Case{"pay 0", 0, false}, Case{"pay 10001", 0, false},
                          Case{"pay", 0, false}, Case{"pay 1e3", 0, false}, Case{"abc", 0, false},
                          Case{"99999", 0, false}, Case{"", 0, false}}) {
        SCOPED_TRACE(c.answer);
        eng().prefs().deleteAll();
        results().clear();
        android->CheckOstrelKey("0123456789012345678901");
        partner(c.answer);
        EXPECT_EQ(gold(), c.diamonds);
        EXPECT_EQ(results(), std::vector<bool>{c.success});
        EXPECT_FALSE(restarted());
    }
}

TEST_F(CloudCallbacksTest, APayIdAnswerFulfilsItsProductOnce) {
    // The expected amount comes from the game's own product table, so the test follows the data if
    // the pack changes. The check after it keeps a missing row, read as 0, from making the
    // comparison empty.
    const int diamonds = data().dDataChinaPay.getInt("Bubble_GOLD1", "igold");
    ASSERT_GT(diamonds, 0);
    android->CheckOstrelKey("0123456789012345678901");
    partner("1");
    const int after = gold();
    EXPECT_GE(after, diamonds);
    EXPECT_EQ(sink.pays, std::vector<std::string>{"paykey,Bubble_GOLD1|paytype,cdkey"});
    EXPECT_EQ(results(), std::vector<bool>{true});
    // The same answer delivered again, and the request's token offered again: nothing more.
    partner("1");
    EXPECT_EQ(gold(), after);
    // The product is asked for directly with the token of the request just answered. It must be
    // refused there too, not only when the message arrives a second time.
    EXPECT_FALSE(android->ResCdKey("Bubble_GOLD1", RedeemCodes::AnsweredToken()));
    EXPECT_EQ(gold(), after);
    EXPECT_EQ(sink.pays.size(), 1u);
}

TEST_F(CloudCallbacksTest, AnOpenAnswerUnlocksLevelsWithoutLoweringAScoreAndRestarts) {
    // The three values set up a player part of the way: level 5 has 2 stars to be raised, and its
    // score of 120000 is above the 88888 that unlocking gives, so it must stay.
    data().SaveUserDate("DB_iNowPassLevelID", 12);
    data().SaveUserDate("DB_LevelStar_5", 2);
    data().SaveUserDate("DB_LevelScore_5", 120000);
    android->CheckOstrelKey("0123456789012345678901");
    partner("open 30");
    // Level 5 had 2 stars, the others had none stored, and 30 is the last one opened. All must end
    // at 3, while level 31 stays untouched.
    for (int level : {1, 5, 12, 30}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(stored("DB_LevelStar_" + std::to_string(level)), 3);
    }
    EXPECT_EQ(stored("DB_LevelScore_5"), 120000);
    EXPECT_EQ(stored("DB_LevelScore_30"), 88888);
    EXPECT_EQ(stored("DB_LevelStar_31"), 0);
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 30);
    // The map is the one holding the next level to play, 31, and the stored id is one less than
    // what the lookup returns.
    EXPECT_EQ(stored("DB_iNowMapID"), user().GetMapForLevelID(31) - 1);
    EXPECT_TRUE(restarted());
    EXPECT_EQ(results(), std::vector<bool>{true});
}

// The count is held between 1 and 600: "open 0" still opens level 1, and "open 99999" stops at
// 600. Progress only moves up, so the small count leaves the passed level at 40.
TEST_F(CloudCallbacksTest, AnOpenCountIsClampedAndNeverLowersProgress) {
    data().SaveUserDate("DB_iNowPassLevelID", 40);
    android->CheckOstrelKey("0123456789012345678901");
    partner("open 0");
    EXPECT_EQ(stored("DB_LevelStar_1"), 3);
    EXPECT_EQ(stored("DB_LevelStar_2"), 0);
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 40);
    // The first answer ended its request, so a second one has to be opened before another answer
    // can count.
    android->CheckOstrelKey("0123456789012345678901");
    partner("open 99999");
    EXPECT_EQ(stored("DB_LevelStar_600"), 3);
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 600);
    // Without a number nothing changes, and the player is told it failed.
    eng().prefs().deleteAll();
    results().clear();
    // The successful opens above asked for a restart, so the scene is set back before checking
    // that the failed one does not.
    data().ChangeSceneType = EnumSceneType::MapScene;
    android->CheckOstrelKey("0123456789012345678901");
    partner("open");
    EXPECT_EQ(stored("DB_LevelStar_1"), 0);
    EXPECT_FALSE(restarted());
    EXPECT_EQ(results(), std::vector<bool>{false});
}

// Records are "lv", the level, the stars and the score. They are held until the end marker and
// then merged with the stored levels. Skipped records include levels 0 and 601, 4 stars, a
// negative score, a wrong number of fields and a missing prefix.
TEST_F(CloudCallbacksTest, ADownloadKeepsTheBetterCopyOfEachLevelAndAppliesAtItsEnd) {
    data().SaveUserDate("DB_GoogleID", "account");
    data().SaveUserDate("DB_iNowPassLevelID", 20);
    data().SaveUserDate("DB_LevelStar_3", 3);
    data().SaveUserDate("DB_LevelScore_3", 9000);
    // Opens the download that the following records belong to.
    android->FilebaseLoad();
    fire("ReturnDownLoadGoogleScore", "lv12,3,4500");
    fire("ReturnDownLoadGoogleScore", "lv3,1,100");
    fire("ReturnDownLoadGoogleScore", "lv25,2,3000");
    // Broken records are skipped, the others kept.
    for (const char* bad : {"lv0,3,1", "lv601,3,1", "lv7,4,1", "lv7,2,-1", "lv7,2", "lv7,2,1,1", "7,2,1", "lvx,2,1"})
        fire("ReturnDownLoadGoogleScore", bad);
    EXPECT_EQ(stored("DB_LevelStar_12"), 0);  // nothing lands before the end
    fire("ReturnDownLoadGoogleScore", "ReturnOver");
    EXPECT_EQ(stored("DB_LevelStar_12"), 3);
    EXPECT_EQ(stored("DB_LevelScore_12"), 4500);
    // The cloud's copy of level 3 was 1 star and 100 points, so the stored 3 stars and 9000 win.
    EXPECT_EQ(stored("DB_LevelStar_3"), 3);
    EXPECT_EQ(stored("DB_LevelScore_3"), 9000);
    EXPECT_EQ(stored("DB_LevelStar_25"), 2);
    EXPECT_EQ(stored("DB_LevelStar_7"), 0);
    // Level 25 was the highest record, so the passed level rises from 20 to 25.
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 25);
    EXPECT_TRUE(restarted());
    EXPECT_TRUE(FireBase::bDownloadFacebookData);
    // A second end changes nothing more.
    data().ChangeSceneType = EnumSceneType::MapScene;
    fire("ReturnDownLoadGoogleScore", "ReturnOver");
    EXPECT_FALSE(restarted());
    // The flag is static and would otherwise still be set in the next test.
    FireBase::bDownloadFacebookData = false;
}

// The end marker alone completes the request, so a player with nothing in the cloud is not left
// waiting.
TEST_F(CloudCallbacksTest, AnEmptyDownloadStillRestarts) {
    android->FilebaseLoad();
    fire("ReturnDownLoadGoogleScore", "ReturnOver");
    EXPECT_TRUE(restarted());
    FireBase::bDownloadFacebookData = false;
}

TEST_F(CloudCallbacksTest, TheCloudsLevelMovesTheChapterOrUploads) {
    data().SaveUserDate("DB_GoogleID", "account");
    data().SaveUserDate("DB_iNowPassLevelID", 10);
    android->FilebaseLoad();
    fire("ReturnReadFBNowLevel", "90");
    EXPECT_EQ(stored("DB_iNowMapID"), user().GetMapForLevelID(90) - 1);
    // A level the cloud cannot have is ignored.
    android->FilebaseLoad();
    fire("ReturnReadFBNowLevel", "601");
    EXPECT_EQ(stored("DB_iNowMapID"), user().GetMapForLevelID(90) - 1);
}

// Of the 60 friends the first 51 are asked, f0 to f50. The ranking is shown once, when as many
// answers have counted as friends were asked, and the player's own score is added to it.
TEST_F(CloudCallbacksTest, ARankingWaitsOnlyForTheFriendsAsked) {
    level().iNowSelectLevelIndex = 7;
    data().SaveUserDate("DB_LevelScore_7", 2500);
    social->UserId = "me";
    std::vector<std::string> friends;
    for (int i = 0; i < 60; ++i) friends.push_back("f" + std::to_string(i));
    cloud->UnitySearchRankScore(friends, 0);
    EXPECT_EQ(cloud->iFriendListRankCount, 51);
    // Someone not asked, a repeat and a broken answer are not counted.
    fire("ReturnRankScore", "f55,9000");
    // Only the first answer from f0 counts. The broken one from f1 leaves that friend still
    // awaited, so the proper answer in the loop is accepted.
    fire("ReturnRankScore", "f0,100");
    fire("ReturnRankScore", "f0,200");
    fire("ReturnRankScore", "f1,x");
    // Answers for f1 to f49, which with f0 makes 50 of 51. The third friend's answer is "Null",
    // which names nobody but still counts, and f3 has a score of 0. Neither will be listed.
    for (int i = 1; i < 50; ++i) fire("ReturnRankScore", i == 2 ? "Null" : "f" + std::to_string(i) + "," + std::to_string(i == 3 ? 0 : 1000 + i));
    EXPECT_TRUE(cloud->shown.empty());
    fire("ReturnRankScore", "f50,3000");
    ASSERT_EQ(cloud->shown.size(), 1u);
    const FireBase::Ranking& shown = cloud->shown.front();
    // The highest score comes first, which puts the last answer at the top and the player's 2500
    // second.
    EXPECT_EQ(shown.front(), (std::pair<std::string, int>{"f50", 3000}));
    EXPECT_EQ(shown[1], (std::pair<std::string, int>{"me", 2500}));
    for (const auto& [id, score] : shown) EXPECT_GT(score, 0) << id;
    // 51 asked, one "Null", one score of 0, plus the player.
    EXPECT_EQ(shown.size(), 50u);
    fire("ReturnRankScore", "f51,5000");  // after the end
    EXPECT_EQ(cloud->shown.size(), 1u);
}

TEST_F(CloudCallbacksTest, ARankingWithoutFriends) {
    level().iNowSelectLevelIndex = 7;
    social->UserId = "me";
    // With nobody to wait for, the ranking is finished inside the call. It is left out here
    // because the player has no score for the level yet, so the list would be empty.
    cloud->UnitySearchRankScore({}, 0);
    EXPECT_TRUE(cloud->shown.empty());
    data().SaveUserDate("DB_LevelScore_7", 2500);
    cloud->UnitySearchRankScore({}, 0);
    ASSERT_EQ(cloud->shown.size(), 1u);
    EXPECT_EQ(cloud->shown.front(), (FireBase::Ranking{{"me", 2500}}));
    // Kept instead of shown when asked to.
    cloud->bSearchNoShow = true;
    cloud->UnitySearchRankScore({}, 0);
    EXPECT_EQ(cloud->shown.size(), 1u);
    EXPECT_EQ(FireBase::_TempFriendListRank, (FireBase::Ranking{{"me", 2500}}));
}

TEST_F(CloudCallbacksTest, AConfirmedSaveUploadsOnlyWithAnAccount) {
    int closed = 0;
    // The hook captures nothing, so it reaches the local counter through a static pointer. It has
    // to be cleared before the test ends, because the counter goes with it.
    static int* closes = nullptr;
    closes = &closed;
    InitAndroid::PayWindows::CloseTopPanel = [] { ++*closes; };
    data().SaveUserDate("DB_LevelStar_1", 3);
    data().SaveUserDate("DB_LevelScore_1", 5000);
    // Without an account the save stops early: the panel is not closed and no request is left open
    // to be answered.
    android->FileBaseSave();
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(PendingRequests::IsPending(RequestKind::CloudResult));
    data().SaveUserDate("DB_GoogleID", "account");
    android->FileBaseSave();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(PendingRequests::IsPending(RequestKind::CloudResult));
    InitAndroid::PayWindows::CloseTopPanel = nullptr;
}

// The other notice stays open throughout. The result waits at least 5 s for it and then opens
// regardless, by 5.6 s, so the wait has an end.
TEST_F(CloudCallbacksTest, TheResultNoticeWaitsForAnOpenNotice) {
    // The hooks capture nothing, so what they read and count is static. Both are set again below
    // so that a repeated run starts from the same values.
    static bool noticeOpen = true;
    static int opened = 0;
    noticeOpen = true;
    opened = 0;
    InitAndroid::NoticeWindows::NoticeOpen = [] { return noticeOpen; };
    InitAndroid::NoticeWindows::OpenNotice = [] { ++opened; };
    data().SaveUserDate("DB_GoogleID", "account");
    android->FileBaseSave();
    send(InitAndroid::kNativeObject, "firebasereturn", "2");
    eng().runFor(5.0);
    EXPECT_EQ(opened, 0);
    eng().runFor(0.6);
    EXPECT_EQ(opened, 1);
    // The answer "2" selects this notice type.
    EXPECT_EQ(data().iNoticePanelType, 6);
    // A second result for the same save is not counted.
    send(InitAndroid::kNativeObject, "firebasereturn", "2");
    eng().runFor(6.0);
    EXPECT_EQ(opened, 1);
    InitAndroid::NoticeWindows::NoticeOpen = nullptr;
    InitAndroid::NoticeWindows::OpenNotice = nullptr;
}

TEST_F(CloudCallbacksTest, ReleaseBuildsIgnoreTheRemoteSwitches) {
    fire("InitUnityConfig1", "");
    fire("InitUnityConfig2", "");
    // Both switches follow the build: they come on where the developer commands are built in and
    // stay off elsewhere, so the same test holds for either.
    EXPECT_EQ(data().bInitUnityConfig1, DeveloperCommands::kBuilt);
    EXPECT_EQ(data().bInitUnityConfig2, DeveloperCommands::kBuilt);
}

}  // namespace
