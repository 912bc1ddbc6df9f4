#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/rules/LandingPrediction.h"
#include "engine/Log.h"
#include "board/rules/ShotSimulator.h"
#include "tests/board/BoardTestSupport.h"

namespace {

using boardtest::TextBoard;

const engine::Vec2 up{0.0f, 1.0f};

LandingPrediction predict(const BubbleBoard& board, engine::Vec2 start, engine::Vec2 direction, bool sword = false,
                          int limit = LandingPredictor::maxSteps) {
    LandingPrediction p;
    LandingPredictor::Predict(board, start, direction, sword, p, limit);
    return p;
}

TEST(LandingPrediction, SideRuleTriesTheCellTheShotCameFrom) {
    struct Case {
        int r, c;
        float alpha;
        Cell tried;
    };
    const Case cases[] = {
        {4, 3, 45.0f, {5, 2}},   {5, 3, 120.0f, {6, 4}}, {4, 3, 0.0f, {4, 2}},    {4, 3, 180.0f, {4, 4}},
        {4, 0, 60.0f, {5, 0}},   // (5, -1) does not exist: the cell straight below
        {4, 10, 100.0f, {5, 9}},  // (5, 10) does not exist on an odd row
        {5, 9, 60.0f, {6, 9}},   {5, 9, 100.0f, {6, 10}},
        // The sector edges: 30 and 90 go lower-left, 150 and -90 right.
        {4, 3, 30.0f, {5, 2}},   {4, 3, 90.0f, {5, 2}},  {4, 3, 150.0f, {4, 4}},  {4, 3, -90.0f, {4, 4}},
        {4, 3, 29.9f, {4, 2}},   {4, 3, -89.9f, {4, 2}}, {4, 3, 90.1f, {5, 3}},   {4, 3, 149.9f, {5, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LandingPredictor::SideRuleCell(c.r, c.c, c.alpha), c.tried)
            << "hit " << c.r << "," << c.c << " at " << c.alpha;
    }
    EXPECT_EQ(LandingPredictor::ApproachAngle({1, 1}, {1, 1}), 0.0f);
    EXPECT_FLOAT_EQ(LandingPredictor::ApproachAngle({0, 1}, {1, 0}), 135.0f);
}

TEST(LandingPrediction, EdgeBubblesOfOddRowsAreTouchedFartherFromBeyondTheWallLine) {
    EXPECT_EQ(LandingPredictor::TouchRadius({1, 0}, {-3.25f, 5.0f}), 0.6f);
    EXPECT_EQ(LandingPredictor::TouchRadius({1, 0}, {-3.1f, 5.0f}), 0.4f);
    EXPECT_EQ(LandingPredictor::TouchRadius({1, 9}, {3.25f, 5.0f}), 0.6f);
    EXPECT_EQ(LandingPredictor::TouchRadius({1, 9}, {-3.25f, 5.0f}), 0.4f);
    EXPECT_EQ(LandingPredictor::TouchRadius({0, 0}, {-3.25f, 5.0f}), 0.4f);

    // Straight up along the left wall line, 0.37 from the bubble's centre line: it
    // is touched 0.47 below its centre, where a 0.4 radius would not reach.
    TextBoard t(". . . .\n A . .\n");
    const LandingPrediction p = predict(t.board, {-3.25f, -2.0f}, up);
    EXPECT_EQ(p.hit, (Cell{1, 0}));
    const float centreY = BoardGrid::RowCentreY(1);
    EXPECT_LT(p.stop.y, centreY - 0.4f);
    EXPECT_GT(p.stop.y, centreY - 0.5f);
}

TEST(LandingPrediction, OfTwoTouchedBubblesTheEarlierPlacedStopsTheShot) {
    // Straight up between (0, 0) and (0, 1): both are touched at the same step.
    TextBoard t("A B\n");
    LandingPrediction p = predict(t.board, {-2.88f, -3.0f}, up);
    EXPECT_EQ(p.end, LandingPrediction::End::Hit);
    EXPECT_EQ(p.hit, (Cell{0, 0}));
    EXPECT_EQ(p.landing, (Cell{1, 0}));  // approached from below right: the cell below right
    EXPECT_FALSE(p.replaces);
    // The same board with B placed first.
    TextBoard later(". B\n");
    later.board.Place({"A", 0, 0, 0, 0}, boardtest::Kinds().find("A"));
    EXPECT_EQ(predict(later.board, {-2.88f, -3.0f}, up).hit, (Cell{0, 1}));
}

TEST(LandingPrediction, BankShotFoldsAtBothWalls) {
    TextBoard t("A B C D E A B C D E A\n B C D E A B C D E A\nC D E A B C D E A B C\n");
    const LandingPrediction p = predict(t.board, {0.0f, -14.0f}, ShotSimulator::DirectionFromAngle(60.0f));
    EXPECT_EQ(p.hit, (Cell{2, 1}));
    EXPECT_EQ(p.landing, (Cell{3, 1}));
    // Start, right wall, left wall, stop.
    ASSERT_EQ(p.pathCount, 4);
    EXPECT_NEAR(p.path[1].x, 3.28f, 1e-4f);
    EXPECT_NEAR(p.path[1].y, -14.0f + 3.28f * std::tan(60.0f * 3.14159265f / 180.0f), 1e-3f);
    EXPECT_NEAR(p.path[2].x, -3.28f, 1e-4f);
    EXPECT_NEAR(p.path[3].x, p.stop.x, 1e-6f);
}

TEST(LandingPrediction, PassThroughBubblesAreMarchedThroughAndTheirCellMayBeTaken) {
    // Only pass-through bubbles: the shot rises past row 0 and takes the nearest
    // row-0 cell that is empty or holds one of them.
    TextBoard t(". . . . . CT . . . . .\n . . . . CT . . . . .\n");
    const LandingPrediction p = predict(t.board, {0.1f, -3.0f}, up);
    EXPECT_EQ(p.end, LandingPrediction::End::TopRow);
    EXPECT_EQ(p.hit, (Cell{-1, -1}));
    EXPECT_EQ(p.landing, (Cell{0, 5}));
    EXPECT_TRUE(p.replaces);

    // Beside a hit, the side rule takes a pass-through cell as well.
    TextBoard beside("A A\n CT\n");
    const LandingPrediction q = predict(beside.board, {-2.88f, -3.0f}, up);
    EXPECT_EQ(q.hit, (Cell{0, 0}));
    EXPECT_EQ(q.landing, (Cell{1, 0}));
    EXPECT_TRUE(q.replaces);
}

TEST(LandingPrediction, TopRowLandingTakesTheNearestFreeCellThere) {
    TextBoard t("A . . . . . . . . . A\n");
    const LandingPrediction p = predict(t.board, {-1.0f, -3.0f}, up);
    EXPECT_EQ(p.end, LandingPrediction::End::TopRow);
    EXPECT_EQ(p.hit, (Cell{-1, -1}));
    EXPECT_EQ(p.landing, (Cell{0, 3}));  // x -1.0 lies nearest to column 3 (-1.28)
    EXPECT_GT(p.stop.y, BoardGrid::RowCentreY(0));
}

TEST(LandingPrediction, MarchEndsAtItsBoundAndLandsAsAtTheTopRow) {
    TextBoard t("A\n");
    LandingPrediction p = predict(t.board, {0.0f, -3.0f}, {1.0f, 0.0f});
    EXPECT_EQ(p.end, LandingPrediction::End::StepBound);
    EXPECT_EQ(p.steps, LandingPredictor::maxSteps);
    EXPECT_EQ(p.landing.row, 0);
    EXPECT_NE(p.landing, (Cell{0, 0}));  // never into an occupied cell
    // A zero direction never moves and still ends.
    p = predict(t.board, {0.0f, -3.0f}, {0.0f, 0.0f}, false, 300);
    EXPECT_EQ(p.end, LandingPrediction::End::StepBound);
    EXPECT_EQ(p.steps, 300);
}

TEST(LandingPrediction, WithNoRuleGivingACellTheNearestEmptyOneIsTaken) {
    // A full top row and a march that never rises: the nearest empty cell to the
    // stop point, not the occupied (0, 0).
    TextBoard t("A A A A A A A A A A A\n");
    const LandingPrediction p = predict(t.board, {0.0f, 0.0f}, {1.0f, 0.0f}, false, 5);
    EXPECT_EQ(p.end, LandingPrediction::End::StepBound);
    ASSERT_TRUE(BoardGrid::IsValidPos(p.landing.row, p.landing.col));
    EXPECT_FALSE(t.board.has(p.landing));
    EXPECT_FALSE(p.replaces);
    // (0.5, 0) lies nearest to row 11 (y 0.0851), column 5 (x 0.32).
    EXPECT_EQ(p.landing, (Cell{11, 5}));
}

TEST(LandingPrediction, SwordPassesBubblesLowOnTheBoardAndLandsNowhere) {
    std::string text;
    for (int r = 0; r < 16; ++r) text += r % 2 ? " A A A A A A A A A A\n" : "A A A A A A A A A A A\n";
    TextBoard t(text);
    const LandingPrediction plain = predict(t.board, {0.0f, -5.0f}, up);
    EXPECT_EQ(plain.hit.row, 15);
    // The lowest row is 15: the sword passes everything below row 4.
    const LandingPrediction sword = predict(t.board, {0.0f, -5.0f}, up, true);
    EXPECT_TRUE(sword.sword);
    EXPECT_EQ(sword.hit, (Cell{4, 5}));
    EXPECT_EQ(sword.landing, (Cell{-1, -1}));
    EXPECT_FALSE(sword.replaces);
}

TEST(LandingPrediction, SwordPastASideWallStopsAtTheFirstBubble) {
    std::string text;
    for (int r = 0; r < 16; ++r) text += r % 2 ? " A A A A A A A A A A\n" : "A A A A A A A A A A A\n";
    TextBoard t(text);
    // Fired at the right wall from low down: once the unfolded line is 0.12 past
    // it, the first bubble touched stops the sword.
    const LandingPrediction p =
        predict(t.board, {3.0f, BoardGrid::RowCentreY(15) - 0.5f}, ShotSimulator::DirectionFromAngle(30.0f), true);
    EXPECT_EQ(p.end, LandingPrediction::End::Hit);
    EXPECT_GE(p.unfolded.x, 3.4f);
    EXPECT_GE(p.hit.row, 14);
}

}  // namespace

namespace {

// Every grid bubble at every step, in the order the bubbles were placed: the rule
// as it reads, against which the cell lookup of the prediction is checked.
Cell scanEveryBubble(const BubbleBoard& board, engine::Vec2 start, engine::Vec2 direction) {
    std::vector<std::pair<std::uint32_t, Cell>> bubbles;
    for (int i = 0; i < BoardGrid::cellCount; ++i) {
        if (board.kindIndexAt(i) >= 0) bubbles.push_back({board.atIndex(i).order, BoardGrid::CellOf(i)});
    }
    std::sort(bubbles.begin(), bubbles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    engine::Vec2 p = start;
    for (int s = 0; s < LandingPredictor::maxSteps; ++s) {
        p = p + engine::Vec2{direction.x / 10.0f, direction.y / 10.0f};
        const engine::Vec2 q{BoardGrid::FoldX(p.x), p.y};
        for (const auto& [order, cell] : bubbles) {
            if (board.kindAt(cell).attributes == BubbleAttr::PassThrough) continue;
            const engine::Vec2 c = BoardGrid::GetPosByRowAndCol(cell.row, cell.col);
            if (engine::distance(q, c) < LandingPredictor::TouchRadius(cell, q)) return cell;
        }
        if (q.y > BoardGrid::RowCentreY(0)) return {};
    }
    return {};
}

TEST(LandingPrediction, CellLookupFindsWhatAScanOfEveryBubbleFinds) {
    engine::Random random(2024);
    const char* keys[] = {"A", "B", "CT", "."};
    for (int trial = 0; trial < 300; ++trial) {
        std::string text;
        const int rows = random.rangeInclusive(1, 12);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < BoardGrid::cols - r % 2; ++c) text += std::string(keys[random.range(0, 4)]) + " ";
            text += "\n";
        }
        TextBoard t(text);
        const engine::Vec2 start{random.rangeFloat(-3.2f, 3.2f), random.rangeFloat(-6.0f, 0.0f)};
        const engine::Vec2 dir = ShotSimulator::DirectionFromAngle(random.rangeFloat(20.0f, 160.0f));
        EXPECT_EQ(predict(t.board, start, dir).hit, scanEveryBubble(t.board, start, dir)) << text;
    }
}

TEST(LandingPrediction, CentreTableHoldsTheComputedCentres) {
    for (int i = 0; i < BoardGrid::cellCount; ++i) {
        const Cell c = BoardGrid::CellOf(i);
        ASSERT_EQ(BoardGrid::Centre(i), BoardGrid::GetPosByRowAndCol(c.row, c.col)) << c.row << "," << c.col;
    }
}

}  // namespace

namespace {

TEST(LandingPrediction, AShotThatCannotBeMarchedStillLands) {
    TextBoard t("A\n");
    engine::LogRecorder log;
    const LandingPrediction p = predict(t.board, {0.0f, -3.0f}, {std::nanf(""), 1.0f});
    EXPECT_EQ(p.end, LandingPrediction::End::StepBound);
    EXPECT_EQ(p.landing.row, 0);
    EXPECT_FALSE(t.board.has(p.landing));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "cannot be marched"));
}

}  // namespace
