/*
 * Checks which bubbles hang loose on a board and what happens to them. The tests go through three
 * levels of the search: listing the unsupported cells, marking them while removing the "down"
 * kinds, and the complete fall, which empties their cells and issues requests for texts and
 * reactions. Boards are drawn as text, and support is often cut by taking the bubble in row 0.
 */
#include <gtest/gtest.h>

#include "board/rules/SupportSearch.h"
#include "tests/board/BoardTestSupport.h"

namespace {

using boardtest::TextBoard;

// Uses a new search for each call, so nothing carries over between boards, and returns the cells
// in the order the search gives them.
std::vector<Cell> loose(const BubbleBoard& board, bool checkPending = false) {
    SupportSearch search;
    std::vector<Cell> out;
    search.unsupported(board, checkPending, out);
    return out;
}

// A column of `n` bubbles under row 0's only bubble, which is then taken away.
std::string column(int n) {
    std::string text = "A\n";
    // Odd rows are the shifted ones and start with a space. column(2) gives A, an indented B and a
    // B, all in column 0, each touching the one above.
    for (int r = 1; r <= n; ++r) text += r % 2 ? " B\n" : "B\n";
    return text;
}

// The C bubbles at (1, 6), (2, 7) and (3, 6) are linked to each other but not to row 0; being
// linked is not enough to stay.
TEST(SupportSearch, WhatHangsFromTheTopRowStaysAndTheRestComesInGridOrder) {
    TextBoard t("A . . . B\n A . . . . . C\n. . . . . . . C\n . . . . . . C\n");
    EXPECT_EQ(loose(t.board), (std::vector<Cell>{{1, 6}, {2, 7}, {3, 6}}));
}

TEST(SupportSearch, WithTheTopRowEmptyEverythingIsLoose) {
    TextBoard t(". . .\n A B\nC\n");
    EXPECT_EQ(loose(t.board), (std::vector<Cell>{{1, 0}, {1, 1}, {2, 0}}));
}

TEST(SupportSearch, HangPointsHoldWhatIsLinkedToThemUnlessACheckIsPending) {
    // The left group hangs from the hang point; C at (2, 9) hangs from nothing.
    TextBoard t(". . .\n A GD B\nC . . . . . . . . C\n");
    // The group at (1, 0), (1, 1), (1, 2) and (2, 0) is held through GD at (1, 1), although row 0
    // is empty.
    EXPECT_EQ(loose(t.board), (std::vector<Cell>{{2, 9}}));
    // The win sweep sets the pending check first: hang points then hold nothing.
    EXPECT_EQ(loose(t.board, true), (std::vector<Cell>{{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 9}}));
}

// Stops at the marking step: the loose bubbles can still be read from their cells with isFall set,
// whereas the ice block's cell is already empty.
TEST(SupportSearch, DownKindsAreRemovedInPlaceAndTheRestMarkedToFall) {
    TextBoard t("A\n A\n. I B\n");
    t.board.Take({0, 0});
    SupportSearch search;
    FallOutcome out;
    search.checkFall(t.board, false, out);
    ASSERT_EQ(out.removed.size(), 1u);
    EXPECT_EQ(out.removed[0].cell, (Cell{2, 1}));
    EXPECT_EQ(out.removed[0].score, 10);
    EXPECT_FALSE(t.board.has(2, 1));
    EXPECT_TRUE(t.board.at({1, 0}).isFall);
    EXPECT_TRUE(t.board.at({2, 2}).isFall);
    EXPECT_EQ(t.board.typeCount(2), 0);  // marked bubbles no longer count as on the board
}

TEST(SupportSearch, FallTextsFollowHowManyBubblesFall) {
    struct Case {
        int falling;
        int text;  // 0: none
        bool happy;
    };
    // The counts stand on both sides of each limit: text 9 covers 7 to 15 falling bubbles, and 16
    // switches to text 10 and ends the happy reaction.
    for (const Case c : {Case{6, 0, true}, Case{7, 9, true}, Case{15, 9, true}, Case{16, 10, false}}) {
        TextBoard t(column(c.falling));
        t.board.Take({0, 0});
        SupportSearch search;
        FallOutcome out;
        search.FallBubble(t.board, false, out);
        EXPECT_EQ(static_cast<int>(out.fallen.size()), c.falling);
        EXPECT_EQ(t.board.bubbleCount(), 0);
        // These starting values remain when no request of the kind arrives, so a happy value of
        // false fits both a request carrying false and no request.
        int text = 0;
        bool happy = false;
        for (const BoardRequest& r : out.requests) {
            if (r.kind == BoardRequest::Kind::GameText) text = r.type;
            if (r.kind == BoardRequest::Kind::GirlHappy2) happy = r.flag;
        }
        EXPECT_EQ(text, c.text) << c.falling;
        EXPECT_EQ(happy, c.happy) << c.falling;
    }
}

TEST(SupportSearch, AFallWithNothingLooseChangesNothing) {
    TextBoard t("A B\n");
    SupportSearch search;
    FallOutcome out;
    search.FallBubble(t.board, false, out);
    EXPECT_TRUE(out.fallen.empty());
    EXPECT_EQ(t.board.bubbleCount(), 2);
}

}  // namespace
