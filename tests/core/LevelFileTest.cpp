// The level file reader: resource names of every id range, the value forms,
// the optional layers, the challenge and boss rules, and broken files.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "board/rules/BoardFill.h"
#include "board/rules/BubbleBoard.h"
#include "board/rules/BubbleKindTable.h"
#include "core/LevelFile.h"
#include "engine/Log.h"
#include "core/FuBenDataManager.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using nlohmann::json;
using coretest::CoreTest;

// Builds one cell with its numbers as text. The row goes into "x" and the column into "y", the
// reverse of what the letters suggest. "s" and "i" are filled in as well because a cell that lacks
// "i" counts as malformed.
json cellJson(const std::string& key, int row, int col) {
    return {{"key", key}, {"x", std::to_string(row)}, {"y", std::to_string(col)}, {"s", "0"}, {"i", "0"}};
}

// The smallest level the reader accepts.
json baseLevel() {
    // "ReadyBubble", "Gang", "qvsub" and "down" are left out because a level reads without them,
    // while "sub" has to be there even when empty. The odds mix the text "60" with the number 40,
    // so both forms are read in every test that starts from this level.
    return {{"BallNumber", 20},
            {"Star", {{"star1", 100}, {"star2", 200}, {"star3", 300}}},
            {"LevelType", {{"Type", 1}, {"Number", 2}}},
            {"ObjChance", json::array({{{"Key", "A"}, {"P", "60"}}, {{"Key", "B"}, {"P", 40}}})},
            {"bubble", json::array({cellJson("A", 0, 0), cellJson("B", 0, 1)})},
            {"sub", json::array()}};
}

// Goes through text, so every test exercises the parser as well as the checks on the members. The
// reason for a refusal is copied out only when the caller asks for it.
std::optional<LevelFile> read(const json& level, std::string* errorOut = nullptr) {
    std::string error;
    auto file = LevelFile::Read(level.dump(), error);
    if (errorOut) *errorOut = error;
    return file;
}

// Binary mode keeps line endings as they are in the file. A file that does not open gives an empty
// string.
std::string fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(BUBBLE_SOURCE_DIR) / "tests/core/fixtures/level" / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---------------------------------------------------------------- the format

TEST(LevelFileRead, CellValuesMayBeTextOrNumbers) {
    json level = baseLevel();
    // The second cell holds the unusual forms: a numeric key that becomes the text "12", a row
    // with blanks around it, a column with a plus sign, and "s" as a number beside "i" as text.
    level["bubble"] = json::array({{{"key", "A"}, {"x", "4"}, {"y", 7}, {"s", "0"}, {"i", 0}},
                                   {{"key", 12}, {"x", " -1 "}, {"y", "+3"}, {"s", 5}, {"i", "-2"}}});
    const auto file = read(level);
    ASSERT_TRUE(file);
    // The size is asserted before the cells are indexed.
    ASSERT_EQ(file->bubble.size(), 2u);
    EXPECT_EQ(file->bubble[0].key, "A");
    EXPECT_EQ(file->bubble[0].row, 4);  // "x" is the row
    EXPECT_EQ(file->bubble[0].col, 7);  // "y" the column
    EXPECT_EQ(file->bubble[1].key, "12");
    EXPECT_EQ(file->bubble[1].row, -1);
    EXPECT_EQ(file->bubble[1].col, 3);
    EXPECT_EQ(file->bubble[1].s, 5);
    EXPECT_EQ(file->bubble[1].i, -2);
    ASSERT_EQ(file->ObjChance.size(), 2u);
    EXPECT_EQ(file->ObjChance[1].key, "B");
    EXPECT_EQ(file->ObjChance[1].value, 40);
}

TEST(LevelFileRead, NumberMembersAreCutTowardZero) {
    struct Case {
        json value;
        // Without a value the whole level has to be refused.
        std::optional<int> shots;
    };
    // Unlike a cell value, a number member may not be text, so "30" is refused. The cut goes
    // toward zero on both sides, 30.9 to 30 and -2.7 to -2, and 1e12 is refused because it does
    // not fit an int.
    const Case cases[] = {
        {30, 30}, {30.9, 30}, {-2.7, -2}, {0, 0}, {3e1, 30}, {"30", std::nullopt}, {nullptr, std::nullopt},
        {true, std::nullopt}, {1e12, std::nullopt},
    };
    for (const Case& c : cases) {
        json level = baseLevel();
        level["BallNumber"] = c.value;
        const auto file = read(level);
        // Both sides are compared for presence first, so a file that was read also has an expected
        // count to dereference below.
        ASSERT_EQ(file.has_value(), c.shots.has_value()) << c.value.dump();
        if (file) {
            EXPECT_EQ(file->BallNumber, *c.shots) << c.value.dump();
        }
    }
}

TEST(LevelFileRead, CrLfIsDeletedBeforeParsing) {
    // The indent argument makes dump put in line breaks. Without it the text would be a single
    // line with nothing to turn into pairs.
    std::string text = baseLevel().dump(1);
    std::string crlf;
    for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    // Inside a string too: the pair goes, a lone carriage return stays.
    crlf.insert(1, "\"note\":\"X\r\nY\\u000d\",");
    std::string error;
    const auto file = LevelFile::Read(crlf, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->document.source().find('\r'), std::string::npos);
    EXPECT_EQ(file->document.root().member("note")->text(), "XY\r");
}

// The values are read in order and the first bad one ends the reading. With R1 = 5 and R2 = "3"
// the result is 5, 0, 0, 0: R3 is a valid 1 but is never reached. The level itself still loads.
TEST(LevelFileRead, ReadyBubbleAndGangKeepWhatWasReadBeforeAFailure) {
    struct Case {
        const char* name;
        json ready;  // null: the member is absent
        std::array<int, 4> expected;
    };
    const Case cases[] = {
        {"absent", nullptr, {0, 0, 0, 0}},
        {"complete", {{"R1", 1}, {"R2", 2}, {"R3", 3}, {"R4", 4}}, {1, 2, 3, 4}},
        {"only R1 and R2", {{"R1", 5}, {"R2", 3}}, {5, 3, 0, 0}},
        {"R2 is text", {{"R1", 5}, {"R2", "3"}, {"R3", 1}}, {5, 0, 0, 0}},
        {"R3 missing", {{"R1", 1}, {"R2", 2}, {"R4", 4}}, {1, 2, 0, 0}},
        {"not an object", json::array({1, 2}), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        json level = baseLevel();
        // A null row leaves the member out altogether instead of writing a JSON null.
        if (!c.ready.is_null()) level["ReadyBubble"] = c.ready;
        const auto file = read(level);
        ASSERT_TRUE(file) << c.name;
        EXPECT_EQ(file->R, c.expected) << c.name;
    }

    json level = baseLevel();
    level["Gang"] = {{"Gang1", 1}, {"Gang2", 1}, {"Gang3", "x"}, {"Gang4", 1}, {"Gang5", 1}};
    auto file = read(level);
    ASSERT_TRUE(file);
    // "x" at Gang3 stops the reading, so the valid ones at Gang4 and Gang5 stay 0.
    EXPECT_EQ(file->G, (std::array<int, 5>{1, 1, 0, 0, 0}));
    EXPECT_FALSE(file->bGangComplete);
    // A zero is enough to complete the set: bGangComplete means that all five were read, not that
    // they are all granted.
    level["Gang"]["Gang3"] = 0;
    file = read(level);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->bGangComplete);
}

TEST(LevelFileRead, OptionalLayersKeepTheCellsBeforeTheFirstBadOne) {
    struct Case {
        const char* name;
        json layer;  // null: absent
        std::size_t cells;
    };
    // Only "i" is missing, so the third cell is bad while the fourth is well formed. The expected
    // count of 2 shows that reading stops there and does not skip to the next good cell.
    json third = cellJson("QV", 3, 3);
    third.erase("i");
    const Case cases[] = {
        {"absent", nullptr, 0},
        {"empty", json::array(), 0},
        {"one cell", json::array({cellJson("QV", 9, 5)}), 1},
        {"third cell lacks i", json::array({cellJson("QV", 1, 1), cellJson("QV", 2, 2), third, cellJson("QV", 4, 4)}), 2},
        {"not an array", json::object(), 0},
        {"a number among cells", json::array({cellJson("QV", 1, 1), 7}), 1},
    };
    for (const Case& c : cases) {
        // Both optional layers follow the same rule: a bad cell shortens the layer but does not
        // refuse the level, as one in "bubble" or "sub" would.
        for (const char* member : {"qvsub", "down"}) {
            json level = baseLevel();
            if (!c.layer.is_null()) level[member] = c.layer;
            const auto file = read(level);
            ASSERT_TRUE(file) << c.name << " " << member;
            EXPECT_EQ((std::string(member) == "qvsub" ? file->qvsub : file->down).size(), c.cells) << c.name << " " << member;
        }
    }
}

// Each row: a level built to break the board, refused by the reader with its reason.
TEST(LevelFileRead, HostileLevelsAreRefusedWithAReason) {
    struct Row {
        const char* name;
        // Edits a fresh copy of the smallest level, so each row differs from a readable level only
        // in what it spoils.
        std::function<void(json&)> spoil;
        const char* reason;  // empty: the level reads
    };
    // The odds are added up entry by entry. 2147483647 fits by itself, which is why the last row
    // reads; one more makes 2147483648 and is reported at entry 1, the one that crosses the limit.
    const Row rows[] = {
        {"the smallest level", [](json&) {}, ""},
        {"a cell naming k for its key", [](json& l) { l["bubble"][0].erase("key"), l["bubble"][0]["k"] = "A"; },
         "\"bubble\" cell 0 is malformed"},
        {"a cell with a member of no meaning", [](json& l) { l["bubble"][1]["kind"] = "A"; },
         "\"bubble\" cell 1 is malformed"},
        {"a cell naming xx", [](json& l) { l["sub"] = json::array({cellJson("S", 0, 0)}), l["sub"][0]["xx"] = "1"; },
         "\"sub\" cell 0 is malformed"},
        {"odds summing past the int range",
         [](json& l) { l["ObjChance"] = json::array({{{"Key", "A"}, {"P", 2147483647}}, {{"Key", "B"}, {"P", 1}}}); },
         "odds sum past the int range at entry 1"},
        {"odds summing below the int range",
         [](json& l) {
             // Together these make -4294967294, below the int minimum of -2147483648, though each
             // of them fits.
             l["ObjChance"] = json::array({{{"Key", "A"}, {"P", -2147483647}}, {{"Key", "B"}, {"P", -2147483647}}});
         },
         "odds sum past the int range at entry 1"},
        {"odds at the int maximum in all", [](json& l) { l["ObjChance"] = json::array({{{"Key", "A"}, {"P", 2147483647}}}); },
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        json level = baseLevel();
        row.spoil(level);
        std::string error;
        const auto file = read(level, &error);
        // The dereferenced reason is the terminating zero for an empty text, so the negation is
        // true just for the rows that should read.
        EXPECT_EQ(file.has_value(), !*row.reason);
        // The reason only has to occur somewhere in the message. An empty one is found at position
        // 0, so readable rows pass whatever error holds.
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    }
}

TEST(LevelFileRead, RepeatedMemberTakesTheLastOne) {
    std::string text = baseLevel().dump();
    // Spliced into the text because a json object cannot hold the same key twice. The text value
    // comes first and would refuse the level by itself; the 20 after it replaces it before the
    // type is checked.
    text.insert(1, "\"BallNumber\":\"text\",");
    std::string error;
    const auto file = LevelFile::Read(text, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->BallNumber, 20);
}

TEST(LevelFileRead, BrokenFilesAreRefusedWithAReason) {
    const char* broken[] = {
        "missing_ballnumber.json",       "ballnumber_string.json",     "ballnumber_out_of_range.json",
        "missing_star3.json",            "star_not_object.json",       "missing_leveltype_number.json",
        "missing_objchance.json",        "objchance_p_not_integer.json", "bubble_cell_missing_y.json",
        "bubble_cell_fraction_row.json", "bubble_cell_null_key.json",  "missing_sub.json",
        "sub_cell_not_object.json",      "truncated.json",             "trailing_comma.json",
        "top_level_array.json",          "empty.json",                 "deep_nesting.json",
    };
    // The fixtures cover missing members, wrong types, values out of range and text that is no
    // valid JSON. Each must leave a reason as well, since an empty error would tell a level's
    // author nothing.
    for (const char* name : broken) {
        std::string error;
        const std::string text = fixture(name);
        EXPECT_FALSE(LevelFile::Read(text, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    // The counterpart that loads. It also shows that the fixture folder was found, because a wrong
    // path would give empty texts and those are refused too.
    EXPECT_TRUE(LevelFile::Read(fixture("valid.json"), error)) << error;
}

TEST(LevelFileRead, StrictJson) {
    // Forms that lenient parsers let through: a leading zero, a bare decimal point, single quotes,
    // a trailing comma, a raw line break inside a string and text after the root value.
    const char* refused[] = {
        "{\"a\":01}", "{\"a\":1.}", "{\"a\":.5}", "{\"a\":-}", "{\"a\":1e}", "{'a':1}", "{\"a\":tru}",
        "{\"a\":\"\\x\"}", "{\"a\":\"\\u12\"}", "{\"a\":\"line\nbreak\"}", "{\"a\":1}x", "{\"a\" 1}", "{\"a\":[1,]}",
        "", "   ",
    };
    for (const char* text : refused) EXPECT_FALSE(LevelDocument::Parse(text)) << text;
    const auto doc = LevelDocument::Parse(" {\"k\\u00e9y\":\"caf\\u00e9 \\ud83d\\ude00 \\\"q\\\"\",\"n\":-0.5e-3,\"z\":[true,false,null,{}]} ");
    ASSERT_TRUE(doc);
    const auto v = doc->root().member("k\xc3\xa9y");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text(), "caf\xc3\xa9 \xf0\x9f\x98\x80 \"q\"");
    // literal gives the number as it was written, without a conversion that could change its form.
    EXPECT_EQ(doc->root().member("n")->literal(), "-0.5e-3");
    EXPECT_EQ(doc->root().member("z")->size(), 4u);
}

// ---------------------------------------------------------------- loading

class LevelLoadTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Points the engine at a folder of the test's own, so that writing and removing level
        // files does not touch the shipped ones. The base set-up has to come first.
        useOwnResources();
    }
    // Writes the level under the name the loader will look for, selects the id and loads. With -1
    // and false the loader goes by iNowSelectLevelIndex. Loading the same id again overwrites the
    // earlier file, which lets one test run many variants of level 7.
    bool load(int id, const json& level, GameSceneType type = GameSceneType::normal) {
        writeLevel(LevelManager::LevelResourceName(id), level.dump());
        this->level().iNowSelectLevelIndex = id;
        return this->level().LoadLevelData(-1, false, nullptr, type);
    }
};

TEST_F(LevelLoadTest, ResourceNameOfEveryIdRange) {
    // The ids sit on the edges of the ranges: up to 101 the name is plain, from 102 to 10000 it
    // ends in "_1", from 10001 to 19999 it is plain again, and from 20000 to 79999 the suffix
    // returns. The boss ids above 80000 have none.
    const std::pair<int, const char*> cases[] = {
        {1, "Level_1"},           {7, "Level_7"},           {101, "Level_101"},     {102, "Level_102_1"},
        {250, "Level_250_1"},     {600, "Level_600_1"},     {10000, "Level_10000_1"}, {10001, "Level_10001"},
        {10023, "Level_10023"},   {19999, "Level_19999"},   {20000, "Level_20000_1"}, {79999, "Level_79999_1"},
        {80004, "Level_80004"},   {0, "Level_0"},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(LevelManager::LevelResourceName(id), name) << id;

    // Each id finds its file under that name and no other.
    for (int id : {101, 102, 10000, 10001, 19999}) {
        writeLevel(LevelManager::LevelResourceName(id), baseLevel().dump());
        level().iNowSelectLevelIndex = id;
        EXPECT_TRUE(level().LoadLevelData()) << id;
        // With the file gone the load has to fail, so nothing is kept from the load before it and
        // no other name is tried.
        std::filesystem::remove(resources_.path() / "Data/level" / (LevelManager::LevelResourceName(id) + ".txt"));
        EXPECT_FALSE(level().LoadLevelData()) << id;
    }
}

TEST_F(LevelLoadTest, ShotsFromTheFileTheChainAndTheNativeSide) {
    struct Case {
        const char* name;
        int id;
        json ballNumber;
        // dareIndex is the place in the challenge chain, 0 for its first level, and dareBushu the
        // shots the chain has left.
        int dareIndex;
        int dareBushu;
        int sentShots;  // "DB_Level" + id; 0 = none
        int shots;
        int dareBushuAfter;
    };
    // The number of shots never falls below three, but the chain's count keeps the raw value: a
    // file with 0 gives 3 shots and iDareBushu 0. Sent shots replace the file's number for the
    // level alone, so 40 sent against 25 in the file gives 40 shots and iDareBushu 25.
    const Case cases[] = {
        {"file", 7, 25, 0, 0, 0, 25, 25},
        {"zero gives three", 7, 0, 0, 0, 0, 3, 0},
        {"one gives three", 7, 1, 0, 0, 0, 3, 1},
        {"two gives three", 7, 2, 0, 0, 0, 3, 2},
        {"fraction cut", 7, 30.9, 0, 0, 0, 30, 30},
        {"sent 40 wins", 7, 25, 0, 0, 40, 40, 25},
        {"sent 2 gives three", 7, 25, 0, 0, 2, 3, 25},
        {"sent past any level's shots is ignored", 7, 25, 0, 0, 2147483647, 25, 25},
        {"sent below zero is ignored", 7, 25, 0, 0, -2147483647 - 1, 25, 25},
        {"first of a chain copies its shots", 10003, 18, 0, 99, 0, 18, 18},
        {"later chain level plays on", 10003, 18, 2, 7, 0, 7, 7},
        {"later chain level, one left", 10003, 18, 3, 1, 0, 3, 1},
        {"map level ignores the chain", 7, 18, 2, 7, 0, 18, 7},
    };
    // The rows share one level manager and one store, so each row sets all the inputs, and saving
    // 0 clears what an earlier row had sent.
    for (const Case& c : cases) {
        level().dareIndex = c.dareIndex;
        data().iDareBushu = c.dareBushu;
        data().SaveUserDate("DB_Level" + std::to_string(c.id), c.sentShots);
        json file = baseLevel();
        file["BallNumber"] = c.ballNumber;
        ASSERT_TRUE(load(c.id, file)) << c.name;
        EXPECT_EQ(level().iBubbleCount, c.shots) << c.name;
        EXPECT_EQ(data().iDareBushu, c.dareBushuAfter) << c.name;
    }
}

TEST_F(LevelLoadTest, FileFieldsAndTheAttemptReset) {
    json first = baseLevel();
    first["ReadyBubble"] = {{"R1", 1}, {"R2", 2}, {"R3", 3}, {"R4", 4}};
    first["Gang"] = {{"Gang1", 1}, {"Gang2", 0}, {"Gang3", 1}, {"Gang4", 0}, {"Gang5", 1}};
    first["qvsub"] = json::array({cellJson("QV", 9, 5)});
    first["down"] = json::array({cellJson("MF1", 0, 0)});
    first["sub"] = json::array({cellJson("S", 0, 1)});
    ASSERT_TRUE(load(7, first));
    EXPECT_EQ(level().star3, 300);
    EXPECT_EQ(level().iLevelType, 1);
    EXPECT_EQ(level().iLevelCount, 2);
    EXPECT_EQ(level().R4, 4);
    // Skills are numbered from 1 to 5. The numbers 0 and 6 lie outside and answer false.
    EXPECT_TRUE(level().GetGangSkill(1));
    EXPECT_FALSE(level().GetGangSkill(2));
    EXPECT_TRUE(level().GetGangSkill(3));
    EXPECT_TRUE(level().GetGangSkill(5));
    EXPECT_FALSE(level().GetGangSkill(0));
    EXPECT_FALSE(level().GetGangSkill(6));
    // Any cell in "qvsub" makes this a fly level; there is no separate switch for it in the file.
    EXPECT_TRUE(level().bflylevel);
    EXPECT_EQ(level().LTsub.size(), 1u);
    EXPECT_EQ(level().LTDown.size(), 1u);
    EXPECT_EQ(level().gemSpawnChance.size(), 2u);
    EXPECT_TRUE(level().bLoadOver);
    // Counts attempts across loads. It is 1 here and 2 after the second load below, so the reset
    // must leave it alone.
    EXPECT_EQ(level().iFailureAll, 1);

    // Play leaves its marks; the next load starts clean.
    level().RBubbleSum = 9;
    level().iNowStar = 2;
    level().bstartbubble = true;
    level().ijiesuanScore = 5000;
    level().bExit = level().bRstart = level().bRstart7 = level().bLastWin = level().bLoseGame = true;
    level().bGoNextMap = level().bOpenNewLevel = level().bRstart2 = true;
    // The second level has none of the optional members, so whatever remains in those fields would
    // have been carried over from the first.
    ASSERT_TRUE(load(8, baseLevel()));
    EXPECT_EQ(level().R1, 0);
    EXPECT_EQ(level().G1 + level().G3 + level().G5, 0);
    EXPECT_FALSE(level().bflylevel);
    EXPECT_TRUE(level().Lqvsub.empty());
    EXPECT_TRUE(level().LTsub.empty());
    EXPECT_TRUE(level().LTDown.empty());
    EXPECT_EQ(level().RBubbleSum, 0);
    EXPECT_EQ(level().iNowStar, 0);
    EXPECT_FALSE(level().bstartbubble);
    // The reset value of this score is 1000, not zero.
    EXPECT_EQ(level().ijiesuanScore, 1000);
    EXPECT_FALSE(level().bExit || level().bRstart || level().bRstart7 || level().bLastWin || level().bLoseGame ||
                 level().bGoNextMap || level().bFirstInMap);
    // These are the map's to clear.
    EXPECT_TRUE(level().bOpenNewLevel);
    EXPECT_TRUE(level().bRstart2);
    EXPECT_TRUE(level().isNew);
    EXPECT_TRUE(data().bFirstLose);
    EXPECT_EQ(level().iFailureAll, 2);
}

// publish puts a recording object behind each static pointer, which is how the loader reaches the
// screens. The other load tests leave these pointers unset, so the loader has to check each one
// before use.
TEST_F(LevelLoadTest, CompletionTellsTheScreensThatExist) {
    auto* ui = publish<coretest::RecordingGameUI>(GameUI::action);
    ui->mubiaoiCon1 = eng().createNode("goal1");
    ui->mubiaoiCon2 = eng().createNode("goal2");
    auto* goal = publish<coretest::RecordingPassLevel>(PassLevel::action);
    auto* sound = publish<coretest::RecordingSound>(SoundController::action);
    auto* cloud = publish<coretest::RecordingCloud>(FireBase::Action);
    auto* social = publish<coretest::RecordingSocial>(FaceBookApi::Action);
    social->LFacebookFriend = {"f1", "f2"};
    // The recorder has to exist before the load to catch the line written during it.
    engine::LogRecorder log;

    ASSERT_TRUE(load(7, baseLevel()));
    // The two goal icons exclude each other: the first is for ordinary levels, the second for fly
    // levels, as the second load below shows.
    EXPECT_TRUE(ui->mubiaoiCon1->activeSelf());
    EXPECT_FALSE(ui->mubiaoiCon2->activeSelf());
    EXPECT_EQ(ui->count("InitStarData"), 1);
    EXPECT_EQ(goal->mubiao, 1);
    EXPECT_EQ(sound->clears, 1);
    EXPECT_TRUE(cloud->searches.empty());  // not logged in
    EXPECT_TRUE(log.contains("logtypes,  levellog|levelstate,enter|thislevelid,7"));

    // The friend search needs a login. It then gets the whole friend list in one call.
    social->bLoginState = true;
    json fly = baseLevel();
    fly["qvsub"] = json::array({cellJson("QV", 9, 5)});
    ASSERT_TRUE(load(7, fly));
    EXPECT_FALSE(ui->mubiaoiCon1->activeSelf());
    EXPECT_TRUE(ui->mubiaoiCon2->activeSelf());
    ASSERT_EQ(cloud->searches.size(), 1u);
    EXPECT_EQ(cloud->searches[0], social->LFacebookFriend);
    EXPECT_TRUE(cloud->bSearchNoShow);
}

TEST_F(LevelLoadTest, BossLevelsAlwaysNameOneOfTheTenFiles) {
    for (int n = 1; n <= 10; ++n) writeLevel("Level_" + std::to_string(80000 + n), baseLevel().dump());
    auto* ui = publish<coretest::RecordingGameUI>(GameUI::action);

    // The first boss level ever entered is the first one.
    level().iNowSelectLevelIndex = 80000;
    ASSERT_TRUE(level().LoadLevelData());
    // The loader replaces the general boss id 80000 with that of the drawn file and writes it
    // back, so the selection is changed after the call.
    EXPECT_EQ(level().iNowSelectLevelIndex, 80001);
    // This stored mark ends the special case: from now on the file is drawn at random.
    EXPECT_EQ(stored("DB_FirstInHuangchong"), 1);
    EXPECT_TRUE(level().bBossHuang);
    EXPECT_TRUE(level().bBossHuangReward);
    // The boss keeps its own list of the level's bubbles beside the ordinary one.
    EXPECT_EQ(level().LTbubbleBoss.size(), level().LTbubble.size());
    EXPECT_EQ(ui->count("CheckBossLevel"), 1);

    // Later ones are drawn; a second load of the same attempt (the id already
    // raised) still lands on a boss file.
    std::set<int> seen;
    level().iNowSelectLevelIndex = 80000;
    // The id is not put back to 80000 between the loads. If the loader added its draw to the
    // current id, it would soon run past 80010.
    for (int k = 0; k < 200; ++k) {
        ASSERT_TRUE(level().LoadLevelData()) << level().iNowSelectLevelIndex;
        ASSERT_GE(level().iNowSelectLevelIndex, 80001);
        ASSERT_LE(level().iNowSelectLevelIndex, 80010);
        seen.insert(level().iNowSelectLevelIndex);
    }
    // With even draws, a given file is missed 200 times in a row with a chance of 0.9 to the power
    // of 200, less than one in a billion, so chance hardly ever fails this check.
    EXPECT_EQ(seen.size(), 10u);

    // A map level after a boss level keeps nothing of it.
    ASSERT_TRUE(load(7, baseLevel()));
    EXPECT_FALSE(level().bBossHuang);
}

TEST_F(LevelLoadTest, ChallengeBucketsAreOnlyEverAdded) {
    // All five members are there and zero: the set is complete, which the draw requires, and
    // whatever is granted must come from the draw.
    json zeros = baseLevel();
    zeros["Gang"] = {{"Gang1", 0}, {"Gang2", 0}, {"Gang3", 0}, {"Gang4", 0}, {"Gang5", 0}};
    std::set<int> granted;
    for (int k = 0; k < 300; ++k) {
        ASSERT_TRUE(load(10001, zeros));
        // G3 is left out of the sum because the draw does not touch it. The check below expects it
        // to stay 0.
        const int sum = level().G1 + level().G2 + level().G4 + level().G5;
        ASSERT_GE(sum, 1);
        EXPECT_EQ(level().G3, 0);
        for (int g : {1, 2, 4, 5})
            if (level().GetGangSkill(g)) granted.insert(g);
    }
    // Over 300 loads each of the four skills has to turn up at least once, so none is out of the
    // draw's reach.
    EXPECT_EQ(granted, (std::set<int>{1, 2, 4, 5}));

    // Here the file itself grants skills 3 and 4. They must survive every draw, which may add to
    // them but not take them back.
    json granting = zeros;
    granting["Gang"]["Gang4"] = 1;
    granting["Gang"]["Gang3"] = 1;
    for (int k = 0; k < 50; ++k) {
        ASSERT_TRUE(load(10001, granting));
        EXPECT_TRUE(level().GetGangSkill(4));
        EXPECT_TRUE(level().GetGangSkill(3));
    }

    // Without a complete "Gang" nothing is drawn.
    for (int k = 0; k < 50; ++k) {
        ASSERT_TRUE(load(10001, baseLevel()));
        EXPECT_EQ(level().G1 + level().G2 + level().G4 + level().G5, 0);
    }
    json partial = zeros;
    // One missing member makes the set incomplete, so there is no draw and the zeros read before
    // it remain.
    partial["Gang"].erase("Gang5");
    ASSERT_TRUE(load(10001, partial));
    EXPECT_EQ(level().G1 + level().G2 + level().G4 + level().G5, 0);
    // A map level's zeros stay zeros.
    ASSERT_TRUE(load(7, zeros));
    EXPECT_EQ(level().G1 + level().G2 + level().G4 + level().G5, 0);
}

// In event mode the path comes from the event manager and not from the level id: folder
// "Data/FuBen/3/" and number 2 give Data/FuBen/3/2.txt. Level 7 stays selected although it has no
// file here.
TEST_F(LevelLoadTest, EventModeLevelsComeFromTheGroupFolder) {
    auto* event = publish<FuBenDataManager>(FuBenDataManager::THIS);
    event->FuBenConfigString = "Data/FuBen/3/";
    event->FuBenProccessConfigString = 2;
    std::filesystem::create_directories(resources_.path() / "Data/FuBen/3");
    json file = baseLevel();
    // Differs from the 20 of the smallest level, so the check on the shots can tell which file was
    // read.
    file["BallNumber"] = 17;
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the load.
    std::ofstream(resources_.path() / "Data/FuBen/3/2.txt") << file.dump();
    level().iNowSelectLevelIndex = 7;
    ASSERT_TRUE(level().LoadLevelData(-1, false, nullptr, GameSceneType::fuben));
    EXPECT_EQ(level().iBubbleCount, 17);

    // Without the event manager there is no folder to read from. The load has to fail with an
    // error naming the selected level.
    FuBenDataManager::THIS = nullptr;
    engine::LogRecorder log;
    EXPECT_FALSE(level().LoadLevelData(-1, false, nullptr, GameSceneType::fuben));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "level 7"));
}

TEST_F(LevelLoadTest, ABrokenLevelIsLoggedWithItsIdAndCostsNoLife) {
    const char* broken[] = {"missing_ballnumber.json", "ballnumber_string.json", "truncated.json",
                            "missing_sub.json",        "bubble_cell_missing_y.json", "empty.json"};
    // StartLevelAttempt takes the life, so the count is set to a known 5 first.
    data().SaveUserDate("DB_LoveCount", 5);
    for (const char* name : broken) {
        // A good level is loaded first so that LTbubble holds cells. Otherwise the check that a
        // failed load empties it would prove nothing.
        ASSERT_TRUE(load(7, baseLevel()));
        ASSERT_FALSE(level().LTbubble.empty());
        writeLevel("Level_7", fixture(name));
        // A new recorder for each row, so an error logged for an earlier file cannot satisfy this
        // one.
        engine::LogRecorder log;
        EXPECT_FALSE(level().StartLevelAttempt(GameSceneType::normal)) << name;
        EXPECT_FALSE(level().bLoadOver) << name;
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "level 7")) << name;
        EXPECT_TRUE(level().LTbubble.empty()) << name;
        // The life is taken only after the level has loaded, so a player does not pay for a level
        // that cannot start.
        EXPECT_EQ(stored("DB_LoveCount"), 5) << name;
    }
    // A missing file likewise.
    level().iNowSelectLevelIndex = 333;
    engine::LogRecorder log;
    EXPECT_FALSE(level().StartLevelAttempt(GameSceneType::normal));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "level 333"));
    EXPECT_EQ(stored("DB_LoveCount"), 5);

    // A level that loads costs its life.
    writeLevel("Level_7", baseLevel().dump());
    level().iNowSelectLevelIndex = 7;
    EXPECT_TRUE(level().StartLevelAttempt(GameSceneType::normal));
    EXPECT_EQ(stored("DB_LoveCount"), 4);
}

// No file is written here and the resource folder is the test's own, so the 20 shots can only come
// from the document passed in. The pointer refers into the local optional, which outlives the
// call.
TEST_F(LevelLoadTest, AnAlreadyParsedDocumentMayBeHandedIn) {
    auto doc = LevelDocument::Parse(baseLevel().dump());
    ASSERT_TRUE(doc);
    EXPECT_TRUE(level().LoadLevelData(7, true, &*doc));
    EXPECT_EQ(level().iBubbleCount, 20);
}

// ---------------------------------------------------------------- the shipped levels

class ShippedLevelTest : public CoreTest {};

// Unlike the tests above, this class leaves the resource folder alone and so reads the real level
// files. The rows pick samples of each kind: ordinary, fly (33), challenge (10001) and boss
// (80000).
TEST_F(ShippedLevelTest, EveryShippedLevelLoads) {
    struct Case {
        int id;
        bool fly;
        bool boss;
        bool challenge;
    };
    const Case cases[] = {{1, false, false, false},   {5, false, false, false},     {33, true, false, false},
                          {101, false, false, false}, {102, false, false, false},   {10001, false, false, true},
                          {80000, false, true, false}};
    for (const Case& c : cases) {
        level().iNowSelectLevelIndex = c.id;
        ASSERT_TRUE(level().LoadLevelData()) << c.id;
        EXPECT_EQ(level().bflylevel, c.fly) << c.id;
        EXPECT_EQ(level().bBossHuang, c.boss) << c.id;
        // Three is the least the loader gives, so a lower number means the minimum was not
        // applied.
        EXPECT_GE(level().iBubbleCount, 3) << c.id;
        EXPECT_FALSE(level().LTbubble.empty()) << c.id;
        EXPECT_FALSE(level().gemSpawnChance.empty()) << c.id;
        EXPECT_GT(level().star1, 0) << c.id;
        // The star limits have to rise strictly, or two stars would be reached with the same
        // score.
        EXPECT_LT(level().star1, level().star2) << c.id;
        EXPECT_LT(level().star2, level().star3) << c.id;
        if (c.challenge) {
            // Holds only if the shipped challenge file has a complete "Gang", since nothing is
            // drawn otherwise.
            EXPECT_GE(level().G1 + level().G2 + level().G4 + level().G5, 1);
        }
    }
    for (int n = 1; n <= 10; ++n) {
        level().iNowSelectLevelIndex = 80000 + n;
        // The boss row above loads one file, but a later draw may pick any of the ten, so each
        // name must exist.
        EXPECT_TRUE(engine_->resources().exists("Data/level/Level_" + std::to_string(80000 + n))) << n;
    }
}

// The shipped levels and the board agree: every cell lands on the board
// without a complaint from its set-up.
TEST_F(ShippedLevelTest, EveryShippedLevelFillsABoard) {
    const BubbleKindTable kinds = BubbleKindTable::FromTable(data().LoadData("Bubble"));
    // An empty kind table stops the test here, before any board is built on it.
    ASSERT_GT(kinds.size(), 0);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine_->resources().root() / "Data/level")) {
        // stem drops the file extension, because the resource loader takes names without one.
        const std::string name = entry.path().stem().string();
        const auto text = engine_->resources().loadText("Data/level/" + name);
        ASSERT_TRUE(text) << name;
        std::string error;
        const auto file = LevelFile::Read(*text, error);
        ASSERT_TRUE(file) << name << ": " << error;
        // Copies by hand the layers that the board is filled from, which lets the test check files
        // without the level manager and its draws.
        LevelLayers layers;
        for (const auto& o : file->ObjChance) layers.gemSpawnChance.emplace_back(o.key, o.value);
        layers.LTbubble = file->bubble;
        layers.LTsub = file->sub;
        layers.Lqvsub = file->qvsub;
        layers.LTDown = file->down;
        // Each file gets a new board and a new recorder, so neither cells nor errors of one level
        // reach the next.
        BubbleBoard board(kinds);
        engine::LogRecorder log;
        EXPECT_TRUE(BoardFill::createBubble(board, layers, eng().random(), 0)) << name;
        // The fill can log a complaint about a cell and still return true, so the log is checked
        // as well as the result.
        EXPECT_EQ(log.count(engine::LogKind::Error), 0u) << name;
        ++files;
    }
    // The 600 map levels, the challenge level and the ten boss levels.
    EXPECT_EQ(files, 611);
}

}  // namespace
