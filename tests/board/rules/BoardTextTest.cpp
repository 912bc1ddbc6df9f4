/*
 * Feeds short text boards to BoardText::Parse and checks which layer each token lands in, then
 * checks that a board dumped to text and parsed again dumps to the same text. TextBoard builds a
 * live board from the same notation.
 */
#include <gtest/gtest.h>

#include "board/rules/BoardText.h"
#include "engine/Log.h"
#include "tests/board/BoardTestSupport.h"

namespace {

using boardtest::TextBoard;

TEST(BoardText, ParsesRowsOverlaysAndThePalette) {
    const LevelLayers level = BoardText::Parse(
        "# a comment\n"
        "palette: A=3 C=1\n"
        "\n"
        "A  @  C/L/S  .  B:MF2\n"
        "  .  GD/Men1\n");
    EXPECT_EQ(level.gemSpawnChance, (std::vector<std::pair<std::string, int>>{{"A", 3}, {"C", 1}}));
    // A dot makes no entry but still uses up a column. That is why B, the fourth entry, has column
    // 4, and GD, the fifth, sits at column 1 of row 1.
    ASSERT_EQ(level.LTbubble.size(), 5u);
    EXPECT_EQ(level.LTbubble[1].key, "@");
    EXPECT_EQ(level.LTbubble[3].col, 4);
    EXPECT_EQ(level.LTbubble[4].row, 1);
    EXPECT_EQ(level.LTbubble[4].col, 1);
    ASSERT_EQ(level.LTsub.size(), 3u);
    EXPECT_EQ(level.LTsub[0].key, "L");
    EXPECT_EQ(level.LTsub[1].key, "S");
    EXPECT_EQ(level.LTsub[2].key, "Men1");
    ASSERT_EQ(level.LTDown.size(), 1u);
    EXPECT_EQ(level.LTDown[0].key, "MF2");
    EXPECT_EQ(level.LTDown[0].col, 4);
}

TEST(BoardText, WithoutAPaletteLineThePlainColoursAreUsed) {
    EXPECT_EQ(BoardText::Parse("A\n").gemSpawnChance.size(), 5u);
}

TEST(BoardText, DumpReadsBackAsTheSameBoard) {
    TextBoard t("palette: A=2 B=1\nA B/L C/Men . HBoss\n . D:MF1 E/S/Suo\n. . GD\n");
    const std::string dump = BoardText::Dump(t.board);
    TextBoard again(dump);
    // Comparing dump with dump leaves out the spacing of the source text, which Dump lays out in
    // its own way.
    EXPECT_EQ(BoardText::Dump(again.board), dump);
    EXPECT_EQ(again.board.bubbleCount(), 7);
    EXPECT_TRUE(again.board.at({0, 1}).chain);
    EXPECT_TRUE(again.board.at({0, 2}).closedDoor());
    EXPECT_EQ(again.board.at({1, 1}).iDownType, 1);
    EXPECT_TRUE(again.board.at({1, 2}).lock);
    EXPECT_NE(dump.find("\n    .       D:MF1"), std::string::npos) << dump;  // odd rows sit half a cell right
}

TEST(BoardText, MalformedLinesAreLoggedAndSkipped) {
    engine::LogRecorder log;
    const LevelLayers level = BoardText::Parse("palette: A=x B=2\nA A A A A A A A A A A A\n");
    EXPECT_EQ(level.gemSpawnChance.size(), 1u);
    // Row 0 has eleven columns, so the twelfth A is dropped while the rest of the row is kept.
    EXPECT_EQ(level.LTbubble.size(), 11u);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "palette entry \"A=x\""));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "row 0 holds 11 cells, not 12"));
}

}  // namespace
