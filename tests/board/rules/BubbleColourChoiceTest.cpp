/*
 * Checks which colour the next bubble gets and how colours change at the end of a shot.
 * GetBubbleShow1 lists the bubbles near the bottom and GetBubbleShow the colours on the whole
 * board. GetBubbleRandomKey1 deals from these and keeps the last key and its run length in
 * readykey and readyindex on the board, so earlier deals affect later ones. Tests of
 * GetBubbleRandomKeyStep2 call GetBubbleShow first. Random draws are checked by counts over many
 * deals.
 */
#include <gtest/gtest.h>

#include <map>

#include "board/rules/BubbleColourChoice.h"
#include "tests/board/BoardTestSupport.h"

namespace {

using boardtest::TextBoard;

std::string dots(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += " .";
    return s;
}

TEST(BubbleColourChoice, WindowListsEachColouredBubbleOfTheLowestTwelveRows) {
    // Row 0 lies 13 rows above the lowest row, outside the window; "AJ" and "A1"
    // count as "A"; stones count as nothing.
    std::string text = "palette: A=1 B=1 C=1\nC" + dots(10) + "\n";
    // Odd rows hold ten cells and even rows eleven, so the filler has to follow the row's parity.
    for (int r = 1; r < 13; ++r) text += (r % 2 ? dots(10) : dots(11)) + "\n";
    text += "A AJ A1 B F" + dots(5) + "\n";
    TextBoard t(text);
    BubbleColourChoice::GetBubbleShow1(t.board, t.board.lowestRow());
    // The list has one entry for each bubble, not one for each colour.
    EXPECT_EQ(t.board.gameBubbleShow1, (std::vector<std::string>{"A", "A", "A", "B"}));
    BubbleColourChoice::GetBubbleShow(t.board);
    ASSERT_EQ(t.board.gameBubbleShow.size(), 3u);  // anywhere on the board, in palette order
    EXPECT_EQ(t.board.gameBubbleShow[2].key, "C");
}

TEST(BubbleColourChoice, NeverDealsOneColourTwiceRunningWhileAnotherIsPresent) {
    TextBoard t("A A A A A A A A A B .\n");
    std::string last;
    // With nine A to one B, a plain draw by count would repeat A within a few deals, so 300 deals
    // without a repeat show that the rule is at work.
    for (int i = 0; i < 300; ++i) {
        const std::string key = BubbleColourChoice::GetBubbleRandomKey1(t.board, t.random, t.board.lowestRow());
        ASSERT_NE(key, last) << "deal " << i;
        last = key;
    }
}

TEST(BubbleColourChoice, WithOneColourLeftThatColourIsDealtAndItsCountGrows) {
    TextBoard t("palette: A=1 B=1\nA A . F\n");
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(BubbleColourChoice::GetBubbleRandomKey1(t.board, t.random, t.board.lowestRow()), "A");
        // With no other colour to turn to, the repeat is allowed, and readyindex gives the length
        // of the run.
        EXPECT_EQ(t.board.readyindex, i);
    }
}

TEST(BubbleColourChoice, WithNoColourNearTheBottomAnyPaletteColourIsDealt) {
    TextBoard t("palette: A=9 B=1 C=1\nF F G\n");
    // These made-up values would change if the fallback deal recorded itself as a normal deal
    // does.
    t.board.readykey = "X";
    t.board.readyindex = 4;
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[BubbleColourChoice::GetBubbleRandomKey1(t.board, t.random, 0)];
    EXPECT_EQ(seen.size(), 3u);
    // Equal chances give B about 100 of 300 deals, while odds of 1 in 11 would give about 27, so
    // 60 tells the two apart.
    EXPECT_GT(seen["B"], 60);  // equal chances, not the odds
    EXPECT_EQ(t.board.readykey, "X");
    EXPECT_EQ(t.board.readyindex, 4);
}

TEST(BubbleColourChoice, ARepeatIsRedrawnByTheOddsOfTheOtherColours) {
    // B and C lie far above the window, which holds only A.
    std::string text = "palette: A=5 B=3 C=1\nB C" + dots(9) + "\n";
    for (int r = 1; r < 20; ++r) text += (r % 2 ? dots(10) : dots(11)) + "\n";
    text += "A A" + dots(9) + "\n";
    TextBoard t(text);
    int b = 0;
    const int deals = 4000;
    for (int i = 0; i < deals; ++i) {
        // Each round is set up as if A had just been dealt. The window offers nothing but A, so
        // each deal starts as a repeat and has to be redrawn.
        t.board.readykey = "A";
        t.board.readyindex = 1;
        const std::string key = BubbleColourChoice::GetBubbleRandomKey1(t.board, t.random, t.board.lowestRow());
        ASSERT_NE(key, "A");
        b += key == "B";
        EXPECT_EQ(t.board.readyindex, 2);  // a redraw keeps the count
    }
    // With A left out, the weights 3 and 1 give B a share of 3 / 4. Over 4000 deals the standard
    // error is about 0.007, so 0.03 leaves room for chance.
    EXPECT_NEAR(b / double(deals), 0.75, 0.03);
}

TEST(BubbleColourChoice, OddsSummingPastTheIntRangeStillDrawByTheirWeights) {
    // Each alone fits an int; their sum does not.
    TextBoard t("palette: A=2147483647 B=2147483647\nA B\n");
    BubbleColourChoice::GetBubbleShow(t.board);
    std::map<std::string, int> seen;
    for (int i = 0; i < 200; ++i) ++seen[BubbleColourChoice::GetBubbleRandomKeyStep2(t.board, t.random, "B1")];
    EXPECT_EQ(seen.size(), 1u);  // the draw stays below the first colour's weight
    EXPECT_EQ(seen.begin()->first, "A1");
}

TEST(BubbleColourChoice, RandomColourBubbleTakesAnotherPresentColour) {
    {
        TextBoard t("B1 B\n");
        BubbleColourChoice::GetBubbleShow(t.board);
        for (int i = 0; i < 20; ++i) {
            // B is the only colour on the board, so the bubble keeps its own.
            EXPECT_EQ(BubbleColourChoice::GetBubbleRandomKeyStep2(t.board, t.random, "B1"), "B1");
        }
    }
    {
        TextBoard t("palette: A=1 B=1\nB1 A B\n");
        BubbleColourChoice::GetBubbleShow(t.board);
        for (int i = 0; i < 20; ++i) {
            // The colour changes but the trailing 1 stays, so a random-colour bubble remains one.
            EXPECT_EQ(BubbleColourChoice::GetBubbleRandomKeyStep2(t.board, t.random, "B1"), "A1");
        }
    }
    {
        // Nothing present: the first palette colour.
        TextBoard t("palette: C=1 D=1\nF\n");
        BubbleColourChoice::GetBubbleShow(t.board);
        EXPECT_EQ(BubbleColourChoice::GetBubbleRandomKeyStep2(t.board, t.random, "A1"), "C1");
    }
}

TEST(BubbleColourChoice, EndOfShotRefreshRecoloursTogglesDoorsAndRepairsTheQueue) {
    TextBoard t("palette: A=1 B=1 C=1\nB1 B1 A/Men A/Men1 C\n");
    t.board.at({0, 1}).isCheck = true;  // changed during this shot already
    // The queue below still holds a C, which now has no match on the board and must be replaced.
    t.board.Take({0, 4});               // C has left the board
    std::string plain = "C", element = "L", sword = "JZ";
    // The queue may have an empty slot, passed as a null pointer, and the refresh has to step over
    // it.
    std::string* queue[] = {&plain, &element, nullptr, &sword};
    int changed = 0;
    for (int i = 0; i < 20; ++i) {
        // A set isCheck bars a bubble from changing, as (0, 1) shows, so it is cleared before each
        // pass to give (0, 0) a new chance.
        t.board.at({0, 0}).isCheck = false;
        BubbleColourChoice::ChangeRandom(t.board, t.random, true, queue, t.board.lowestRow());
        changed += t.board.at({0, 0}).mBubbleData.key != "B1";
        EXPECT_EQ(t.board.at({0, 1}).mBubbleData.key, "B1");
    }
    EXPECT_GT(changed, 0);
    EXPECT_TRUE(plain == "A" || plain == "B") << plain;
    // Keys that are no palette colour stay in the queue even though no such bubble is on the
    // board.
    EXPECT_EQ(element, "L");
    EXPECT_EQ(sword, "JZ");
    // 20 toggles bring both doors back as they started.
    EXPECT_TRUE(t.board.at({0, 2}).closedDoor());
    BubbleColourChoice::ChangeRandom(t.board, t.random, true, {}, 0);
    EXPECT_FALSE(t.board.at({0, 2}).closedDoor());
    EXPECT_TRUE(t.board.at({0, 3}).closedDoor());
    // With the flag false the doors are left alone, so the door opened by the call before is still
    // open.
    BubbleColourChoice::ChangeRandom(t.board, t.random, false, {}, 0);
    EXPECT_FALSE(t.board.at({0, 2}).closedDoor());
}

TEST(BubbleColourChoice, EmptyPaletteDealsNothing) {
    BubbleBoard board(boardtest::Kinds());
    engine::Random random(1);
    EXPECT_EQ(BubbleColourChoice::GetBubbleRandomKey1(board, random, 0), "");
}

}  // namespace
