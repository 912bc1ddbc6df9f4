/*
 * Builds a board from small hand-written level layers and checks, cell by cell, what
 * BoardFill::createBubble made of them. A test sets the palette and the layers in the fixture's
 * level, calls createBubble and reads the result back from the same board. The fourth argument
 * fixes the colour rotation: most tests pass 0 so that keys stay as written, and leaving it out
 * draws the rotation from the random source. Bad cells are skipped and logged, so those tests open
 * a LogRecorder before the call; only a level without a usable palette makes the call fail.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/rules/BoardFill.h"
#include "engine/Log.h"
#include "tests/board/BoardTestSupport.h"

namespace {

using boardtest::Kinds;

// The last argument fills the record's final field, which is 0 unless a test asks for something
// else.
BUBBLEDATA cell(std::string key, int row, int col, int i = 0) { return {std::move(key), row, col, 0, i}; }

class BoardFillTest : public ::testing::Test {
protected:
    BubbleBoard board{Kinds()};
    // A fixed seed makes the random tests draw the same values on each run.
    engine::Random random{11};
    LevelLayers level;

    // A level without a palette colour is refused, so the fixture supplies two; tests about the
    // palette replace them.
    void SetUp() override { level.gemSpawnChance = {{"A", 1}, {"B", 1}}; }
    // An empty cell reads as ".", and at() is asked only once has() has confirmed a bubble.
    std::string keyAt(int r, int c) const { return board.has(r, c) ? board.at({r, c}).mBubbleData.key : "."; }
};

TEST_F(BoardFillTest, RotationTurnsEveryColourFamilyByTheSameAmount) {
    level.gemSpawnChance = {{"D", 2}, {"C1", 1}, {"J", 4}};
    level.LTbubble = {cell("D", 0, 0), cell("C1", 0, 1), cell("J", 0, 2), cell("EJ", 0, 3), cell("A", 0, 4),
                      cell("L", 0, 5)};
    ASSERT_TRUE(BoardFill::createBubble(board, level, random, 3));
    EXPECT_EQ(board.randomindex, 3);
    EXPECT_EQ(keyAt(0, 0), "B");   // 4 + 3 - 5 = 2
    EXPECT_EQ(keyAt(0, 1), "A1");  // 3 + 3 - 5 = 1
    EXPECT_EQ(keyAt(0, 2), "J");   // type 7 keeps its key
    EXPECT_EQ(keyAt(0, 3), "CJ");  // 5 + 3 - 5 = 3, still with its elf
    // 1 + 3 = 4 stays within the five colours, so nothing is subtracted here.
    EXPECT_EQ(keyAt(0, 4), "D");
    EXPECT_EQ(keyAt(0, 5), "L");   // elements are not colours
    EXPECT_EQ(board.at({0, 0}).mType, 2);
    // The palette's colours turn too, into plain colours, and keep their odds.
    ASSERT_EQ(board.gemSpawnChance().size(), 3u);
    EXPECT_EQ(board.gemSpawnChance()[0].key, "B");
    EXPECT_EQ(board.gemSpawnChance()[0].value, 2);
    // In the grid C1 became A1, but the palette entry loses its suffix and becomes plain A. The
    // order of the entries is kept, which is why they can be checked by index.
    EXPECT_EQ(board.gemSpawnChance()[1].key, "A");
    EXPECT_EQ(board.gemSpawnChance()[2].key, "J");
}

TEST_F(BoardFillTest, RotationIsDrawnFromZeroToFour) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // Without a fourth argument each call draws a new rotation. The level has no bubbles,
        // which is not an error as long as the palette is usable.
        ASSERT_TRUE(BoardFill::createBubble(board, level, random));
        seen.insert(board.randomindex);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(BoardFillTest, RandomCellsTakeAnyPaletteColourWhateverItsOdds) {
    level.gemSpawnChance = {{"A", 100}, {"B", 1}};
    for (int c = 0; c < 11; ++c) {
        // Only even rows are used because they have all eleven columns: 5 rows of 11 make 55
        // random cells.
        for (int r = 0; r < 10; r += 2) level.LTbubble.push_back(cell("@", r, c));
    }
    int a = 0, b = 0;
    for (int play = 0; play < 40; ++play) {
        ASSERT_TRUE(BoardFill::createBubble(board, level, random, 0));
        a += board.typeCount(1);
        b += board.typeCount(2);
    }
    // Each of the 2200 cells must hold an A or a B, and a bubble left over from the previous play
    // would break the sum.
    ASSERT_EQ(a + b, 40 * 55);
    // An even choice gives 1100 with a standard deviation of about 23, so 150 is a wide margin.
    // Choosing by the odds of 100 to 1 would give about 2178.
    EXPECT_NEAR(a, 1100, 150);
}

TEST_F(BoardFillTest, CellsThatCannotStandAreSkippedWithALogLine) {
    // Only the first A at (0, 0) and the B at (1, 9) can stand. The others lie outside the grid,
    // repeat a cell or have an unknown key.
    level.LTbubble = {cell("A", 0, 0),   cell("B", 1, 10), cell("A", 150, 0), cell("A", 0, -1),
                      cell("B", 0, 0),   cell("nope", 0, 1), cell("B", 1, 9)};
    level.LTsub = {cell("L", 0, 0), cell("L", 5, 5)};
    level.LTDown = {cell("MF1", 3, 3)};
    engine::LogRecorder log;
    // Bad cells do not fail the fill: the call still returns true and the rest of the level is
    // placed.
    ASSERT_TRUE(BoardFill::createBubble(board, level, random, 0));
    EXPECT_EQ(board.bubbleCount(), 2);
    EXPECT_EQ(keyAt(0, 0), "A");  // the first of two bubbles for one cell stays
    EXPECT_EQ(keyAt(1, 9), "B");
    EXPECT_TRUE(board.at({0, 0}).chain);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "\"B\" at (1, 10) lies outside the grid"));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "\"A\" at (150, 0) lies outside the grid"));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "\"B\" at (0, 0) lands on a taken cell"));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "\"nope\" at (0, 1) is not in the Bubble table"));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "overlay \"L\" at (5, 5) has no bubble under it"));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "glow \"MF1\" at (3, 3) has no bubble over it"));
}

TEST_F(BoardFillTest, ALevelWithoutAPaletteColourIsRefused) {
    level.LTbubble = {cell("A", 0, 0)};
    // An empty palette and one whose only key is unknown must end the same way, since neither
    // leaves a colour to draw.
    for (const auto& palette : {std::vector<std::pair<std::string, int>>{},
                                std::vector<std::pair<std::string, int>>{{"nope", 3}}}) {
        level.gemSpawnChance = palette;
        // A new recorder for each palette, so the second round cannot pass on the message of the
        // first.
        engine::LogRecorder log;
        EXPECT_FALSE(BoardFill::createBubble(board, level, random, 0));
        // The level does list a bubble, so an empty board shows that a refused level places
        // nothing.
        EXPECT_EQ(board.bubbleCount(), 0);
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "the level has no palette colour"));
    }
}

TEST_F(BoardFillTest, NegativeOddsReadAsZero) {
    level.gemSpawnChance = {{"A", -4}, {"B", 2}};
    engine::LogRecorder log;
    ASSERT_TRUE(BoardFill::createBubble(board, level, random, 0));
    // The entry stays in the palette at its place with odds of 0; it is not dropped.
    EXPECT_EQ(board.gemSpawnChance()[0].value, 0);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "odds -4"));
}

TEST_F(BoardFillTest, OverlaysAndGlowsGoOnTheBubbleBelow) {
    // The overlays need bubbles under them, so the row is filled first with plain A.
    for (int c = 0; c < 8; ++c) level.LTbubble.push_back(cell("A", 0, c));
    level.LTsub = {cell("S", 0, 0), cell("L", 0, 1), cell("Suo", 0, 2), cell("YunDian", 0, 3),
                   cell("Men", 0, 4), cell("Men1", 0, 5), cell("whatever", 0, 6)};
    level.LTDown = {cell("MF2", 0, 0), cell("glow", 0, 1)};
    ASSERT_TRUE(BoardFill::createBubble(board, level, random, 0));
    EXPECT_TRUE(board.at({0, 0}).cloud);
    EXPECT_TRUE(board.at({0, 1}).chain);
    EXPECT_TRUE(board.at({0, 2}).lock);
    EXPECT_TRUE(board.at({0, 3}).dot);
    // "Men" starts shut and blocks groups; "Men1" starts open.
    EXPECT_TRUE(board.at({0, 4}).closedDoor());
    EXPECT_TRUE(board.at({0, 5}).door);
    EXPECT_FALSE(board.at({0, 5}).closedDoor());
    // An overlay key that is not known must not leave the bubble blocking its group.
    EXPECT_FALSE(board.at({0, 6}).blocksGroup());
    // The number in MF2 becomes the glow type. A key without one still switches the glow on, with
    // type 0.
    EXPECT_EQ(board.at({0, 0}).iDownType, 2);
    EXPECT_TRUE(board.at({0, 1}).downGlow);
    EXPECT_EQ(board.at({0, 1}).iDownType, 0);
}

TEST_F(BoardFillTest, TheFlyingCharacterStaysOutOfTheGrid) {
    level.LTbubble = {cell("A", 0, 0)};
    level.Lqvsub = {cell("anything", 4, 4)};
    ASSERT_TRUE(BoardFill::createBubble(board, level, random, 0));
    ASSERT_TRUE(board.hasFlyObj);
    // The key in the layer does not matter: the character is stored under QV and takes only its
    // place from the layer.
    EXPECT_EQ(board.BubbleFlyObj.mBubbleData.key, "QV");
    EXPECT_EQ(board.BubbleFlyObj.mBubbleData.row, 4);
    EXPECT_FALSE(board.has(4, 4));
    EXPECT_EQ(board.bubbleCount(), 1);
}

TEST_F(BoardFillTest, ElementsComeOnlyWithAChangeOfKind) {
    level.LTbubble = {cell("L", 0, 0), cell("JZ", 0, 1), cell("BB", 0, 2), cell("JA", 0, 3, 1)};
    ASSERT_TRUE(BoardFill::createBubble(board, level, random, 0));
    EXPECT_FALSE(board.at({0, 0}).skillhuo);  // a fire bubble of the level carries fire by its kind only
    EXPECT_TRUE(board.at({0, 1}).skilljiang);
    EXPECT_TRUE(board.at({0, 2}).skillzhadan);

    // The changes below work on this bubble in place, so one reference serves for all of them.
    BubbleObjData& b = board.at({0, 0});
    // Starting from 3 tells a restart of the count, which gives 1, from an increment, which would
    // give 4.
    board.skillBingCount = 3;
    EXPECT_TRUE(board.ChangeTo(b, "N", false));
    EXPECT_TRUE(b.skillbing);
    EXPECT_TRUE(b.isCheck);
    EXPECT_EQ(board.skillBingCount, 1);  // an ice bubble starts a new stack
    // Cleared by hand, because the change before had set it; only then can the next line show that
    // a change to the same key leaves it alone.
    b.isCheck = false;
    EXPECT_FALSE(board.ChangeTo(b, "N", false));  // its own key changes nothing, not even isCheck
    EXPECT_FALSE(b.isCheck);
    // The last argument is what clears the ice here. The fire flag is now set, although the same
    // key placed by the level left it off.
    EXPECT_TRUE(board.ChangeTo(b, "L", true));  // a boss change drops the elements first
    EXPECT_TRUE(b.skillhuo);
    EXPECT_FALSE(b.skillbing);
}

}  // namespace
