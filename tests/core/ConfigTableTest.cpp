// The table file format, to the character, and the loader's behaviour on bad files.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/ConfigTable.h"
#include "engine/Log.h"

namespace {

using Cells = std::map<std::string, std::string>;
using Rows = std::vector<std::pair<std::string, Cells>>;

// Copies the table into plain containers that EXPECT_EQ can compare and print. Rows stay in a
// vector, so their order counts; cells go into a map, so the order of columns does not.
Rows rowsOf(const ConfigTable& table) {
    Rows out;
    for (const auto& [key, row] : table) {
        Cells cells;
        for (const auto& [column, value] : row.cells()) cells[column] = value;
        out.emplace_back(key, cells);
    }
    return out;
}

// One file text with the rows and the number of logged errors it must give. The name becomes part
// of the test's name, so it must be unique and made of letters, digits and underscores.
struct FormatCase {
    const char* name;
    // The name selects the rules as well as labelling the table: Language and LanguageLogin split
    // at bars and keep the first of two equal keys, while the other names used here split at
    // commas.
    std::string table;
    std::string text;
    Rows rows;
    int errors = 0;
};

class TableFormat : public ::testing::TestWithParam<FormatCase> {};

// Rows alone would not tell a file with a header and no rows from one cut inside its header, as
// both come out empty. The error count separates them: 0 for the first, 1 for the second.
TEST_P(TableFormat, ParsesToTheExpectedRows) {
    const FormatCase& c = GetParam();
    engine::LogRecorder log;
    const ConfigTable table = ConfigTable::Parse(c.table, c.text);
    EXPECT_EQ(rowsOf(table), c.rows);
    EXPECT_EQ(static_cast<int>(log.count(engine::LogKind::Error)), c.errors);
}

// The first line is a description and the second the header, whose first field heads the keys. A
// field counts once a separator follows it, which is why 7,a,b loses b and 7,a keeps just its key.
// Values are matched by position: under id,x,x,y, the row 7,a,b,c, gives x the a, drops b with the
// repeated column, and still puts c under y. A final line feed opens one more line, read as a row
// with an empty key.
INSTANTIATE_TEST_SUITE_P(
    Loader, TableFormat,
    ::testing::Values(
        FormatCase{"TrailingSeparator", "t", "desc,\nid,x,y,\n7,a,b,", {{"7", {{"x", "a"}, {"y", "b"}}}}},
        FormatCase{"NoTrailingSeparatorDropsTheLastValue", "t", "desc\nid,x,y,\n7,a,b", {{"7", {{"x", "a"}}}}},
        FormatCase{"CrlfLeavesNoCarriageReturn", "t", "desc,\r\nid,x,y,\r\n7,a,b,\r\n8,c,d,\r",
                   {{"7", {{"x", "a"}, {"y", "b"}}}, {"8", {{"x", "c"}, {"y", "d"}}}}},
        FormatCase{"KeyAndSeparatorOnlyGivesAnEmptyRow", "t", "desc\nid,x,y,\n7,", {{"7", {}}}},
        FormatCase{"ShortLineKeepsWhatItHas", "t", "desc\nid,x,y,z,\n7,a,b,", {{"7", {{"x", "a"}, {"y", "b"}}}}},
        FormatCase{"TwoFieldsGiveNoColumns", "t", "desc\nid,x,y,\n7,a", {{"7", {}}}},
        FormatCase{"SurplusFieldsHaveNoColumn", "t", "desc\nid,x,\n7,a,b,c,", {{"7", {{"x", "a"}}}}},
        FormatCase{"RepeatedColumnKeepsTheFirst", "t", "desc\nid,x,x,y,\n7,a,b,c,", {{"7", {{"x", "a"}, {"y", "c"}}}}},
        FormatCase{"TrailingLineFeedAddsTheEmptyKey", "t", "desc\nid,x,\n7,a,\n", {{"7", {{"x", "a"}}}, {"", {}}}},
        FormatCase{"SpacesStayInValues", "t", "desc\nid,x,\n 7 , a b ,", {{" 7 ", {{"x", " a b "}}}}},
        FormatCase{"LanguageTablesSplitAtBars", "Language",
                   "desc|\nkey|English|Simplified_Chinese|\nhello|Hello, you|你好|",
                   {{"hello", {{"English", "Hello, you"}, {"Simplified_Chinese", "你好"}}}}},
        FormatCase{"LoginTableIsALanguageTable", "LanguageLogin", "d|\nkey|English|\nplay|Play|",
                   {{"play", {{"English", "Play"}}}}},
        FormatCase{"OtherTablesDoNotSplitAtBars", "hua6", "d\nid,sReward,\n1,2|200F3|5,", {{"1", {{"sReward", "2|200F3|5"}}}}},
        FormatCase{"LanguageRepeatKeepsTheFirstRow", "Language", "d|\nkey|English|\nhello|A|\nhello|B|\nbye|C|",
                   {{"hello", {{"English", "A"}}}, {"bye", {{"English", "C"}}}}, 1},
        FormatCase{"OtherRepeatLeavesTheTableEmpty", "Signin", "d\nid,x,\n1,a,\n1,b,\n2,c,", {}, 1},
        FormatCase{"NoHeaderLeavesTheTableEmpty", "t", "only a description", {}, 1},
        FormatCase{"EmptyTextLeavesTheTableEmpty", "t", "", {}, 1},
        FormatCase{"HeaderOnlyHasNoRows", "t", "d\nid,x,", {}},
        // Cut inside the header: an error, not a table silently without rows.
        FormatCase{"HeaderCutInsideANameIsAnError", "Audio", "Sound effects by key,\nkey,na", {}, 1},
        FormatCase{"HeaderCutAfterTheKeyIsAnError", "Audio", "d,\nkey", {}, 1},
        FormatCase{"HeaderCutWithItsRowsIsAnError", "Audio", "d,\nkey,name\nb_air,b_air.mp3,", {}, 1},
        FormatCase{"LanguageHeaderCutIsAnError", "Language", "d|\nkey|Engl", {}, 1}),
    [](const ::testing::TestParamInfo<FormatCase>& p) { return std::string(p.param.name); });

// The message is the key, four spaces and then the line as it stood in the file, bars included, so
// the dropped text can be found again.
TEST(ConfigTable, LanguageRepeatLogsTheLineAfterFourSpaces) {
    engine::LogRecorder log;
    ConfigTable::Parse("Language", "d|\nkey|English|\nhello|A|\nhello|B|");
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "hello    hello|B|"));
}

TEST(ConfigTable, RepeatedKeyErrorNamesTheTable) {
    engine::LogRecorder log;
    const ConfigTable table = ConfigTable::Parse("Signin", "d\nid,x,\n1,a,\n1,b,");
    // One repeated key discards the whole table, first row included. The name survives, so an
    // empty table can still be traced to its file.
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.name(), "Signin");
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "\"Signin\""));
}

TEST(ConfigTable, LookupsAndNumbers) {
    engine::LogRecorder log;
    // Row 1 has spaces around 42 and a text that is no number; row 2 has a plus sign and, under
    // bad, an empty cell that exists because a separator closes it.
    const ConfigTable table = ConfigTable::Parse("t", "d\nid,n,f,bad,\n1, 42 ,-2.5,x1,\n2,+7,3,,");
    // The key column, id, is not among the columns.
    EXPECT_EQ(table.columns(), (std::vector<std::string>{"n", "f", "bad"}));
    // at() hands back the text untouched, spaces included; trimming belongs to the number readers.
    EXPECT_EQ(table.at("1", "n"), " 42 ");
    EXPECT_EQ(table.getInt("1", "n"), 42);
    EXPECT_EQ(table.getInt("2", "n"), 7);
    EXPECT_FLOAT_EQ(table.getFloat("1", "f"), -2.5f);
    EXPECT_EQ(table.get("9", "n", "none"), "none");
    // An absent row gives the fallback quietly, so the error count is still 0 on the next line.
    EXPECT_EQ(table.getInt("9", "n", -1), -1);
    EXPECT_EQ(log.count(engine::LogKind::Error), 0u);
    // A cell that is there but does not parse gives the fallback too, and logs an error. The x1
    // here and the empty cell below make the two errors counted.
    EXPECT_EQ(table.getInt("1", "bad", 5), 5);
    EXPECT_EQ(table.getInt("2", "bad", 6), 6);
    EXPECT_EQ(log.count(engine::LogKind::Error), 2u);
    // Without a fallback argument, an absent row or column can be reported only by throwing.
    EXPECT_THROW(static_cast<void>(table.at("9", "n")), ConfigTableError);
    EXPECT_THROW(static_cast<void>(table.at("1", "zzz")), ConfigTableError);
}

// The whole text must be one number in range, apart from white space around it. A blank is no
// number rather than 0, and a value too large is refused rather than clamped: 99999999999 exceeds
// a 32-bit int, and 1e99 exceeds a float, which ends near 3.4e38.
TEST(ConfigTable, NumberTexts) {
    EXPECT_EQ(ConfigTable::ToInt("12"), 12);
    EXPECT_EQ(ConfigTable::ToInt(" -3\r"), -3);
    EXPECT_EQ(ConfigTable::ToInt("12.0"), std::nullopt);
    EXPECT_EQ(ConfigTable::ToInt("+-3"), std::nullopt);
    EXPECT_EQ(ConfigTable::ToInt("99999999999"), std::nullopt);
    EXPECT_EQ(ConfigTable::ToInt(""), std::nullopt);
    EXPECT_EQ(ConfigTable::ToFloat("0.5"), 0.5f);
    EXPECT_EQ(ConfigTable::ToFloat("inf"), std::nullopt);
    EXPECT_EQ(ConfigTable::ToFloat("1e99"), std::nullopt);
}

// The keys are out of alphabetical order on purpose: a container that sorts them would give a, b,
// c and fail.
TEST(ConfigTable, RowsKeepFileOrder) {
    const ConfigTable table = ConfigTable::Parse("t", "d\nid,x,\nb,1,\na,2,\nc,3,");
    std::vector<std::string> keys;
    for (const auto& [key, row] : table) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c"}));
}

// Files no one should ship, which must still load without a crash.
TEST(ConfigTable, AnIncompleteHeaderNamesItsTable) {
    engine::LogRecorder log;
    EXPECT_EQ(ConfigTable::Parse("Audio", "Sound effects,\nkey,na").size(), 0u);
    // The message quotes the header as read, which shows where the text was cut.
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "table \"Audio\" has an incomplete header (\"key,na\")"));
}

// Passing means that Parse returns for each text and that no row holds more cells than the table
// has columns.
TEST(ConfigTable, HostileFilesLoadWithoutACrash) {
    engine::Log::setEcho(false);
    // The fixed seed gives the same garbage on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string garbage(64 * 1024, '\0');
    for (char& c : garbage) c = static_cast<char>(random() & 0xFF);

    const std::string longLine(1024 * 1024, 'x');
    std::string manyFields;
    for (int i = 0; i < 100000; ++i) manyFields += std::to_string(i) + ",";

    // In the wide file the header's first field is the key, leaving 99,999 columns, while the row
    // has 100,000 values after its key, so one value is surplus. The text with NUL bytes is given
    // its length, 12, because a plain literal would end at the first NUL.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"garbage", garbage},
        {"megabyte line", "d\nid,x,\n" + longLine + "," + longLine + ","},
        {"megabyte header", "d\n" + longLine},
        {"no header", longLine},
        {"only line feeds", std::string(10000, '\n')},
        {"wide header", "d\n" + manyFields + "\n1," + manyFields},
        {"nul bytes", std::string("d\nid,x,\n\0,\0,", 12)},
    };
    for (const auto& [what, text] : files) {
        // Two names, so that each text goes through both the comma and the bar rules.
        for (const char* name : {"t", "Language"}) {
            const ConfigTable table = ConfigTable::Parse(name, text);
            for (const auto& [key, row] : table) EXPECT_LE(row.size(), table.columns().size()) << what;
        }
    }
    // Echo is a setting of the log as a whole, so it must be switched on again for the tests that
    // follow.
    engine::Log::setEcho(true);
}

}  // namespace
