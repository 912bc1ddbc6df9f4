// The fly level's node grid without a scene: walls, neighbours, the search and
// the climb, with the flood-fill climb checked against the climb that probes
// every cell with a full search.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/rules/BoardText.h"
#include "board/rules/GridNodes.h"
#include "tests/board/BoardTestSupport.h"

namespace {

using boardtest::TextBoard;

// Rows 0 to `lastFull` full of "A" but the holes; "QV" at the character's cell.
std::string fixture(int lastFull, const std::vector<Cell>& holes, Cell character, int rowsAfter = 0) {
    std::string text;
    for (int r = 0; r <= lastFull + rowsAfter; ++r) {
        for (int c = 0; c < BoardGrid::cols - r % 2; ++c) {
            const Cell cell{r, c};
            bool hole = r > lastFull;
            for (const Cell& h : holes) hole = hole || h == cell;
            text += cell == character ? "QV " : hole ? ". " : "A ";
        }
        text += "\n";
    }
    return text;
}

struct Loaded {
    explicit Loaded(const std::string& text) : t(text) {
        nodes.IEUpdate(GridNodes::OccupancyOf(t.board));
        character = {t.board.BubbleFlyObj.mBubbleData.row, t.board.BubbleFlyObj.mBubbleData.col};
    }
    TextBoard t;
    GridNodes nodes;
    Cell character;
};

// The climb both ways, which must agree; then the path the character would fly.
struct Climb {
    std::optional<Cell> target;
    std::vector<Cell> path;
};

Climb climbBothWays(const GridNodes::Occupancy& cells, Cell character) {
    GridNodes fast, probes;
    fast.IEUpdate(cells);
    probes.IEUpdate(cells);
    Climb out;
    out.target = fast.FindOverPos(character);
    const std::optional<Cell> expected = probes.FindOverPosByProbes(character);
    EXPECT_EQ(out.target.has_value(), expected.has_value());
    if (out.target && expected) {
        EXPECT_EQ(*out.target, *expected);
        std::vector<Cell> expectedPath;
        EXPECT_TRUE(fast.FindingPath(character, *out.target, &out.path));
        EXPECT_TRUE(probes.FindingPath(character, *expected, &expectedPath));
        EXPECT_EQ(out.path, expectedPath);
    }
    return out;
}

TEST(GridNodes, TheCorridorIsClimbedToItsTopByTheStraightPath) {
    Loaded l(fixture(15, {{11, 5}, {9, 5}, {8, 5}, {7, 5}}, {10, 5}));
    ASSERT_EQ(l.character, (Cell{10, 5}));
    const Climb c = climbBothWays(GridNodes::OccupancyOf(l.t.board), l.character);
    ASSERT_TRUE(c.target.has_value());
    EXPECT_EQ(*c.target, (Cell{7, 5}));
    EXPECT_EQ(c.path, (std::vector<Cell>{{9, 5}, {8, 5}, {7, 5}}));
}

TEST(GridNodes, TheCharacterStaysWhenItCannotClimb) {
    // Rows 0 to 4 empty, row 5 full but the character, rows 6 to 8 full.
    std::string above;
    for (int r = 0; r < 5; ++r) above += r % 2 ? ". . . . . . . . . .\n" : ". . . . . . . . . . .\n";
    const std::string blockedBelow = above + " A A A A A QV A A A A\nA A A A A A A A A A A\n A A A A A A A A A A\n";
    // Rows 0 to 2 empty, row 3 full (its tenth cell is the last it has), the
    // character at (4, 10) with row 4 full, row 5 empty below.
    const std::string onlyOddColumn10 = std::string(". . . . . . . . . . .\n . . . . . . . . . .\n") +
                                        ". . . . . . . . . . .\n A A A A A A A A A A\n" +
                                        "A A A A A A A A A A QV\n . . . . . . . . . .\n";
    for (const auto& [what, text] : {std::pair{"no reachable empty cell below, cells above free", blockedBelow},
                                     std::pair{"the only gap is column 10 of an odd row", onlyOddColumn10}}) {
        SCOPED_TRACE(what);
        Loaded l(text);
        const Climb c = climbBothWays(GridNodes::OccupancyOf(l.t.board), l.character);
        EXPECT_FALSE(c.target.has_value());
    }
    Loaded l(onlyOddColumn10);
    EXPECT_TRUE(l.nodes.isWall(3, 10));
    EXPECT_FALSE(l.nodes.occupied(3, 10));
    EXPECT_FALSE(l.nodes.FindingPath({4, 10}, {2, 5}));
}

TEST(GridNodes, ColumnTenOfEveryOddRowIsAWallOnAnEmptyBoard) {
    GridNodes nodes;
    nodes.IEUpdate({});
    for (int r = 0; r < GridNodes::w; ++r) {
        EXPECT_EQ(nodes.isWall(r, 10), r % 2 == 1) << r;
        EXPECT_FALSE(nodes.isWall(r, 9)) << r;
    }
    // A search along the right edge goes round the odd rows' missing cells.
    std::vector<Cell> path;
    ASSERT_TRUE(nodes.FindingPath({4, 10}, {0, 10}, &path));
    for (const Cell& c : path) EXPECT_FALSE(c.row % 2 == 1 && c.col == 10) << c.row;
}

TEST(GridNodes, NeighboursFollowTheHalfCellShiftOfOddRows) {
    const struct {
        Cell cell;
        std::vector<Cell> expected;
    } cases[] = {
        {{4, 5}, {{3, 4}, {3, 5}, {4, 4}, {4, 6}, {5, 4}, {5, 5}}},
        {{5, 5}, {{4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 5}, {6, 6}}},
        {{0, 0}, {{0, 1}, {1, 0}}},
        {{1, 10}, {{0, 10}, {1, 9}, {2, 10}}},
        {{149, 10}, {{148, 10}, {149, 9}}},
        {{148, 0}, {{147, 0}, {148, 1}, {149, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.row << "," << c.cell.col);
        const Neighbours n = GridNodes::getNeibourhood(c.cell.row, c.cell.col);
        EXPECT_EQ(std::vector<Cell>(n.begin(), n.end()), c.expected);
    }
}

TEST(GridNodes, TheEstimateCountsDiagonalAndStraightSteps) {
    EXPECT_EQ(GridNodes::getDistanceNodes({3, 5}, {3, 5}), 0);
    EXPECT_EQ(GridNodes::getDistanceNodes({3, 5}, {2, 5}), 10);
    EXPECT_EQ(GridNodes::getDistanceNodes({3, 5}, {2, 6}), 14);
    EXPECT_EQ(GridNodes::getDistanceNodes({10, 0}, {7, 5}), 3 * 14 + 2 * 10);
}

TEST(GridNodes, AnUnchangedBoardReportsNoChange) {
    GridNodes nodes;
    GridNodes::Occupancy cells{};
    EXPECT_TRUE(nodes.IEUpdate(cells));  // the first time there is nothing to compare
    EXPECT_TRUE(nodes.IEUpdate(cells));
    cells[7] = 1u << 3;
    EXPECT_FALSE(nodes.IEUpdate(cells));
    EXPECT_TRUE(nodes.isWall(7, 3));
    EXPECT_TRUE(nodes.IEUpdate(cells));
    // Column 10 of an odd row is a wall anyway: a bubble there changes nothing.
    cells[7] |= 1u << 10;
    EXPECT_TRUE(nodes.IEUpdate(cells));
    cells = {};
    EXPECT_FALSE(nodes.IEUpdate(cells));
    EXPECT_FALSE(nodes.isWall(7, 3));
}

TEST(GridNodes, ACharacterInTheLastRowClimbsFromItsOwnRow) {
    // Row 149 full but the character and its neighbour (149, 4); row 148 full
    // but (148, 5); everything above free.
    std::string text;
    for (int r = 0; r < 148; ++r) text += r % 2 ? ". . . . . . . . . .\n" : ". . . . . . . . . . .\n";
    text += "A A A A A . A A A A A\n A A A A . QV A A A A\n";
    Loaded l(text);
    ASSERT_EQ(l.character, (Cell{149, 5}));
    const Climb c = climbBothWays(GridNodes::OccupancyOf(l.t.board), l.character);
    ASSERT_TRUE(c.target.has_value());
    EXPECT_EQ(*c.target, (Cell{0, 5}));
    ASSERT_FALSE(c.path.empty());
    EXPECT_EQ(c.path.back(), (Cell{0, 5}));
    EXPECT_EQ(c.path.front().row, 148);
}

TEST(GridNodes, APathToRowZeroOpensWithOneCellTakenAway) {
    // The character's way up is shut by one bubble; with it gone it reaches row 0.
    std::vector<Cell> holes;
    for (int r = 0; r < 6; ++r) holes.push_back({r, 5});
    Loaded l(fixture(6, holes, {6, 5}, 1));
    GridNodes::Occupancy cells = GridNodes::OccupancyOf(l.t.board);
    cells[2] |= 1u << 5;  // shut
    EXPECT_EQ(climbBothWays(cells, l.character).target, (std::optional<Cell>{Cell{3, 5}}));
    cells[2] &= static_cast<std::uint16_t>(~(1u << 5));  // the shot opens it
    const Climb open = climbBothWays(cells, l.character);
    EXPECT_EQ(open.target, (std::optional<Cell>{Cell{0, 5}}));
}

TEST(GridNodes, TheFloodFillClimbMatchesTheProbingClimbOnSeededRandomBoards) {
    int moved = 0, wallStarts = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 gen(seed);
        const int height = std::uniform_int_distribution<int>(4, 40)(gen);
        const double density = std::uniform_real_distribution<double>(0.3, 0.75)(gen);
        std::bernoulli_distribution full(density);
        GridNodes::Occupancy cells{};
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < BoardGrid::cols - r % 2; ++c)
                if (full(gen)) cells[static_cast<std::size_t>(r)] |= static_cast<std::uint16_t>(1u << c);
        // Now and then the last row, and a character on a bubble (a shot put
        // down on its cell).
        const int row = seed % 10 == 0 ? GridNodes::w - 1 : std::uniform_int_distribution<int>(0, height + 1)(gen);
        const int col = std::uniform_int_distribution<int>(0, BoardGrid::cols - 1 - row % 2)(gen);
        if (seed % 10 == 0)
            for (int c = 0; c < BoardGrid::cols; ++c)
                if (full(gen)) cells[static_cast<std::size_t>(row)] |= static_cast<std::uint16_t>(1u << c);
        if ((cells[static_cast<std::size_t>(row)] >> col) & 1u) ++wallStarts;
        if (climbBothWays(cells, {row, col}).target) ++moved;
    }
    // The boards cover both outcomes and the wall start.
    EXPECT_GT(moved, 30);
    EXPECT_LT(moved, 270);
    EXPECT_GT(wallStarts, 10);
}

}  // namespace
