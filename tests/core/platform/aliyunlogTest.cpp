// The remote event log: the exact body of each record, the error text's
// escaping, the pay-key side effects and the send step's sink.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ConfigTable.h"
#include "core/platform/aliyunlog.h"
#include "engine/Log.h"
#include "tests/core/CoreTestSupport.h"

namespace {

// Keeps type and body apart, in order of arrival, and copies them into strings because the views
// passed in own no text.
struct RecordingSink final : aliyunlogSink {
    std::vector<std::pair<std::string, std::string>> records;
    void Receive(std::string_view type, std::string_view body) override { records.emplace_back(type, body); }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const auto& r : records) out.push_back(r.first);
        return out;
    }
};

// Pay rows with every column the purchase record reads.
constexpr const char* kPayFixture =
    "fixture\n"
    "id,desc,iMoney,payid,igold,igb,skill1,skill2,skill3,skill4,skill5,skill6,skill7,iLoveInfinite,iLoveInfinite05,\n"
    "GameSkill5,Boosters 5 and 6,0.99,12,0,0,0,0,0,1,5,5,0,0,0,\n"
    "fzgz24,Lives for a day,6,30,20,8000,1,2,3,4,5,6,7,24,1,\n";

// Gives each test a level in progress with known numbers, and a sink that sees every record sent.
// Tests that need other values overwrite them after this set-up.
class aliyunlogTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        aliyunlog::AttachSink(&sink);
        // A static that would otherwise carry the enter time of an earlier test into this one.
        aliyunlog::levelEnterTime = 0;
        LevelManager& lv = level();
        lv.iNowSelectLevelIndex = 42;
        lv.iFailureAll = 3;
        // The two bubble counts differ on purpose in the expected bodies: a won level reports
        // iBubbleCountOver, 4, and the other states that report balls use iBubbleCount, 9.
        lv.iBubbleCount = 9;
        lv.iBubbleCountOver = 4;
        lv.iNowScore = 2500;
        lv.star1 = 1000;
        lv.star2 = 2000;
        lv.star3 = 3000;
        lv.iNowStar = 2;
    }
    void TearDown() override {
        // The sink dies with the fixture, so the pointer to it is taken back first.
        aliyunlog::AttachSink(nullptr);
        CoreTest::TearDown();
    }
    // The body of the last record of a type (empty: none).
    std::string last(const std::string& type) const {
        // The loop runs to the end and overwrites earlier matches, which leaves the newest body.
        // Tests also use the empty result to show that no record of a type was sent.
        std::string found;
        for (const auto& [t, body] : sink.records)
            if (t == type) found = body;
        return found;
    }
    RecordingSink sink;
};

// Builds the booster part of a finished level's record: 13 free and paid pairs, all zero except
// free 3 and paid 12. boosterList(2, 1) gives "levelusefree3,2|levelusepay3,0" and
// "levelusefree12,0|levelusepay12,1". Bars stand between pairs, with none at the end.
std::string boosterList(int freeThree, int payTwelve) {
    std::string list;
    for (int n = 1; n <= 13; ++n) {
        if (n > 1) list += "|";
        list += "levelusefree" + std::to_string(n) + "," + std::to_string(n == 3 ? freeThree : 0) + "|levelusepay" +
                std::to_string(n) + "," + std::to_string(n == 12 ? payTwelve : 0);
    }
    return list;
}

TEST_F(aliyunlogTest, EachRecordHasItsExactBody) {
    // Swaps in the small pay table, so the purchase bodies below can be checked column by column
    // against its two rows.
    data().dDataChinaPay = ConfigTable::Parse("ChinaPay", kPayFixture);
    // Starts with a bar because it is joined straight on to "levelstate," and the state's name.
    const std::string head = "|thislevelid,42|losecount,3|levelnowid,42|";
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* type;
        std::string body;
    };
    // The fzgz24 row has 20 in its igold column, yet the record must say payigold,1000, while its
    // other columns pass through unchanged, such as 8000 for igb. In both purchase bodies
    // losecount stands between payskill6 and payskill7, so the order is not simply that of the
    // table.
    const Case cases[] = {
        {"a grant of 100 coins", [&] { granter().addRewardAll(2, 100, nullptr, false, "def", "def", 0); },
         "rewardskill", "sendtype,def|localid,def|skillid,2|skillcount,100"},
        {"a panel opens", [] { aliyunlog::OpenAndClickBtn("Play", "", ""); }, "panelandbtn", "pname,Play|bname,"},
        {"a tutorial panel", [] { aliyunlog::OpenAndClickBtn("GuideMaxUI", "7", ""); }, "panelandbtn",
         "pname,GuideMaxUI|bname,7"},
        {"a panel error, escaped once", [] { aliyunlog::OpenAndClickBtn("Shop", "buy", "1+1 is 100% sure?"); },
         "panelandbtn", "pname,Shop|bname,buy|panel_errors,1%2B1 is 100%25 sure%3F"},
        {"an empty bag", [] { aliyunlog::UserBag(); }, "userbag",
         "levelusefree1,0|levelusefree2,0|levelusefree3,0|levelusefree4,0|levelusefree5,0|levelusefree6,0|"
         "levelusefree7,0"},
        {"a level entered", [] { aliyunlog::LevelLog("enter"); }, "levellog", "levelstate,enter" + head},
        {"a level restarted", [] { aliyunlog::LevelLog("rstart"); }, "levellog",
         "levelstate,rstart" + head + "runtime,20|game_ball,9|"},
        {"no shots left", [] { aliyunlog::LevelLog("nomove"); }, "levellog",
         "levelstate,nomove" + head + "runtime,20|game_ball,9|"},
        {"a level won", [] { aliyunlog::LevelLog("win"); }, "levellog",
         "levelstate,win" + head + "runtime,20|game_ball,4|score,2500|star1,1000|star2,2000|star3,3000|starlv,2|" +
             boosterList(0, 0)},
        {"a redeemed pack", [] { aliyunlog::PayLog("GameSkill5", "cdkey"); }, "paylog",
         "paykey,GameSkill5|paytype,cdkey|paymoney,0.99|paydesc,Boosters 5 and 6|payid,12|payigold,0|payigb,0|"
         "payskill1,0|payskill2,0|payskill3,0|payskill4,1|payskill5,5|payskill6,5|losecount,3|payskill7,0|"
         "thislevelid,42|payiLoveInfinite,0|payiLoveInfinite05,0|"},
        {"the lives pack's fixed gold", [] { aliyunlog::PayLog("fzgz24", "cdkey"); }, "paylog",
         "paykey,fzgz24|paytype,cdkey|paymoney,6|paydesc,Lives for a day|payid,30|payigold,1000|payigb,8000|"
         "payskill1,1|payskill2,2|payskill3,3|payskill4,4|payskill5,5|payskill6,6|losecount,3|payskill7,7|"
         "thislevelid,42|payiLoveInfinite,24|payiLoveInfinite05,1|"},
        {"game logic", [] { aliyunlog::GameInLogic("step,3"); }, "gamelogic", "levelnowid,42|step,3"},
        {"base info", [] { aliyunlog::GamebaseInfo("a,1"); }, "gamebaseinfo", "a,1"},
        {"daily data", [] { aliyunlog::UpdateDaR("d,2"); }, "dardata", "d,2"},
        {"fragments", [] { aliyunlog::UpdateSuipian("s,3"); }, "suipian", "s,3"},
        {"an advert", [] { aliyunlog::AdLog("map", "reward"); }, "adlog", "adress,map|stype,reward|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.records.clear();
        // Set again for each case, because entering a level stores a new enter time. With the
        // clock at kNow, the later level states must then report runtime,20.
        aliyunlog::levelEnterTime = static_cast<long long>(coretest::kNow) - 20;  // the level began 20 s ago
        c.act();
        ASSERT_FALSE(sink.records.empty());
        // Only the last record is compared, since one action may send several: GameSkill5 sends
        // its booster uses before the purchase record.
        EXPECT_EQ(sink.records.back().first, c.type);
        EXPECT_EQ(sink.records.back().second, c.body);
    }
}

// Walks through the level states to show which parts each one adds: enter has the head alone,
// rstart and nomove add the running time and balls, and win, lose and quit also add score, stars
// and boosters.
TEST_F(aliyunlogTest, TheLevelRecordGrowsWithTheState) {
    // These two saved counters are the source of the 2 and the 1 that boosterList(2, 1) expects.
    data().SaveUserDate("DB_freeUseSkill3", 2);
    data().SaveUserDate("DB_payUseSkill12", 1);
    // The percent sign is a placeholder that each case replaces with its own state name.
    const std::string head = "levelstate,%|thislevelid,42|losecount,3|levelnowid,42|";
    const std::string stars = "score,2500|star1,1000|star2,2000|star3,3000|starlv,2|";
    struct Case {
        const char* state;
        double secondsAfterEnter;
        std::string tail;
    };
    const Case cases[] = {
        {"enter", 0, ""},
        {"rstart", 20, "runtime,20|game_ball,9|"},
        {"nomove", 75, "runtime,75|game_ball,9|"},
        {"win", 90, "runtime,90|game_ball,4|" + stars + boosterList(2, 1)},
        {"lose", 30, "runtime,30|game_ball,9|" + stars + boosterList(2, 1)},
        {"quit", 5, "runtime,5|game_ball,9|" + stars + boosterList(2, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Set back to the same moment before each enter, so the running time depends only on the
        // seconds added: 75 seconds after the enter gives runtime,75.
        clock().set(coretest::kNow);
        aliyunlog::LevelLog("enter");
        clock().set(coretest::kNow + c.secondsAfterEnter);
        aliyunlog::LevelLog(c.state);
        std::string expected = head;
        expected.replace(expected.find('%'), 1, c.state);
        EXPECT_EQ(last("levellog"), expected + c.tail);
    }
}

// With no enter time stored, the record must say 0 and not the whole clock value counted from
// zero.
TEST_F(aliyunlogTest, ARecordBeforeAnyEnterHasNoRunningTime) {
    aliyunlog::LevelLog("nomove");
    EXPECT_NE(last("levellog").find("|runtime,0|"), std::string::npos);
}

TEST_F(aliyunlogTest, OnlyTheFourSideBucketsLogABoosterUse) {
    LevelManager& lv = level();
    lv.iNowSelectLevelIndex = 8;
    lv.iNowScore = 700;
    lv.iBubbleCount = 12;
    const std::string rest = "|thislevelid,8|score,700|star1,1000|star2,2000|star3,3000|starlv,2|game_ball,12";
    // Bucket 3 has no booster, so the numbers close up behind it: buckets 1 and 2 give free10 and
    // free11, buckets 4 and 5 give free12 and free13. Buckets 0 and 6 lie outside the range and
    // send nothing.
    const std::pair<int, std::string> cases[] = {
        {1, "skillid,free10" + rest}, {2, "skillid,free11" + rest}, {3, ""},
        {4, "skillid,free12" + rest}, {5, "skillid,free13" + rest}, {0, ""}, {6, ""},
    };
    for (const auto& [bucket, record] : cases) {
        SCOPED_TRACE(bucket);
        sink.records.clear();
        aliyunlog::UseGang(bucket);
        EXPECT_EQ(last("useskilllog"), record);
    }
}

TEST_F(aliyunlogTest, TheBagRecordListsTheSevenBoosters) {
    aliyunlog::UserBag();
    EXPECT_EQ(last("userbag"),
              "levelusefree1,0|levelusefree2,0|levelusefree3,0|levelusefree4,0|levelusefree5,0|levelusefree6,0|"
              "levelusefree7,0");
    // The saved keys count from 0 and the record's fields from 1, so DB_Skill_Count_0 fills
    // levelusefree1 and DB_Skill_Count_6 fills levelusefree7.
    data().SaveUserDate("DB_Skill_Count_0", 3);
    data().SaveUserDate("DB_Skill_Count_6", 11);
    aliyunlog::UserBag();
    EXPECT_EQ(last("userbag"),
              "levelusefree1,3|levelusefree2,0|levelusefree3,0|levelusefree4,0|levelusefree5,0|levelusefree6,0|"
              "levelusefree7,11");
}

TEST_F(aliyunlogTest, APayKeyWithBoostersLogsThemAsPaidUsesFirst) {
    // Each key is listed with the paid uses it must log, in order. A key may stand for two
    // boosters, as GameSkill5 does, two keys may share one, as BuyGang2 and BuyGang3 do, and an
    // empty list means the purchase record alone.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"GameSkill4", {"pay6"}},   {"GameSkill5", {"pay4", "pay5"}}, {"BuyGang1", {"pay10"}},
        {"BuyGang2", {"pay11"}},    {"BuyGang3", {"pay11"}},          {"BuyGang4", {"pay12"}},
        {"BuyBubble1", {"pay8"}},   {"BuyBubble2", {"pay9"}},         {"Bubble_GOLD1", {}},
        {"GameSkill1", {}},
    };
    for (const auto& [key, boosters] : cases) {
        SCOPED_TRACE(key);
        sink.records.clear();
        aliyunlog::PayLog(key, "cdkey");
        std::vector<std::string> uses;
        // Cuts the booster's name out of the body: "skillid,pay4|..." is cut at the first bar to
        // "skillid,pay4", and dropping the 8 characters of "skillid," leaves "pay4".
        for (const auto& [type, body] : sink.records)
            if (type == "useskilllog") uses.push_back(body.substr(0, body.find('|')).substr(std::string("skillid,").size()));
        EXPECT_EQ(uses, boosters);
        ASSERT_FALSE(sink.records.empty());
        EXPECT_EQ(sink.records.back().first, "paylog");  // the purchase record comes last
    }
}

// An unknown key must leave no trace in the sink, neither a booster use nor a purchase, and the
// logged error must name the key so the missing row can be found.
TEST_F(aliyunlogTest, APayKeyWithoutARowIsLoggedAndSendsNoPurchaseRecord) {
    engine::LogRecorder log;
    aliyunlog::PayLog("NoSuchPack", "cdkey");
    EXPECT_TRUE(sink.records.empty());
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "NoSuchPack"));
}

TEST_F(aliyunlogTest, TheErrorTextIsEscapedOnceAndStripped) {
    // Commas and bars are removed, not escaped, because they separate the fields of a record body.
    // A percent sign is escaped even where it already begins an escape, so "%2B" becomes "%252B";
    // running a text through twice would therefore change it again.
    const std::pair<std::string, std::string> cases[] = {
        {"a+b", "a%2Bb"},
        {"100%", "100%25"},
        {"%2B stays text", "%252B stays text"},
        {"why?", "why%3F"},
        {"a/b", "a%2Fb"},
        {"# 1 and #2", "%231 and #2"},
        {"a&b=c", "a%26b%3Dc"},
        {"say \"hi\" <b> it's", "say hi b its"},
        {"one\ntwo\r\nthree\r", "onetwothree"},
        {"x,y|z\\,w", "xyz\\w"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(aliyunlog::GetError(text), escaped) << text;
}

// These calls must stay silent for every argument tried, including a zero amount. The level id at
// the end comes from the saved value 17, not from the selected level 42 of the set-up.
TEST_F(aliyunlogTest, HooksWithoutARecordSendNothing) {
    data().SaveUserDate("DB_iNowPassLevelID", 17);
    aliyunlog::GameUseLog("diamond", 25, "refresh", 1);
    aliyunlog::GameUseLog("gold", 300, "item", 2);
    aliyunlog::GameUseLog("gold", 0, "item", 2);
    aliyunlog::ClearUseSkill();
    aliyunlog::EnterGameLog();
    aliyunlog::Cutbubble();
    EXPECT_TRUE(sink.records.empty());
    EXPECT_EQ(aliyunlog::GetNowLevelID(), 17);
}

// Goes through three set-ups in turn and counts on one sink: a phone adds a record, the desktop
// adds none and logs no line, and a phone without a sink adds none either.
TEST_F(aliyunlogTest, TheSendStepComposesThePhoneLineAndSkipsTheDesktop) {
    engine::LogRecorder log;
    aliyunlog::UserBag();
    EXPECT_EQ(aliyunlog::PhoneLine("userbag", "a,1"), "init_timelogtypes,  userbag|a,1");
    EXPECT_TRUE(log.contains("aliyunlog init_timelogtypes,  userbag|levelusefree1,0|"));
    EXPECT_EQ(sink.records.size(), 1u);

    eng().platform().kind = engine::PlatformKind::Desktop;
    // A second recorder, because the first already holds the phone's line and could not show that
    // the desktop logs nothing.
    engine::LogRecorder desktop;
    aliyunlog::UserBag();
    EXPECT_EQ(sink.records.size(), 1u);
    EXPECT_FALSE(desktop.contains("aliyunlog"));

    // Without a sink the records are built and go nowhere.
    eng().platform().kind = engine::PlatformKind::Android;
    aliyunlog::AttachSink(nullptr);
    aliyunlog::UserBag();
    // Still the single record of the first call; the call with no sink attached must also get
    // through without one.
    EXPECT_EQ(sink.records.size(), 1u);
}

}  // namespace
