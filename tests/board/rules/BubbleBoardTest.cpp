/*
 * Checks what one bubble is worth when it goes and what a single removal request does to the
 * board. BubbleScore is called directly with hand-set flags. RemoveBubble runs on small boards,
 * where its return value, the record list and the cell left behind must agree. The record list is
 * passed in and grows over several calls, so sizes and indexes in a test count from its first
 * request.
 */
#include <gtest/gtest.h>

#include "board/rules/BoardFill.h"
#include "board/rules/BubbleScore.h"
#include "tests/board/BoardTestSupport.h"

namespace {

using boardtest::Kinds;
using boardtest::TextBoard;

TEST(BubbleScore, ScoreTableFollowsCauseKindAndCombo) {
    const BubbleKind& plain = *Kinds().byKey("A");
    const BubbleKind& fire = *Kinds().byKey("L");
    const BubbleKind& gold = *Kinds().byKey("K");
    struct Case {
        const char* what;
        const BubbleKind& kind;
        void (*prepare)(BubbleObjData&);
        // The three results belong to combos 4, 5 and 10, where the factor is 1, 2 and 3: a base
        // of 10 gives 10, 20 and 30, and a base of 250 gives 250, 500 and 750. The win sweep pays
        // a flat 100 whatever the combo.
        int combo1, combo5, combo10;
    };
    const Case cases[] = {
        {"ordinary", plain, [](BubbleObjData&) {}, 10, 20, 30},
        {"hit by fire", plain, [](BubbleObjData& b) { b.isRemoveByHuo = true; }, 250, 500, 750},
        {"hit by lightning", plain, [](BubbleObjData& b) { b.isRemoveByShangdian = true; }, 250, 500, 750},
        {"three-element combination", plain, [](BubbleObjData& b) { b.isRemoveBy3he = true; }, 250, 500, 750},
        {"element bubble", fire, [](BubbleObjData&) {}, 250, 500, 750},
        {"carries an element", plain, [](BubbleObjData& b) { b.skillmu = true; }, 250, 500, 750},
        {"gold kind", gold, [](BubbleObjData&) {}, 250, 500, 750},
        {"by the bomb (paid by the bomb)", plain, [](BubbleObjData& b) { b.isRemoveByzhadan = true; }, 10, 20, 30},
        {"win sweep", plain, [](BubbleObjData& b) { b.bwin100fen = true; }, 100, 100, 100},
        {"already paid", fire, [](BubbleObjData& b) { b.isAddScore = false; }, 0, 0, 0},
    };
    for (const Case& c : cases) {
        BubbleObjData b;
        // Each case starts from a fresh bubble, so one flag is tested at a time and nothing
        // carries over from the case before.
        c.prepare(b);
        EXPECT_EQ(BubbleScore::Of(b, c.kind, 4, false), c.combo1) << c.what;
        EXPECT_EQ(BubbleScore::Of(b, c.kind, 5, false), c.combo5) << c.what;
        EXPECT_EQ(BubbleScore::Of(b, c.kind, 10, false), c.combo10) << c.what;
        EXPECT_EQ(BubbleScore::Of(b, c.kind, 10, true), 0) << c.what << " on a boss level";
    }
    EXPECT_EQ(BubbleScore::ComboFactor(9), 2);
    // Seven bubbles at 10 points with the factor 2 of combo 9 make 140.
    EXPECT_EQ(BubbleScore::Group(7, 9), 140);
}

TEST(BubbleRemoval, ASecondRequestChangesNothing) {
    TextBoard t("A B\n");
    std::vector<RemovalRecord> out;
    EXPECT_EQ(t.board.RemoveBubble({0, 0}, out), BubbleBoard::Removal::Removed);
    EXPECT_EQ(t.board.RemoveBubble({0, 0}, out), BubbleBoard::Removal::Ignored);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(t.board.bubbleCount(), 1);
    // The count per type drops with the first removal and must not drop again with the ignored
    // request, or it would fall below the bubbles really present.
    EXPECT_EQ(t.board.typeCount(1), 0);
}

TEST(BubbleRemoval, AChainTakesAPlainHitAndTheBubbleStays) {
    TextBoard t("A/L A/L/Suo\n");
    std::vector<RemovalRecord> out;
    EXPECT_EQ(t.board.RemoveBubble({0, 0}, out), BubbleBoard::Removal::Stayed);
    EXPECT_TRUE(t.board.has(0, 0));
    EXPECT_FALSE(t.board.at({0, 0}).chain);
    EXPECT_EQ(t.board.RemoveBubble({0, 0}, out), BubbleBoard::Removal::Removed);  // the next hit removes it
    // Hit by fire, a chained bubble loses its chain and goes at once.
    t.board.at({0, 1}).isRemoveByHuo = true;
    EXPECT_EQ(t.board.RemoveBubble({0, 1}, out), BubbleBoard::Removal::Removed);
    // The hit that broke the chain at (0, 0) left no record: one record is from the second hit
    // there, the other from the fire hit at (0, 1).
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].score, 250);
}

TEST(BubbleRemoval, TheBossStaysUntilTheLevelIsWon) {
    TextBoard t("HBoss\n");
    std::vector<RemovalRecord> out;
    EXPECT_EQ(t.board.RemoveBubble({0, 0}, out), BubbleBoard::Removal::Stayed);
    EXPECT_TRUE(t.board.has(0, 0));
    // The win flag is the one thing that differs between the two requests, so it alone decides
    // whether the boss may go.
    t.board.bWin = true;
    EXPECT_EQ(t.board.RemoveBubble({0, 0}, out), BubbleBoard::Removal::Removed);
}

TEST(BubbleRemoval, APartOfASevenCellBubbleTakesTheWholeBubble) {
    // A big elf centred on (2, 5), with a stranger of the same colour beside it.
    LevelLayers level;
    level.gemSpawnChance = {{"A", 1}};
    // The last number tells the seven cells apart, from 0 for the centre to 6. The lone A at (2,
    // 7) touches the part at (2, 6).
    level.LTbubble = {{"JA", 2, 5, 0, 0}, {"JA", 2, 4, 0, 1}, {"JA", 2, 6, 0, 2}, {"JA", 1, 4, 0, 3},
                      {"JA", 1, 5, 0, 4}, {"JA", 3, 4, 0, 5}, {"JA", 3, 5, 0, 6}, {"A", 2, 7, 0, 0}};
    BubbleBoard board(Kinds());
    engine::Random random(1);
    ASSERT_TRUE(BoardFill::createBubble(board, level, random, 0));
    std::vector<RemovalRecord> out;
    // The request names a part, not the centre, so the removal has to find the main cell from the
    // part and spread from there.
    board.RemoveBubble({1, 4}, out);
    EXPECT_EQ(out.size(), 7u);
    EXPECT_EQ(board.bubbleCount(), 1);
    // The neighbour shares the colour but is not a part, and removal by itself does not spread
    // through a colour.
    EXPECT_TRUE(board.has(2, 7));
    EXPECT_EQ(out[0].cell, (Cell{1, 4}));
    EXPECT_EQ(out[1].cell, (Cell{2, 5}));  // the main cell, then its parts
}

}  // namespace
