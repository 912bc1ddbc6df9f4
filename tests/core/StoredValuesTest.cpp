// Stored values a damaged or hostile store may hold: every key the game names
// has a row of what it may hold, numbers out of their row read as missing,
// flags count as set whatever their stored kind, counters and balances stop
// at the ends of their range, and a clock past 2038 is only a logged error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/UserLevelManager.h"
#include "engine/Log.h"
#include "map/MapRewardRule.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::CoreTest;

// ---- the table and the sources agree

// The calls that take a key name as their first argument.
constexpr const char* kKeyCalls[] = {
    "GetUserDataI(", "GetUserDataF(", "GetUserDataS(", "SaveUserDate(", "SaveUserStamp(", "AddUserData(",
    "Keys::Plain(", "Keys::PerDay(", "Keys::PerNetDay(", "Keys::PerMonthDay(", "Keys::PerMonthDayToday(",
    "Keys::PerObject(", "Keys::PerDeviceDay(", "Keys::Unprefixed(", "GetInt(", "SetInt(", "AddInt(",
    "GetIntInRange(", "GetString(", "SetString(", "GetFloat(", "SetFloat(", "stored(", "StoredSwitch(", "addTo(",
    "CountDay(", "addFlowerStock("};

// The cast matters: isalnum on a negative char is undefined, and a source file may hold bytes
// above 127. The scan uses this both for the letters of a name and for the character in front of a
// call.
bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Each quoted name that stands as the first argument of a key call, or that
// starts with "DB_" anywhere: the key names the sources use.
void collectKeyNames(const std::filesystem::path& file, std::set<std::string>& names,
                     std::map<std::string, std::string>& where) {
    // A file that does not open gives no lines, so it adds no names and raises no error here.
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Without a comment find gives npos, and substr then keeps the whole line.
        const std::size_t comment = line.find("//");
        const std::string code = line.substr(0, comment);
        // Walks the line from literal to literal. The body sets open to the closing quote, so the
        // next search starts behind it; otherwise a closing quote would be taken for the start of
        // the next literal.
        for (std::size_t open = code.find('"'); open != std::string::npos; open = code.find('"', open + 1)) {
            const std::size_t close = code.find('"', open + 1);
            if (close == std::string::npos) break;
            const std::string name = code.substr(open + 1, close - open - 1);
            // The empty check comes first, so name[0] exists. A literal with a space, dot or
            // slash, such as a path or a message, is not plain and never counts as a key name.
            const bool plain = !name.empty() && std::isalpha(static_cast<unsigned char>(name[0])) &&
                               std::all_of(name.begin(), name.end(), nameChar);
            // What stands in front of the literal decides whether it is a first argument: in
            // GetUserDataI("DB_GOLD") this text ends in "GetUserDataI(". A second argument has a
            // comma there and does not match.
            std::string before = code.substr(0, open);
            while (!before.empty() && before.back() == ' ') before.pop_back();
            // A name may be wrapped for concatenation, as in Keys::Plain(std::string("DB_X") +
            // id). Taking the wrapper off lets the text end in the key call again.
            for (const char* wrap : {"std::string(", "std::string_view("})
                if (before.size() >= std::strlen(wrap) && before.ends_with(wrap))
                    before.erase(before.size() - std::strlen(wrap));
            // Set when some entry of kKeyCalls ends the text before the literal.
            bool called = false;
            for (const char* call : kKeyCalls) {
                const std::string_view c(call);
                // The call must be a whole word: "GetInt(" must not match inside "ForgetGetInt(".
                // The equal-size test comes first because with nothing in front the index would
                // wrap below zero. The Keys:: entries skip the word test, as they carry their
                // qualifier with them.
                if (before.ends_with(c) && (before.size() == c.size() || !nameChar(before[before.size() - c.size() - 1]) ||
                                            c.starts_with("Keys::")))
                    called = true;
            }
            // A DB_ name counts even outside a key call, for instance in an array of keys that a
            // loop reads later.
            if (plain && (called || name.starts_with("DB_"))) {
                // The set drops repeats, and emplace keeps the place where a name was first met,
                // so a failure names one file and line. Both are filled together, so every name
                // has its place.
                names.insert(name);
                where.emplace(name, file.string() + ":" + std::to_string(number));
            }
            open = close;
        }
    }
}

// Scans the game's source folders for key names and asks Keys::RangeOf for the row of each. A new
// key without a row in the range table fails here, with the place that uses it.
TEST(StoredKeys, EveryKeyTheSourcesNameHasARow) {
    const std::filesystem::path root(BUBBLE_SOURCE_DIR);
    std::set<std::string> names;
    std::map<std::string, std::string> where;
    for (const char* folder : {"app", "board", "core", "economy", "level", "map", "modes", "presentation", "rewards",
                               "services"}) {
        // A folder that does not exist is passed over, since the directory iterator would throw on
        // it.
        if (!std::filesystem::exists(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) collectKeyNames(entry.path(), names, where);
        }
    }
    // The scan must see the keys the game is known to read.
    for (const char* known : {"DB_GOLD", "DB_LevelStar_", "DB_MapReward", "DB_iNowPassLevelID", "UserLevelScore"})
        EXPECT_TRUE(names.count(known)) << known;
    // The names are looked up as the sources spell them, without the stored prefix. A literal that
    // is only the front of a key, like "DB_LevelStar_", must find a row as well.
    for (const std::string& name : names) EXPECT_NE(Keys::RangeOf(name), nullptr) << name << " at " << where[name];

    // Two rows with the same stem would leave the longest-stem lookup without a clear winner, and
    // a row with min above max would accept no number at all.
    std::set<std::string_view> stems;
    for (const Keys::KeyRange& row : Keys::Ranges()) {
        EXPECT_TRUE(stems.insert(row.stem).second) << "two rows for " << row.stem;
        EXPECT_LE(row.min, row.max) << row.stem;
    }
}

// Checks the lookup on full stored keys, with and without the 168 prefix. Several stems begin
// alike, so the longest fitting one must win: DB_PlayAdShow620260101 is DB_PlayAdShow6 with a
// date, while DB_PlayAdShow20260101 is DB_PlayAdShow with the same date.
TEST(StoredKeys, AKeyFindsTheRowOfItsLongestStem) {
    const struct {
        const char* key;
        const char* stem;  // null: no row
    } cases[] = {
        {"168DB_LevelStar_36", "DB_LevelStar_"},
        {"168DB_Level36", "DB_Level"},
        {"168DB_LevelScore_7", "DB_LevelScore_"},
        {"168DB_MapReward4_1", "DB_MapReward"},
        {"168DB_Sign7State", "DB_Sign7State"},
        {"168DB_Sign7", "DB_Sign7"},
        {"168DB_zaixian_3_5", "DB_zaixian_"},
        {"168DB_zaixian_start_hour3_5", "DB_zaixian_start_hour"},
        {"168DB_PlayAdShow620260101", "DB_PlayAdShow6"},
        {"168DB_PlayAdShow20260101", "DB_PlayAdShow"},
        {"168DB_TaskCountKillBubble20260101", "DB_TaskCount"},
        {"168DB_TaskCount1KillBubble", "DB_TaskCount1"},
        {"TDHadSend20260101", "TDHadSend"},
        {"subRemoveAds", "subRemoveAds"},
        {"168DB_GOLDX", nullptr},  // a letter after a stem of digit suffixes is another key
        {"168Nothing", nullptr},
    };
    for (const auto& c : cases) {
        const Keys::KeyRange* row = Keys::RangeOf(c.key);
        // These rows expect no match, so there is no stem to compare and the loop goes on.
        if (!c.stem) {
            EXPECT_EQ(row, nullptr) << c.key;
            continue;
        }
        // An assertion rather than an expectation, because the next line reads through the
        // pointer.
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->stem, c.stem) << c.key;
    }
}

// ---- hostile values where the game reads them

class StoredValuesTest : public CoreTest {
public:
    // For the rows' lambdas.
    using CoreTest::data;
    using CoreTest::level;
    using CoreTest::store;
    using CoreTest::stored;
    using CoreTest::user;
    using CoreTest::wallet;

protected:
    // Each row of a table starts on an empty store.
    void fresh() {
        // Both the store and the reward table start anew, so what one row wrote or loaded cannot
        // decide the next row's result.
        eng().prefs().deleteAll();
        data().dDataMapReward = data().LoadData("MapReward");
    }
};

// Each row: what a damaged store holds, then what the game makes of it.
TEST_F(StoredValuesTest, HostileNumbersReadInTheirRange) {
    // The lambdas get the fixture as an argument instead of capturing it. They are no members of
    // it, which is why the fixture makes the base accessors public.
    const struct {
        const char* what;
        std::function<void(StoredValuesTest&)> store;
        std::function<void(StoredValuesTest&)> check;
    } cases[] = {
        {"stars INT_MAX on two levels of the first chapter",
         [](StoredValuesTest& t) {
             // Both values lie out of the star range and read as missing, so level 4 alone gives
             // the sum: 0 + 0 + 2 = 2. Cutting them down to three stars instead would give 3 + 3 +
             // 2 = 8.
             t.data().SaveUserDate("DB_LevelStar_2", INT_MAX);
             t.data().SaveUserDate("DB_LevelStar_3", INT_MAX);
             t.data().SaveUserDate("DB_LevelStar_4", 2);
         },
         [](StoredValuesTest& t) {
             EXPECT_EQ(t.user().GetMapStar(0), 2);
             EXPECT_EQ(t.user().GetMapStar(-1), 2);
         }},
        {"stars INT_MIN", [](StoredValuesTest& t) { t.data().SaveUserDate("DB_LevelStar_12", INT_MIN); },
         [](StoredValuesTest& t) { EXPECT_EQ(t.user().GetMapStar(1), 0); }},
        {"99 stars on level 36 pay no chapter reward",
         [](StoredValuesTest& t) { t.data().SaveUserDate("DB_LevelStar_36", 99); },
         [](StoredValuesTest& t) {
             // The same chapter has two numbers here: GetMapStar counts chapters from 0 and the
             // reward rule from 1, so level 36 belongs to index 3 and to chapter 4.
             EXPECT_EQ(t.user().GetMapStar(3), 0);
             for (int slot = 1; slot <= 3; ++slot)
                 EXPECT_FALSE(MapRewardRule::GetRewardFlag(4, slot, t.user().GetMapStar(3))) << slot;
         }},
        {"-5 stars", [](StoredValuesTest& t) { t.data().SaveUserDate("DB_LevelStar_36", -5); },
         [](StoredValuesTest& t) { EXPECT_EQ(t.user().GetMapStar(3), 0); }},
        {"highest passed level INT_MAX",
         [](StoredValuesTest& t) { t.data().SaveUserDate("DB_iNowPassLevelID", INT_MAX); },
         [](StoredValuesTest& t) {
             // Read first straight from the store, then through the loader, so that the member the
             // game works with is covered as well.
             EXPECT_EQ(t.stored("DB_iNowPassLevelID"), 0);
             t.user().LoadNowPassLevelNumber();
             EXPECT_EQ(t.user().iNowPassLevelID, 0);
         }},
        {"highest passed level 600 stays",
         [](StoredValuesTest& t) { t.data().SaveUserDate("DB_iNowPassLevelID", 600); },
         [](StoredValuesTest& t) { EXPECT_EQ(t.stored("DB_iNowPassLevelID"), 600); }},
        {"coins INT_MIN read as none; a gain then leaves them positive",
         [](StoredValuesTest& t) { t.data().SaveUserDate("DB_GB", INT_MIN); },
         [](StoredValuesTest& t) {
             // The gain must start from the 0 that the bad balance reads as: 0 + 50 = 50. Adding
             // to the raw value would leave the balance far below zero.
             EXPECT_EQ(t.stored("DB_GB"), 0);
             t.wallet().AddGB(0, 50);
             EXPECT_EQ(t.stored("DB_GB"), 50);
         }},
        {"diamonds -1 read as none", [](StoredValuesTest& t) { t.data().SaveUserDate("DB_GOLD", -1); },
         [](StoredValuesTest& t) { EXPECT_EQ(t.stored("DB_GOLD"), 0); }},
        {"a counter at INT_MAX stays there",
         [](StoredValuesTest& t) { t.data().SaveUserDate("UseAdded", INT_MAX); },
         [](StoredValuesTest& t) {
             // One more use at INT_MAX must leave the counter as it is; a plain increment would
             // overflow a signed int.
             UserLevelManager::Instance().UseAdded();
             EXPECT_EQ(t.stored("UseAdded"), INT_MAX);
         }},
        {"a loss counter at INT_MAX stays there",
         [](StoredValuesTest& t) {
             // Losses are counted per level under the selected index, so the index must be set
             // before Gamelose for it to reach the key ending in 40.
             t.level().iNowSelectLevelIndex = 40;
             t.data().SaveUserDate("UserLevelGamelose40", INT_MAX);
         },
         [](StoredValuesTest& t) {
             UserLevelManager::Instance().Gamelose();
             EXPECT_EQ(t.stored("UserLevelGamelose40"), INT_MAX);
         }},
        {"the kill counter added at INT_MAX",
         [](StoredValuesTest& t) { t.data().SaveUserDate("DB_iKillBubbleCount", INT_MAX - 1); },
         [](StoredValuesTest& t) {
             // INT_MAX - 1 plus 40 passes the end of the range, so the sum stops at INT_MAX. The
             // returned value and the stored one must agree.
             EXPECT_EQ(t.data().AddUserData("DB_iKillBubbleCount", 40), INT_MAX);
             EXPECT_EQ(t.stored("DB_iKillBubbleCount"), INT_MAX);
         }},
    };
    // The trace puts the row's description into any failure. The order is fixed: empty the store,
    // write the damaged values, then check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        c.store(*this);
        c.check(*this);
    }
}

// Each row: a chapter reward or level chest flag as a damaged store may hold it.
TEST_F(StoredValuesTest, AFlagIsSetByAnyValueButZeroOfAnyKind) {
    // A store may hold the same flag as a whole number, a text or a real. The texts "yes" and "0"
    // and the real 0.5 are the telling rows: a plain conversion to a whole number would make "yes"
    // and 0.5 zero.
    const struct {
        const char* what;
        std::function<void(TestScript&, const std::string&)> store;
        bool claimed;
    } cases[] = {
        {"the whole number 1", [](TestScript& s, const std::string& k) { s.SetInt(k, 1); }, true},
        {"the whole number 2", [](TestScript& s, const std::string& k) { s.SetInt(k, 2); }, true},
        {"the whole number -1", [](TestScript& s, const std::string& k) { s.SetInt(k, -1); }, true},
        {"INT_MIN", [](TestScript& s, const std::string& k) { s.SetInt(k, INT_MIN); }, true},
        {"the text \"1\"", [](TestScript& s, const std::string& k) { s.SetString(k, "1"); }, true},
        {"the text \"yes\"", [](TestScript& s, const std::string& k) { s.SetString(k, "yes"); }, true},
        {"the real 1.0", [](TestScript& s, const std::string& k) { s.SetFloat(k, 1.0f); }, true},
        {"the real 0.5", [](TestScript& s, const std::string& k) { s.SetFloat(k, 0.5f); }, true},
        {"the whole number 0", [](TestScript& s, const std::string& k) { s.SetInt(k, 0); }, false},
        {"the text \"0\"", [](TestScript& s, const std::string& k) { s.SetString(k, "0"); }, false},
        {"the real 0.0", [](TestScript& s, const std::string& k) { s.SetFloat(k, 0.0f); }, false},
        {"nothing", [](TestScript&, const std::string&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // Written directly into the store under the full key, since the row chooses the stored
        // kind. The chapter flag and the level chest flag get the same value, so both ways of
        // reading are held to one rule.
        c.store(store(), Keys::Plain(MapRewardRule::FlagKey(4, 1)));
        c.store(store(), Keys::Plain("DB_LevelReward_25"));
        EXPECT_EQ(MapRewardRule::Claimed(4, 1), c.claimed);
        // Chapter 4's first reward: with the stars it needs, payable only while not claimed.
        EXPECT_EQ(MapRewardRule::GetRewardFlag(4, 1, 45), !c.claimed);
        // The chest flag is read as a number, yet it must be nonzero for each stored kind that
        // counts as set.
        EXPECT_EQ(data().GetUserDataI("DB_LevelReward_25") != 0, c.claimed);
    }
}

// Starts the day's total at good and bad values, adds a span of two minutes, and expects a result
// from 0 to 1440. From 1439 the plain sum would be 1441, so the total has to stop at the day's
// length.
TEST_F(StoredValuesTest, OnlineMinutesStayWithinADay) {
    engine::Node* node = eng().createNode("InitGame");
    InitGame* game = node->addComponent<InitGame>();
    // The key is built once for today. The four rows move the clock on by eight minutes together,
    // so the test must not start just before the day changes.
    const std::string total = Keys::PerMonthDayToday("DB_zaixian_");
    for (int start : {INT_MAX, INT_MIN, 1439, 0}) {
        SCOPED_TRACE(start);
        // The start must be recorded before the clock moves, as the span added below runs from
        // this moment: 120 seconds, or 2 minutes.
        game->RecordForegroundStart();
        store().SetInt(total, start);
        clock().advance(120);
        game->AddForegroundSpan();
        const int minutes = store().GetInt(total);
        EXPECT_GE(minutes, 0);
        EXPECT_LE(minutes, 24 * 60);
        // The exact sum is checked just for the clean start, 0 + 2 = 2. For the other starts the
        // range is enough, whether a bad total is dropped or cut.
        if (start == 0) {
            EXPECT_EQ(minutes, 2);
        }
    }
}

// ---- a clock past 2038

// Each row: a clock the 32-bit stamps cannot hold; the first-run stamps are
// logged as not fitting and left out, and nothing else goes wrong.
TEST_F(StoredValuesTest, AClockPast2038IsALoggedErrorNotACrash) {
    // The largest 32-bit stamp is 2147483647, so the first clock lies just under 30 million
    // seconds above it and the second far beyond.
    for (double at : {2177452800.0 /* 2039-01-01 */, 1e12}) {
        SCOPED_TRACE(at);
        fresh();
        clock().set(at);
        // Made before the component, so messages from its creation are caught too, and made anew
        // in each round, so an error from the first clock cannot satisfy the second.
        engine::LogRecorder log;
        engine::Node* node = eng().createNode("InitGame");
        InitGame* game = node->addComponent<InitGame>();
        game->InitFistLoginGameDay();
        game->InitData();
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "does not fit the stored form")) << at;
        // Asks for the key itself, because reading the value would not tell a stamp left out from
        // a stored 0.
        EXPECT_FALSE(store().i_HasKey(Keys::Plain("DB_InitFistLoginGameDay")));
        EXPECT_FALSE(store().i_HasKey(Keys::Plain("DB_RDaojuList_Time")));
        // A stamp the store holds from before still reads.
        clock().set(1767225600.0);
        // 1767225600 is 2026-01-01 00:00 UTC and fits 32 bits, so it must be kept and read back
        // unchanged.
        data().SaveUserStamp("DB_RDaojuList_Time", 1767225600);
        EXPECT_EQ(stored("DB_RDaojuList_Time"), 1767225600);
    }
}

// ---- level files

// Each row: a goal field out of its range; the level is refused, the error
// naming the level and the field.
TEST_F(StoredValuesTest, ALevelGoalOutOfRangeIsRefused) {
    // The rows stand on both sides of the allowed values: 0 and below or 100000 for the number, 0
    // and below or 99 for the type. The other half of each pair is kept usable, so the error must
    // name the field given.
    const struct {
        int type, number;
        const char* field;
    } cases[] = {
        {1, -1, "\"Number\""}, {1, 0, "\"Number\""}, {99, 3, "\"Type\""}, {-1, 3, "\"Type\""},
        {0, 3, "\"Type\""},    {1, 100000, "\"Number\""},
    };
    useOwnResources();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.number));
        // Apart from the goal the text is the same as in the good level at the end, so a refusal
        // can come from the goal alone.
        writeLevel("Level_61", R"({"BallNumber":20,"Star":{"star1":1,"star2":2,"star3":3},"LevelType":{"Type":)" +
                                   std::to_string(c.type) + R"(,"Number":)" + std::to_string(c.number) +
                                   R"(},"ObjChance":[],"bubble":[],"sub":[]})");
        // LoadLevelData takes the level from this index, which must match the file written above.
        // The error text names the same number.
        level().iNowSelectLevelIndex = 61;
        engine::LogRecorder log;
        EXPECT_FALSE(level().LoadLevelData());
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "level 61")) << c.field;
        EXPECT_TRUE(log.contains(engine::LogKind::Error, std::string("\"LevelType\" ") + c.field)) << c.field;
    }
    // The counter-check: with type 2 and number 8 the same level loads. The index is still 61, so
    // this also shows that an earlier refusal does not stick.
    writeLevel("Level_61", R"({"BallNumber":20,"Star":{"star1":1,"star2":2,"star3":3},"LevelType":{"Type":2,"Number":8},
        "ObjChance":[],"bubble":[],"sub":[]})");
    EXPECT_TRUE(level().LoadLevelData());
}

}  // namespace
