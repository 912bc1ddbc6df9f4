// The analytics managers: the start of both services, the crash reporter's
// player id, every event of the catalogue, the once-only events and the player
// id across restarts and installations.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/setup/GameSetup.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/platform/GuidManager.h"
#include "core/platform/PurchaseFront.h"
#include "core/platform/aliyunlog.h"
#include "core/platform/ZavrelFirebaseManager.h"
#include "engine/Log.h"
#include "engine/standins/AnalyticsStandIn.h"
#include "engine/standins/CloudStandIn.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/standins/StoreStandIn.h"
#include "presentation/BaseUIAnimation.h"
#include "tests/support/GameFixture.h"

namespace {

// 2026-01-01 13:05:09 UTC.
constexpr double kAfternoon = 1767225600.0 + 13 * 3600 + 5 * 60 + 9;
// Seeded under the prefs key in some tests, so the expected texts can be built from a known id
// instead of a random one.
constexpr const char* kGuid = "0f8e2a64-6a1c-4c1e-9b0e-3f1d2c4b5a69";
using Args = std::vector<std::string>;

class AnalyticsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // Assigned before the base set-up runs, so the base already sees this test's own
        // directory. The TempDir is a member, so it stays in place while restartGame() brings the
        // game up again.
        dataDir_ = dir.path();
        EngineTest::SetUp();
        prepare();
    }
    // Runs after the first set-up and again after each restart, so both runs see a zone with no
    // offset and a clock at 13:05:09. The expected time texts depend on both.
    void prepare() {
        clock().setZone(std::make_shared<engine::FixedTimeZone>(0));
        clock().set(kAfternoon);
        // The returned reference is dropped; the call is made only for its effect on the current
        // engine.
        engine::PhoneStandIns::of(eng());
    }
    void restartGame() {
        restart();
        prepare();
    }
    // The holders as the first scene makes them.
    void startServices() {
        // The id holder is created first, ahead of the two managers whose calls carry the player
        // id.
        eng().createNode("GuidManager")->addComponent<GuidManager>();
        eng().createNode("ZavrelFirebaseManager")->addComponent<ZavrelFirebaseManager>();
        eng().createNode("ZavrelUnityAnalyticsManager")->addComponent<ZavrelUnityAnalyticsManager>();
    }
    engine::AnalyticsStandIn& analytics() { return engine::PhoneStandIns::of(eng()).analyticsService(); }
    engine::RecordingStandIn& crashReporter() { return engine::PhoneStandIns::of(eng()).crashReporter(); }
    // Flattens each logEvent call to its argument list: the event name, then keys and values in
    // turn. For a select_content event, index 2 is therefore the content type and index 4 the item
    // id.
    std::vector<Args> events() {
        std::vector<Args> out;
        for (const auto& c : analytics().calls("logEvent")) out.push_back(c.args);
        return out;
    }
    std::vector<std::string> crashIds() {
        std::vector<std::string> out;
        // A call without arguments is kept as an empty text, so it still counts when a test
        // compares the number of ids sent.
        for (const auto& c : crashReporter().calls("setUserId")) out.push_back(c.args.empty() ? "" : c.args[0]);
        return out;
    }

    testsupport::TempDir dir;
};

// Calls the static senders directly, without startServices(), and compares whole argument lists,
// so a changed separator or field order fails as well as a wrong value.
TEST_F(AnalyticsTest, EveryEventCarriesItsContentTypeAndItemId) {
    eng().prefs().setString(GuidManager::USERGUID_PLAYERPREFS_KEY, kGuid);
    // The booster and product-request events take their level_id:33 from this selected level. The
    // level events carry the number they are called with, such as 31 or 34.
    LevelManager::Instance().iNowSelectLevelIndex = 33;
    const std::string g = std::string("user_id:") + kGuid;
    // This text uses a 12-hour clock, so 13:05:09 reads 01:05:09. The game-open event writes its
    // time in another form, with the hour as 13.
    const std::string t = "##time:2026/01/01 01:05:09";
    auto select = [](std::string type, std::string item) {
        return Args{"select_content", "content_type", std::move(type), "item_id", std::move(item)};
    };
    using Manager = ZavrelFirebaseManager;
    struct Case {
        const char* what;
        std::function<void()> send;
        Args event;
    };
    // The texts are exact down to the end: a completed purchase closes with a bare "##" and has no
    // level_id, while a product asked for ends in its level.
    const Case cases[] = {
        {"game open", [] { Manager::GameOpen(); }, select("game_open", g + "##event_time:01/01/2026 13:05:09")},
        {"level start", [] { Manager::LevelStart(31); }, select("LevelStart", g + "##level_id:31" + t + "##start_count:1")},
        {"level quit", [] { Manager::LevelQuit(34); }, select("LevelQuit", g + "##level_id:34" + t + "##start_count:1")},
        {"level fail", [] { Manager::LevelFail(33); }, select("LevelFail", g + "##level_id:33" + t + "##start_count:1")},
        {"bucket 2's booster", [] { Manager::SeletSkill(2 + 10); },
         select("SeletSkill:12", g + "##skill_id:12" + t + "##start_count:1##level_id:33")},
        {"a product asked for", [] { Manager::BuyProduct("bubble_gold1"); },
         select("BuyProduct:bubble_gold1", g + "##product_id:bubble_gold1" + t + "##start_count:1##level_id:33")},
        {"a purchase completed", [] { Manager::BuyProductSuccess("bubble_gold1"); },
         select("BuyProductSuccess:bubble_gold1", g + "##product_id:bubble_gold1" + t + "##start_count:1##")},
        {"an interstitial shown", [] { Manager::InnerShowLog(Manager::AdsLevel::mid); },
         select("inner_show", g + "##inner_level:mid")},
        {"a rewarded advert shown", [] { Manager::RewardShowLog(Manager::AdsLevel::high); },
         select("reward_show", g + "##reward_level:high")},
        {"level 15 reached", [] { Manager::arrive_15(); }, Args{"arrive_15", "count", "1"}},
        {"the first rewarded advert", [] { Manager::watchOnceRewardAd(); },
         Args{"watch_first_rewardAd", "watch_first_rewardAd_count", "1"}},
        {"the second service's level start", [] { ZavrelUnityAnalyticsManager::LevelStart(35); },
         Args{"LevelStart", "user_id", kGuid, "level_id", "35", "time", "2026/01/01 01:05:09"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied before each case, so the size check below proves that one call sends exactly one
        // event.
        analytics().clear();
        c.send();
        // An assertion that stops the test, because the next line reads the first element.
        ASSERT_EQ(events().size(), 1u);
        EXPECT_EQ(events()[0], c.event);
    }
    // The clear at the top of the loop leaves only the calls of the last case here. The second
    // service's LevelStart must therefore stay last in the table, or its flush is wiped before
    // this count.
    EXPECT_EQ(analytics().calls("flush").size(), 1u);  // the second service flushes its event
}

// Follows the start frame by frame. Both requests go out while the holders are being created,
// nothing has been answered after one frame, and the second frame brings the ready state, the
// game-open event and the crash reporter's id together.
TEST_F(AnalyticsTest, TheReadyServiceOpensTheGameAndTheCrashReporterGetsTheIdOnce) {
    eng().prefs().setString(GuidManager::USERGUID_PLAYERPREFS_KEY, kGuid);
    startServices();
    ASSERT_TRUE(ZavrelFirebaseManager::THIS);
    ZavrelFirebaseManager& manager = *ZavrelFirebaseManager::THIS;
    EXPECT_EQ(analytics().calls("checkDependencies").size(), 1u);
    EXPECT_EQ(analytics().calls("start").at(0).args, (Args{"analyticsUserId", kGuid}));

    eng().runFrames(1);  // the answers are on their way
    EXPECT_FALSE(manager.InitOver());
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(crashIds().empty());

    eng().runFrames(1);  // the service is ready: the game-open event, then the id on this first frame
    EXPECT_TRUE(manager.InitOver());
    EXPECT_TRUE(manager.app.has_value());
    EXPECT_FALSE(manager.opening);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0][2], "game_open");
    EXPECT_EQ(crashIds(), Args{kGuid});
    EXPECT_TRUE(ZavrelUnityAnalyticsManager::THIS->started);

    // Many more frames must add nothing: the id is handed over once, not on every frame in which
    // the service is ready.
    eng().runFrames(30);
    EXPECT_EQ(events().size(), 1u);
    EXPECT_EQ(crashIds().size(), 1u);

    // A second copy of the holders goes, and starts nothing.
    startServices();
    // Three frames are one more than the first start needed, so an answer to a second copy would
    // have arrived by now.
    eng().runFrames(3);
    EXPECT_EQ(analytics().calls("checkDependencies").size(), 1u);
    EXPECT_EQ(events().size(), 1u);
    EXPECT_EQ(crashIds().size(), 1u);
}

TEST_F(AnalyticsTest, AnUnavailableServiceLogsOneErrorAndSendsNothing) {
    // Set before the holders exist, because the dependency check is requested while they are
    // created.
    analytics().setDependencyStatus("UnavailableMissing");
    engine::LogRecorder log;
    startServices();
    // The ready case needs two frames; five leave room for the failed answer to arrive before the
    // senders are tried.
    eng().runFrames(5);
    ZavrelFirebaseManager::LevelFail(3);
    ZavrelFirebaseManager::SeletSkill(4);
    ZavrelFirebaseManager::watchOnceRewardAd();
    eng().runFrames(5);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(crashIds().empty());
    EXPECT_FALSE(ZavrelFirebaseManager::THIS->InitOver());
    // Counts across the start and the three senders. Only the failed check may log an error, and
    // its text must name the status; the senders that are then held back stay quiet.
    int errors = 0;
    for (const auto& line : log.lines())
        if (line.kind == engine::LogKind::Error) {
            ++errors;
            EXPECT_NE(line.text.find("UnavailableMissing"), std::string::npos);
        }
    EXPECT_EQ(errors, 1);
}

TEST_F(AnalyticsTest, TheSecondServiceIgnoresAConsentFailureOnly) {
    // Pairs each start result with the expected started flag: a consent failure counts as started,
    // a network failure does not.
    const std::pair<const char*, bool> cases[] = {{"ok", true}, {"ConsentCheckFailed", true}, {"NetworkError", false}};
    for (const auto& [result, started] : cases) {
        SCOPED_TRACE(result);
        // Each case gets a fresh game. The result is set after the restart and before the holders
        // are made, since the start request goes out with their creation.
        restartGame();
        analytics().setStartResult(result);
        startServices();
        eng().runFrames(2);
        EXPECT_EQ(ZavrelUnityAnalyticsManager::THIS->started, started);
        ZavrelUnityAnalyticsManager::LevelStart(3);  // sent either way
        // Looks at the last name only, because other events, such as the first service's
        // game-open, may stand before it.
        EXPECT_EQ(analytics().eventNames().back(), "LevelStart");
    }
}

TEST_F(AnalyticsTest, ThePlayerIdIsKeptAfterARestart) {
    startServices();
    eng().runFrames(2);
    const std::string id = GuidManager::UserGuid();
    // A UUID in text form has 32 hex digits and 4 hyphens, 36 characters in all.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(GuidManager::THIS->userGuid, id);
    EXPECT_EQ(crashIds(), Args{id});

    restartGame();
    startServices();
    eng().runFrames(2);
    EXPECT_EQ(GuidManager::UserGuid(), id);
    // The same id is reported again, once, in the new run: the once-only rule for the crash
    // reporter holds per run, not per installation.
    EXPECT_EQ(crashIds(), Args{id});
    EXPECT_NE(events().at(0)[4].find("user_id:" + id), std::string::npos);
}

TEST_F(AnalyticsTest, EachInstallationHasAnIdOfItsOwn) {
    // Two fresh installations start alike in every seeded source; their ids still differ.
    const std::string first = GuidManager::UserGuid();
    // Wipes the stored id before the restart. Without this the second run would read the first id
    // back, as the restart test shows, and the two would be equal.
    eng().prefs().deleteAll();
    restartGame();
    const std::string second = GuidManager::UserGuid();
    EXPECT_NE(first, second);
    // Index 14 is the first digit of the third group: 8 digits, a hyphen, 4 digits and a hyphen
    // come before it. In kGuid it is the 4 of "4c1e".
    EXPECT_EQ(second[14], '4');  // a random (version 4) UUID
}

// The once-only rule rests on a stored flag whose key is the event's own name. It stops the second
// call in the same run and, since prefs outlive the restart, the call in the next run too.
TEST_F(AnalyticsTest, TheFirstRewardedAdvertIsReportedOncePerInstallation) {
    ZavrelFirebaseManager::watchOnceRewardAd();
    ZavrelFirebaseManager::watchOnceRewardAd();
    EXPECT_EQ(analytics().eventNames(), Args{"watch_first_rewardAd"});
    EXPECT_EQ(eng().prefs().getInt("watch_first_rewardAd"), 1);
    restartGame();
    ZavrelFirebaseManager::watchOnceRewardAd();
    EXPECT_TRUE(analytics().eventNames().empty());
}

}  // namespace

// ---- what leaves the game's code: no secret in a line, an event or a record

struct RecordSink final : aliyunlogSink {
    std::vector<std::string> records;
    // Copies both views into one string, because a string_view owns no text and the record is read
    // long after the call. Type and body are joined so that one search covers both.
    void Receive(std::string_view type, std::string_view body) override {
        records.push_back(std::string(type) + "|" + std::string(body));
    }
};

class AnalyticsPrivacyTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // A static that outlives a single test. Cleared here, so finding it true later proves that
        // this run reached the start.
        InitGame::bStartFlag = false;
        BaseUIAnimation::ResetStatics();
        aliyunlog::AttachSink(&sink);
    }
    void TearDown() override {
        // Detached before the base tears down, because the sink is a member of this fixture and
        // the log holds only a pointer to it.
        aliyunlog::AttachSink(nullptr);
        AnalyticsTest::TearDown();
    }
    RecordSink sink;
};

// Plants marked secrets, plays through start-up, sign-in, two purchases and a level's end, then
// searches the gathered text for them.
TEST_F(AnalyticsPrivacyTest, NoLineEventOrRecordHoldsATokenOrAnAccountId) {
    // Every secret of the run shares one marker, so a single search finds any of them.
    const std::string token = "tok-SECRET-5f1e";
    eng().platform().deviceId = "device-SECRET-77";
    eng().settings().set("store.packageName", "org.example.bubble");
    engine::PhoneStandIns::of(eng()).cloud().allowSignIn(true, "account-SECRET-42");
    DataManager::Instance().SaveUserDate("DB_FaceBookID", "social-SECRET-9");
    // Recording begins before InstallGame, so the lines of the start-up are searched too.
    engine::LogRecorder log;

    InstallGame(eng());
    eng().runFor(3.0);  // start-up, the title and the first level
    ASSERT_TRUE(InitGame::bStartFlag);
    eng().bridge().call("Cloud", "signIn");
    // The message's parts are separated by "#": the pay key, the package name set above, the
    // product id and last the token with the marker.
    eng().bridge().send(PayManager::kNativeObject, "GoogleCallBack",
                        "Bubble_GOLD1#org.example.bubble#bubble_gold1#" + token);
    eng().runFor(2.0);
    // A purchase on the store's own road too; its token is the stand-in's.
    engine::StoreStandIn& store = engine::PhoneStandIns::of(eng()).store();
    store.setRoad(engine::StoreStandIn::Road::Both);
    EXPECT_GT(PurchaseFront::Buy("Bubble_GOLD2"), 0);
    eng().runFor(2.0);
    const std::string storeToken = store.lastToken();
    // Must hold before the search below: an empty token would be found at position 0 of every text
    // and fail each line for the wrong reason.
    ASSERT_FALSE(storeToken.empty());
    ZavrelFirebaseManager::BuyProduct("bubble_gold1");
    LevelManager::Instance().iNowSelectLevelIndex = 1;
    aliyunlog::LevelLog("win");
    ZavrelFirebaseManager::LevelFail(1);
    eng().runFor(1.0);

    // This and the next check prove that the purchase and the sign-in really went through.
    // Otherwise the search could pass because the secrets were never handled.
    EXPECT_TRUE(log.contains("Bubble_GOLD1")) << "the purchase reached the wallet";
    EXPECT_EQ(DataManager::Instance().GetUserDataS("DB_GoogleID"), "account-SECRET-42");
    std::vector<std::string> seen;
    for (const auto& line : log.lines()) seen.push_back("log: " + line.text);
    // Of the bridge calls, only those to the two reporting services are searched; other targets
    // may carry an account id or a token as part of their work. Each text is prefixed with its
    // source, so a failure tells where it came from.
    for (const auto& call : eng().bridge().calls())
        if (call.target == "Analytics" || call.target == "CrashReporter")
            for (const auto& arg : call.args) seen.push_back(call.target + ": " + arg);
    for (const auto& record : sink.records) seen.push_back("record: " + record);
    // An empty source would make the search pass without testing anything, so records, events and
    // crash ids must each be present.
    EXPECT_FALSE(sink.records.empty());
    EXPECT_FALSE(analytics().calls("logEvent").empty());
    EXPECT_FALSE(crashIds().empty());
    EXPECT_TRUE(log.contains("购买商品成功 打点:bubble_gold2"));
    for (const auto& text : seen) {
        EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
        EXPECT_EQ(text.find(storeToken), std::string::npos) << text;
    }
}
