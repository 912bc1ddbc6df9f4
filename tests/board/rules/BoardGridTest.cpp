/*
 * Pins down the grid arithmetic that the rest of the board relies on: which cells exist, who their
 * neighbours are and in what order, where cell centres lie, and how a path folds between the side
 * walls. The calls are static and need no scene, so each test feeds in plain numbers and compares
 * them with values worked out by hand. The last test ties the precomputed neighbour table to
 * GetAround, so the two cannot drift apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/rules/BoardGrid.h"

namespace {

// Copies the neighbours into a vector so that one comparison covers their number, their order and
// their values.
std::vector<Cell> around(int r, int c) {
    Neighbours n = BoardGrid::GetAround(r, c);
    return {n.begin(), n.end()};
}

TEST(BoardGrid, NeighboursComeInTheWalkOrderAndOnlyValidCells) {
    struct Case {
        Cell cell;
        std::vector<Cell> expected;
    };
    // The sixth neighbour pair depends on the row: even rows lean to column - 1, odd rows to
    // column + 1. For (0, 10) the right and upper cells do not exist and (1, 10) below is no cell,
    // which leaves (0, 9) and (1, 9). A cell outside the grid has no neighbours at all.
    const Case cases[] = {
        {{0, 0}, {{0, 1}, {1, 0}}},
        {{0, 10}, {{0, 9}, {1, 9}}},
        {{1, 9}, {{1, 8}, {0, 9}, {2, 9}, {0, 10}, {2, 10}}},
        // Inner cells: left, right, above, below, then the other cell above and below.
        {{4, 3}, {{4, 2}, {4, 4}, {3, 3}, {5, 3}, {3, 2}, {5, 2}}},
        {{5, 3}, {{5, 2}, {5, 4}, {4, 3}, {6, 3}, {4, 4}, {6, 4}}},
        {{149, 0}, {{149, 1}, {148, 0}, {148, 1}}},
        {{1, 10}, {}},
        {{-1, 0}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(around(c.cell.row, c.cell.col), c.expected) << "cell " << c.cell.row << "," << c.cell.col;
    }
}

// There are 150 rows, with eleven columns in even rows and ten in odd ones.
TEST(BoardGrid, ValidCellsAreTheShiftedHexGrid) {
    EXPECT_FALSE(BoardGrid::IsValidPos(1, 10));
    EXPECT_TRUE(BoardGrid::IsValidPos(0, 10));
    EXPECT_TRUE(BoardGrid::IsValidPos(149, 9));
    EXPECT_FALSE(BoardGrid::IsValidPos(149, 10));
    EXPECT_FALSE(BoardGrid::IsValidPos(150, 0));
    EXPECT_FALSE(BoardGrid::IsValidPos(-1, 0));
    EXPECT_FALSE(BoardGrid::IsValidPos(0, -1));
    EXPECT_FALSE(BoardGrid::IsValidPos(0, 11));
}

TEST(BoardGrid, CellCentresUseTheGamesRowFactor) {
    struct Case {
        int row, col;
        float x, y;
    };
    // Columns are 0.64 apart from -3.2, and odd rows are shifted by 0.32: (1, 9) gives -3.2 + 5.76
    // + 0.32 = 2.88. Rows go down from 6.08.
    const Case cases[] = {
        {0, 0, -3.2f, 6.08f},         {0, 10, 3.2f, 6.08f},          {1, 0, -2.88f, 5.5259137f},
        {1, 9, 2.88f, 5.5259137f},    {12, 0, -3.2f, -0.5690356f},   {149, 0, -2.88f, -76.47886f},
    };
    for (const Case& c : cases) {
        const engine::Vec2 p = BoardGrid::GetPosByRowAndCol(c.row, c.col);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.row << "," << c.col;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.row << "," << c.col;
    }
    // Not sqrt(3)/2: rows are 0.5540863 apart.
    EXPECT_NEAR(BoardGrid::RowCentreY(0) - BoardGrid::RowCentreY(1), 0.5540863f, 1e-6f);
}

TEST(BoardGrid, WallFoldReflectsAnyNumberOfTimes) {
    struct Case {
        float x, folded;
    };
    // The walls stand at -3.28 and 3.28. For x = 10 the right wall gives 6.56 - 10 = -3.44, which
    // is past the left wall and folds to -6.56 + 3.44 = -3.12.
    const Case cases[] = {
        {0.0f, 0.0f},     {3.28f, 3.28f},  {-3.28f, -3.28f}, {3.5f, 3.06f},    {-3.5f, -3.06f},
        {10.0f, -3.12f},  {-10.0f, 3.12f}, {20.0f, -0.32f},  {29.0f, 2.76f},
        // Past four reflections the fold keeps going, where the game gave the origin.
        {29.6f, 3.2f},    {-29.6f, -3.2f}, {100.0f, -1.6f},
        // The walls themselves fold onto a wall, not onto the origin.
        {9.84f, -3.28f},  {16.4f, 3.28f},
    };
    for (const Case& c : cases) {
        const engine::Vec3 p = BoardGrid::MoveToPos({c.x, 1.5f, -10.0f});
        EXPECT_NEAR(p.x, c.folded, 1e-4f) << "x = " << c.x;
        // Folding touches x only; height and depth pass through unchanged.
        EXPECT_EQ(p.y, 1.5f);
        EXPECT_EQ(p.z, -10.0f);
    }
}

TEST(BoardGrid, ReflectionCountChangesAtEachWall) {
    EXPECT_EQ(BoardGrid::Reflections(0.0f), 0);
    EXPECT_EQ(BoardGrid::Reflections(3.27f), 0);
    // The count steps at 3.28 and again 6.56 further on, at 9.84. Its sign tells which side the
    // path left by.
    EXPECT_EQ(BoardGrid::Reflections(3.29f), 1);
    EXPECT_EQ(BoardGrid::Reflections(9.85f), 2);
    EXPECT_EQ(BoardGrid::Reflections(-3.29f), -1);
}

TEST(BoardGrid, CurveControlPointIsPushedSidewaysFromTheMidpoint) {
    // The midpoint is (1, 0), and the push is at right angles to the line, so only y moves. The
    // last argument picks the side. Depth comes out as 5, not as the average of 5 and 9.
    const engine::Vec3 right = BoardGrid::GetCenterPost({0, 0, 5}, {2, 0, 9}, 5, false);
    EXPECT_FLOAT_EQ(right.x, 1.0f);
    EXPECT_FLOAT_EQ(right.y, -0.2f);
    EXPECT_FLOAT_EQ(right.z, 5.0f);
    const engine::Vec3 left = BoardGrid::GetCenterPost({0, 0, 5}, {2, 0, 9}, 5, true);
    EXPECT_FLOAT_EQ(left.x, 1.0f);
    EXPECT_FLOAT_EQ(left.y, 0.2f);
}

}  // namespace

namespace {

TEST(BoardGrid, NeighbourTableHoldsGetAroundInItsOrder) {
    for (int i = 0; i < BoardGrid::cellCount; ++i) {
        const Cell c = BoardGrid::CellOf(i);
        const Neighbours around = BoardGrid::GetAround(c.row, c.col);
        const BoardGrid::NeighbourIndices& table = BoardGrid::AroundIndex(i);
        for (int k = 0; k < 6; ++k) {
            // Neighbours fill the six slots from the front and -1 fills the rest: (0, 0) has two
            // neighbours and then four times -1. Code that walks the table depends on both the
            // order and the filler.
            const int expected = k < around.size() ? BoardGrid::Index(around[k].row, around[k].col) : -1;
            ASSERT_EQ(table[static_cast<std::size_t>(k)], expected) << c.row << "," << c.col << " #" << k;
        }
    }
}

}  // namespace
