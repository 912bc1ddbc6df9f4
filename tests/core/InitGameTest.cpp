// The network day: the request routine, its fallbacks, the day following midnight,
// the native time message, and what CheckOnline and the day keys make of it.
#include <chrono>
#include <functional>
#include <thread>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/TestScript.h"
#include "core/Util.h"
#include "engine/Log.h"
#include "engine/http/LoopbackHttpServer.h"
#include "engine/http/ScriptedHttp.h"
#include "tests/support/GameFixture.h"

namespace {

// Follows the network day from the time request to the code that uses it. InitGame asks the time
// service shortly after its first frame, turns the answer into a day in the device's zone, and
// keeps it in sNetTime and netTime, with resultTime telling whether the answer counts. Util and
// Keys then read those fields to build day keys and to decide CheckOnline. The fixture fixes the
// zone and the clock and uses scripted replies, so replies and settings must be in place before
// the object's first frames run; the last test uses a real socket instead.
constexpr int kChina = 8 * 3600;
// 2023-11-14 22:13:20 UTC: 2023-11-15 in UTC+8.
constexpr double kNov14 = 1700000000.0;
// 2026-01-01 00:00:00 UTC, 08:00 in UTC+8: the device's own date in these tests.
constexpr double kDeviceNow = 1767225600.0;
// The host has to match the time.host value set by useTimeService, or a scripted reply would not
// belong to the address requested.
const std::string kTimeUrl = "http://time.test/cgi-bin/gts/time5a.pr?a=1";

class InitGameTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock().setZone(std::make_shared<engine::FixedTimeZone>(kChina));
        clock().set(kDeviceNow);
    }

    // The cast is to a reference, so it throws std::bad_cast if the engine holds another client,
    // as it does once the socket test has called setHttp.
    engine::ScriptedHttp& http() { return dynamic_cast<engine::ScriptedHttp&>(eng().http()); }

    void useTimeService() { eng().settings().set("time.host", "time.test"); }

    // The start-up object of the first scene; its first frame starts the request.
    InitGame* create() { return eng().createNode("InitGame")->addComponent<InitGame>(); }
    // The default half second covers the tenth of a second that the request waits, plus a scripted
    // reply without delay.
    InitGame* startAndSettle(double seconds = 0.5) {
        InitGame* game = create();
        eng().runFor(seconds);
        return game;
    }
};

TEST_F(InitGameTest, NetworkAnswerGivesTheDayInTheDeviceZone) {
    useTimeService();
    http().script(kTimeUrl, {200, "t=1700000000;"});
    // Stored under the network day before the start, so reading 3 into iDareCount shows that the
    // key was built from 20231115 and not from the device's 20260101.
    TestScript::Instance().SetInt("168DB_DareCount20231115", 3);
    InitGame* game = startAndSettle();

    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().requests()[0].path, "/cgi-bin/gts/time5a.pr?a=1");
    EXPECT_EQ(game->sNetTime, "20231115");
    EXPECT_EQ(game->netTime, "20231115");
    EXPECT_EQ(game->resultTime, 1);
    EXPECT_EQ(DataManager::Instance().iDareCount, 3);
    EXPECT_EQ(Util::GetNowTime_Day(), "20231115");
    EXPECT_EQ(Util::getInterNetTime(), "20231115");
    EXPECT_EQ(Keys::PerDay("DB_ToDayGetBubble"), "168DB_ToDayGetBubble20231115");
    // The device says 1 January 2026: the days differ, so online-only features wait.
    EXPECT_FALSE(Util::CheckOnline());
}

TEST_F(InitGameTest, RequestWaitsATenthOfASecond) {
    useTimeService();
    http().script(kTimeUrl, {200, "t=1700000000;"});
    create();
    eng().runFor(0.05);
    EXPECT_TRUE(http().requests().empty());
    // 0.05 s and 0.1 s add up to 0.15 s, just past the wait.
    eng().runFor(0.1);
    EXPECT_EQ(http().requests().size(), 1u);
}

// One unusable reply. loggedAsError separates text that arrived but can't be read as a time, which
// is logged, from an empty body or a failed request, which is not.
struct BadReply {
    const char* name;
    engine::ScriptedReply reply;
    bool loggedAsError;
};

class InitGameBadReply : public InitGameTest, public ::testing::WithParamInterface<BadReply> {};

TEST_P(InitGameBadReply, FallsBackToTheDeviceDay) {
    useTimeService();
    // The TimedOut row answers after 5 s. With a limit of 1 s the fallback is due at about 1.1 s,
    // inside the 2 s that the test runs.
    eng().settings().set("time.timeoutSeconds", 1.0);
    http().script(kTimeUrl, GetParam().reply);
    engine::LogRecorder log;
    InitGame* game = startAndSettle(2.0);

    EXPECT_EQ(game->sNetTime, "20260101");
    EXPECT_EQ(game->netTime, "20260101");
    // The day fields are filled from the device, yet resultTime stays 0. That is what keeps
    // CheckOnline false although the day matches the device's.
    EXPECT_EQ(game->resultTime, 0);
    EXPECT_FALSE(Util::CheckOnline());
    EXPECT_EQ(Util::GetNowTime_Day(), "20260101");
    EXPECT_EQ(log.count(engine::LogKind::Error) > 0, GetParam().loggedAsError);
}

// A reply needs two leading characters and ten digits, so "t=17000000" with 10 characters and
// "t=170000000" with 11 are both short. SignInside has the right length but a minus among the ten,
// which a lenient number parser would accept. ServerError carries a good body, so there the status
// alone rejects it.
INSTANTIATE_TEST_SUITE_P(
    Replies, InitGameBadReply,
    ::testing::Values(BadReply{"Short", {200, "t=17000000"}, true},
                      BadReply{"ElevenCharacters", {200, "t=170000000"}, true},
                      BadReply{"NotANumber", {200, "t=17000x0000;"}, true},
                      BadReply{"SignInside", {200, "t=-700000000;"}, true},
                      BadReply{"Before2020", {200, "t=1500000000;"}, true},
                      BadReply{"After2100", {200, "t=9999999999;"}, true},
                      BadReply{"Empty", {200, ""}, false},
                      BadReply{"ServerError", {500, "t=1700000000;"}, false},
                      BadReply{"NoConnection", {0, "", "cannot connect"}, false},
                      BadReply{"TimedOut", {200, "t=1700000000;", "", 5.0}, false},
                      BadReply{"TooLarge", {200, "t=1700000000;" + std::string(8000, ' ')}, false}),
    [](const ::testing::TestParamInfo<BadReply>& p) { return std::string(p.param.name); });

TEST_F(InitGameTest, OffAndroidNoRequestIsMadeAndTheGameCountsAsOnline) {
    useTimeService();
    // The time service is configured, so it is the platform alone that stops the request. The
    // device's day is used with resultTime 0, and the game still counts as online.
    eng().platform().kind = engine::PlatformKind::Desktop;
    InitGame* game = startAndSettle();
    EXPECT_TRUE(http().requests().empty());
    EXPECT_EQ(game->sNetTime, "20260101");
    EXPECT_EQ(game->resultTime, 0);
    EXPECT_TRUE(Util::CheckOnline());
    EXPECT_EQ(Util::GetNowTime_Day(), "20260101");
}

TEST_F(InitGameTest, WithoutATimeServiceTheDeviceClockIsTheAnswer) {
    // No time.host is set here. Unlike the fallback after a failed request, the device clock then
    // counts as a real answer and resultTime is 1.
    InitGame* game = startAndSettle();
    EXPECT_TRUE(http().requests().empty());
    EXPECT_EQ(game->sNetTime, "20260101");
    EXPECT_EQ(game->netTime, "20260101");
    EXPECT_EQ(game->resultTime, 1);
    EXPECT_TRUE(Util::CheckOnline());
}

TEST_F(InitGameTest, DayFollowsMidnightWhileTheGameRuns) {
    // 23:59:30 local on 31 December 2025.
    clock().set(kDeviceNow - 8 * 3600 - 30);
    InitGame* game = startAndSettle(0.5);
    EXPECT_EQ(game->sNetTime, "20251231");

    eng().runFor(40);  // 00:00:10: the device has moved on, the day keys not yet
    EXPECT_EQ(Util::DeviceDay(), "20260101");
    EXPECT_EQ(Util::GetNowTime_Day(), "20251231");
    // The two days differ for now, 20251231 against 20260101, so the game is not online until the
    // stored day catches up.
    EXPECT_FALSE(Util::CheckOnline());

    // 0.5 s, 40 s and 21 s make 61.5 s since the start, or about 00:00:31 local time.
    eng().runFor(21);  // the minute's check has run
    EXPECT_EQ(Util::GetNowTime_Day(), "20260101");
    EXPECT_TRUE(Util::CheckOnline());

    // A day away in the background: resuming asks again at once.
    clock().advance(86400);
    eng().sendApplicationPause(true);
    eng().sendApplicationPause(false);
    // Just 0.2 s of running follows the resume, far less than the minute between checks, so the
    // new day comes from the resume itself.
    eng().runFor(0.2);
    EXPECT_EQ(Util::GetNowTime_Day(), "20260102");
}

TEST_F(InitGameTest, NetworkDayStaysUntilANewAnswerArrives) {
    useTimeService();
    // Fetched at 23:58:30 local on 31 December 2025; the next answer is past midnight.
    const long long start = static_cast<long long>(kDeviceNow) - 8 * 3600 - 90;
    clock().set(static_cast<double>(start));
    // The replies for one address are used in order. The second one is start + 125 s, which is
    // 00:00:35 on 1 January.
    http().script(kTimeUrl, {200, "t=" + std::to_string(start) + ";"});
    http().script(kTimeUrl, {200, "t=" + std::to_string(start + 125) + ";"});
    InitGame* game = startAndSettle(1);
    EXPECT_EQ(game->sNetTime, "20251231");
    EXPECT_TRUE(Util::CheckOnline());

    eng().runFor(99);  // 00:00:10: still the old day, and not online
    // The check after one minute fell at about 23:59:30, when the stored day and the device's day
    // were still the same, so it sent nothing. The old day must stay until an answer replaces it,
    // even though the device has passed midnight.
    EXPECT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(Util::GetNowTime_Day(), "20251231");
    EXPECT_FALSE(Util::CheckOnline());

    // 121 s have now run, so the second check, at about 120 s, has found the days different and
    // its reply has arrived.
    eng().runFor(21);  // the minute's check asked again
    EXPECT_EQ(http().requests().size(), 2u);
    EXPECT_EQ(Util::GetNowTime_Day(), "20260101");
    EXPECT_TRUE(Util::CheckOnline());
}

TEST_F(InitGameTest, AnOlderRequestsLateAnswerDoesNotSetTheDayBack) {
    useTimeService();
    http().script(kTimeUrl, {200, "t=1700000000;", "", 3.0});                 // 15 November, slow
    http().script(kTimeUrl, {200, "t=" + std::to_string(1700000000 + 86400) + ";"});  // 16 November
    InitGame* game = startAndSettle(0.5);
    // The second request goes out while the first still waits for its 3 s reply, so the answers
    // come back in the opposite order.
    game->GetTimeNetTime();
    eng().runFor(0.5);
    EXPECT_EQ(game->sNetTime, "20231116");
    eng().runFor(3);
    // Nothing is left on its way, so the day checked next can't be changed by the slow reply any
    // more.
    EXPECT_EQ(http().pendingCount(), 0u);
    EXPECT_EQ(game->sNetTime, "20231116");
}

TEST_F(InitGameTest, NativeTimeMessage) {
    InitGame* game = create();
    struct Case {
        const char* text;
        const char* netTime;
        std::int64_t resultTime;
    };
    // Ten digits are read as seconds, and the thirteen-digit value gives the same day as its first
    // ten digits. Nine digits, an empty text, letters and a time before 2020 all fall back to the
    // device day with resultTime 0.
    for (const Case& c : {Case{"1700000000", "20231115", 1}, Case{"1700000000123", "20231115", 1},
                          Case{"170000000", "20260101", 0}, Case{"", "20260101", 0},
                          Case{"abcdefghij", "20260101", 0}, Case{"0000000001", "20260101", 0}}) {
        // The marker shows that each message writes netTime; without it a row could pass on the
        // value left by the row before.
        game->netTime = "x";
        game->InitTimeChina(c.text);
        EXPECT_EQ(game->netTime, c.netTime) << c.text;
        EXPECT_EQ(game->resultTime, c.resultTime) << c.text;
        // The message fills netTime and resultTime but not sNetTime, which belongs to the request.
        // No frame has run yet, so the request can't have filled it either.
        EXPECT_TRUE(game->sNetTime.empty()) << c.text;
    }
    // And as the native side sends it.
    eng().bridge().send("InitGame", "InitTimeChina", "1700086400");
    eng().step(0.01f);
    EXPECT_EQ(game->netTime, "20231116");
}

TEST_F(InitGameTest, SecondCopyDestroysItself) {
    InitGame* first = create();
    InitGame* second = create();
    // Both nodes are called "InitGame" until this step, in which the second copy gives way to the
    // published one.
    eng().step(0.01f);
    EXPECT_EQ(InitGame::Action.get(), first);
    EXPECT_TRUE(first->node().keptAcrossLoads());
    EXPECT_EQ(eng().find("InitGame"), &first->node());
    (void)second;
    // Messages are addressed by node name, so a copy left behind could take this one and the first
    // object would miss it.
    eng().bridge().send("InitGame", "InitTimeChina", "1700000000");
    eng().step(0.01f);
    EXPECT_EQ(first->netTime, "20231115");
}

// Each row: a stored number at the ends of its range, the start-up step that
// reads it, and what that step makes of it. The player's other values stay.
TEST_F(InitGameTest, StoredNumbersOutOfRangeReadAsMissing) {
    // step points to the start-up method that the row calls directly, check tests the result, and
    // logged tells whether an error naming the key and the value is expected.
    struct Row {
        const char* name;
        const char* key;
        int stored;
        void (InitGame::*step)();
        std::function<void()> check;
        bool logged;
    };
    TestScript& store = TestScript::Instance();
    const int now = static_cast<int>(kDeviceNow);
    const Row rows[] = {
        {"the last passed level at the int maximum", "168DB_iNowPassLevelID", 2147483647, &InitGame::XiuzhengData,
         [&] { EXPECT_FALSE(store.i_HasKey("168DB_LevelStar_1")); }, true},
        {"the last passed level past the last level", "168DB_iNowPassLevelID", 100000, &InitGame::XiuzhengData,
         [&] { EXPECT_FALSE(store.i_HasKey("168DB_LevelStar_1")); }, true},
        {"the last passed level below zero", "168DB_iNowPassLevelID", -5, &InitGame::XiuzhengData,
         [&] { EXPECT_FALSE(store.i_HasKey("168DB_LevelStar_1")); }, true},
        {"a sane last passed level", "168DB_iNowPassLevelID", 3, &InitGame::XiuzhengData,
         [&] {
             // A stored 3 fills in level 2 but not level 3, so the repair stops before the stored
             // level. This shows why a huge number must be refused: it would set how many levels
             // are written.
             EXPECT_EQ(store.GetInt("168DB_LevelStar_2"), 3);
             EXPECT_EQ(store.GetInt("168DB_LevelScore_2"), 88888);
             EXPECT_FALSE(store.i_HasKey("168DB_LevelStar_3"));
         },
         false},
        {"the prop list's time at the int minimum", "168DB_RDaojuList_Time", -2147483647 - 1,
         &InitGame::InitFistLoginGameDay, [&] { EXPECT_EQ(store.GetInt("168DB_RDaojuList_Time"), now); }, true},
        {"a recent prop list time", "168DB_RDaojuList_Time", now - 100, &InitGame::InitFistLoginGameDay,
         [&] { EXPECT_EQ(store.GetInt("168DB_RDaojuList_Time"), now - 100); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows share one store, so it is emptied first. The gold is a bystander that must still be
        // 42 after the step.
        eng().prefs().deleteAll();
        store.SetInt("168DB_Gold", 42);
        store.SetInt(row.key, row.stored);
        InitGame* game = create();
        // No frame runs between create() and the step, so what is logged here comes from the step
        // under test.
        engine::LogRecorder log;
        (game->*row.step)();
        row.check();
        // The text must hold both the key and the rejected number, such as "168DB_iNowPassLevelID
        // is -5"; for the sane rows it must be absent.
        EXPECT_EQ(log.contains(engine::LogKind::Error, std::string(row.key) + " is " + std::to_string(row.stored)),
                  row.logged);
        EXPECT_EQ(store.GetInt("168DB_Gold"), 42);
        // The frame lets the removal finish before the next row makes its own object, as a second
        // live copy would destroy itself.
        eng().destroy(&game->node());
        eng().runFrames(1);
    }
}

TEST_F(InitGameTest, ParseTimeReply) {
    // The first two characters are skipped whatever they are, the next ten are the number, and
    // anything after them is ignored.
    EXPECT_EQ(InitGame::ParseTimeReply("t=1700000000"), 1700000000);
    EXPECT_EQ(InitGame::ParseTimeReply("xx1577836800tail"), 1577836800);
    // The range starts at 1577836800, 2020-01-01 00:00 UTC, which is accepted, and ends before
    // 4102444800, 2100-01-01 00:00 UTC, which is not.
    EXPECT_EQ(InitGame::ParseTimeReply("xx1577836799"), std::nullopt);
    EXPECT_EQ(InitGame::ParseTimeReply("xx4102444799"), 4102444799);
    EXPECT_EQ(InitGame::ParseTimeReply("xx4102444800"), std::nullopt);
    // A bare number has ten characters: with two skipped just eight remain, so it is refused
    // although its value would be in range.
    EXPECT_EQ(InitGame::ParseTimeReply("1700000000"), std::nullopt);
}

// ------------------------------------------------------------------ CheckOnline and the day keys

struct OnlineCase {
    // The inputs of CheckOnline and the expected answer. resultTime and sNetTime have no effect
    // when startUpObject is false, because no InitGame is made to hold them.
    const char* name;
    bool testPack;
    bool unityConfig1;
    engine::PlatformKind platform;
    bool startUpObject;
    std::int64_t resultTime;
    const char* sNetTime;
    bool online;
};

class CheckOnlineMatrix : public InitGameTest, public ::testing::WithParamInterface<OnlineCase> {};

TEST_P(CheckOnlineMatrix, Answers) {
    const OnlineCase& c = GetParam();
    DataManager::Instance().bisTestPack = c.testPack;
    DataManager::Instance().bInitUnityConfig1 = c.unityConfig1;
    eng().platform().kind = c.platform;
    if (c.startUpObject) {
        InitGame* game = create();
        // The fields are written directly and no frame runs afterwards, so the request routine
        // can't replace them before the check.
        game->resultTime = c.resultTime;
        game->sNetTime = c.sNetTime;
    }
    EXPECT_EQ(Util::CheckOnline(), c.online);
}

using engine::PlatformKind;
// The test pack and the remote switch answer true even without a start-up object, and Desktop does
// so with resultTime 0. On Android and iPhone both conditions are needed: resultTime 1 and a day
// equal to the device's, which is why the NoAnswer row fails although its day is today's.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckOnlineMatrix,
    ::testing::Values(OnlineCase{"TestPack", true, false, PlatformKind::Android, false, 0, "", true},
                      OnlineCase{"RemoteSwitch", false, true, PlatformKind::Android, false, 0, "", true},
                      OnlineCase{"Desktop", false, false, PlatformKind::Desktop, true, 0, "", true},
                      OnlineCase{"NoStartUpObject", false, false, PlatformKind::Android, false, 0, "", false},
                      OnlineCase{"NoAnswer", false, false, PlatformKind::Android, true, 0, "20260101", false},
                      OnlineCase{"AnswerToday", false, false, PlatformKind::Android, true, 1, "20260101", true},
                      OnlineCase{"AnswerAnotherDay", false, false, PlatformKind::Android, true, 1, "20251231", false},
                      OnlineCase{"IPhoneToday", false, false, PlatformKind::IPhone, true, 1, "20260101", true},
                      OnlineCase{"IPhoneNoAnswer", false, false, PlatformKind::IPhone, true, 0, "20260101", false}),
    [](const ::testing::TestParamInfo<OnlineCase>& p) { return std::string(p.param.name); });

TEST_F(InitGameTest, DayKeysUseTheNetworkDayOnlyWhenItIsKnown) {
    EXPECT_EQ(Util::GetNowTime_Day(), "20260101");
    // Without a network day the two helpers differ: one falls back to the device day, the other
    // gives "0", which then ends up in the PerNetDay key.
    EXPECT_EQ(Util::getInterNetTime(), "0");
    InitGame* game = create();
    EXPECT_EQ(Util::GetNowTime_Day(), "20260101");
    EXPECT_EQ(Util::getInterNetTime(), "0");
    EXPECT_EQ(Keys::PerNetDay("DB_TaskCount"), "168DB_TaskCount0");
    // Two different days show which field each helper reads: GetNowTime_Day takes sNetTime and
    // getInterNetTime takes netTime.
    game->sNetTime = "20231115";
    game->netTime = "20231114";
    EXPECT_EQ(Util::GetNowTime_Day(), "20231115");
    EXPECT_EQ(Util::getInterNetTime(), "20231114");
    // With this switch on, the device day is used even though a network day is known.
    DataManager::Instance().bInitUnityConfig1 = true;
    EXPECT_EQ(Util::GetNowTime_Day(), "20260101");
}

// ------------------------------------------------------------------ over a real socket

TEST_F(InitGameTest, RealRequestAgainstALocalServer) {
    engine::LoopbackHttpServer server;
    ASSERT_TRUE(server.running());
    // Routed and counted by path without the query, while the request itself carries one.
    server.route("/cgi-bin/gts/time5a.pr", 200, "t=1700000000;");
    // The real client has to replace the scripted one before the object exists, since its first
    // frames send the request.
    eng().setHttp(engine::makeNetworkHttpClient(eng()));
    eng().settings().set("time.host", server.host());

    InitGame* game = create();
    // Engine time and real time run apart here: a step adds 1/60 s to the engine, and the sleep
    // gives the socket real time to answer. The loop ends at the first answer, or after 400
    // rounds, which is about 6.7 s of engine time and at least 2 s of real time.
    for (int i = 0; i < 400 && game->resultTime == 0; ++i) {
        eng().step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(server.hits("/cgi-bin/gts/time5a.pr"), 1);
    EXPECT_EQ(game->resultTime, 1);
    EXPECT_EQ(game->sNetTime, "20231115");
}

}  // namespace
