/*
 * Fires single shots at boards written as text and checks what the simulator reports: where the
 * shot landed, what was removed, what fell, the score and the combo. A table of boards drives one
 * parameterised test, which flattens the report's three removal lists into one list so that their
 * order is checked too. The remaining tests cover state that lasts from shot to shot and shots
 * that change nothing: refused aims, unknown kinds and the sword. Board, simulator and random
 * source are built anew for each board, because a shot alters the board it is given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/rules/BoardText.h"
#include "board/rules/ShotSimulator.h"
#include "tests/board/BoardTestSupport.h"

namespace {

using boardtest::TextBoard;

// One removal in a form the table can write out by hand. Rings from 0 up are the distance from the
// shot within the matched group; the two negative values mark removals that belong to no group.
struct Removed {
    Cell cell;
    int ring;  // -1: taken from the landing cell; -2: a "down" kind removed in place
    bool operator==(const Removed&) const = default;
};

// Joins the three lists in a fixed order: the landing cell's occupant, then the group, then the
// kinds removed in place. The test compares whole vectors, so an expected list must keep this
// order, and within the group the order in which the cluster search reports.
std::vector<Removed> removedOf(const ShotReport& r) {
    std::vector<Removed> out;
    for (const RemovalRecord& rec : r.replaced) out.push_back({rec.cell, -1});
    for (const RemovalRecord& rec : r.cluster.removed) out.push_back({rec.cell, rec.bubble.iRemoveIndex});
    for (const RemovalRecord& rec : r.fall.removed) out.push_back({rec.cell, -2});
    return out;
}

// One board, one shot and everything expected of it. The name also becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct ShotCase {
    const char* name;
    const char* board;
    engine::Vec2 start;
    float angle;
    const char* key;
    Cell landing;
    std::vector<Removed> removed;
    std::vector<Cell> fallen;
    int score;
    int combo;
    const char* after;  // the board's rows after the shot, or nullptr
};

// GoogleTest finds this by argument lookup and prints the name when a case fails; without it the
// struct would be dumped as raw bytes.
void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class ShootAtThisBoard : public ::testing::TestWithParam<ShotCase> {};

// The simulator works on the board in place, so the dump taken at the end shows the state after
// removals and falls.
TEST_P(ShootAtThisBoard, GivesItsLandingRemovalsFallScoreAndCombo) {
    const ShotCase& c = GetParam();
    TextBoard t(c.board);
    ShotSimulator sim(t.board, t.random);
    const ShotReport& r = sim.Shoot(c.start, ShotSimulator::DirectionFromAngle(c.angle), c.key);
    SCOPED_TRACE(ShotSimulator::Describe(r));
    EXPECT_EQ(r.landed, c.landing);
    EXPECT_EQ(removedOf(r), c.removed);
    EXPECT_EQ(r.fall.fallen, c.fallen);
    EXPECT_EQ(r.score, c.score);
    EXPECT_EQ(r.combo, c.combo);
    if (c.after) {
        const std::string dump = BoardText::Dump(t.board);
        // The dump's first line is not part of the rows and is cut off before comparing. Expected
        // rows therefore need the dump's exact spacing, including the wider columns used when a
        // two-letter key is present.
        EXPECT_EQ(dump.substr(dump.find('\n') + 1), c.after);
    }
}

// Halfway between columns 0 and 1 of row 0, whose centres are at -3.2 and -2.56. A shot straight
// up from here meets both bubbles and comes to rest in (1, 0), which touches both.
const engine::Vec2 belowCol0{-2.88f, -3.0f};

// The scores work out at 10 a bubble at combo 1, and falling bubbles add nothing:
// DownKindIsRemovedNotDropped has five in the group and one removed in place, so 60, while its two
// fallen bubbles leave the score alone. PassThroughCellIsTaken lists (1, 0) twice, first for the
// old occupant and then for the shot that took its cell, which makes four removals and 40.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ShootAtThisBoard,
    ::testing::Values(
        ShotCase{"ThreeOfAColour", "A A B\n", belowCol0, 90, "A", {1, 0}, {{{1, 0}, 0}, {{0, 0}, 1}, {{0, 1}, 1}},
                 {}, 30, 1, ". . B . . . . . . . .\n"},
        ShotCase{"MissCountsAndResetsNothingElse", "A B\n", belowCol0, 90, "C", {1, 0}, {}, {}, 0, 0,
                 "A B . . . . . . . . .\n C . . . . . . . . .\n"},
        // The group leaves row 0 empty: D falls, while C hangs on from the hang point.
        ShotCase{"HangPointHoldsItsSide",
                 ". A . A\n . A . A\n. D . . C GD\n",
                 {-1.6f, -3.0f}, 90, "A", {1, 2},
                 {{{1, 2}, 0}, {{1, 1}, 1}, {{1, 3}, 1}, {{0, 3}, 1}, {{0, 1}, 2}}, {{2, 1}}, 50, 1,
                 ".  .  .  .  .  .  .  .  .  .  .\n .  .  .  .  .  .  .  .  .  .\n.  .  .  .  C  GD .  .  .  .  .\n"},
        // The ice block is a "down" kind: removed in place and scored; the rest falls.
        ShotCase{"DownKindIsRemovedNotDropped",
                 ". A . A\n . A . A\n. I . . C B\n",
                 {-1.6f, -3.0f}, 90, "A", {1, 2},
                 {{{1, 2}, 0}, {{1, 1}, 1}, {{1, 3}, 1}, {{0, 3}, 1}, {{0, 1}, 2}, {{2, 1}, -2}}, {{2, 4}, {2, 5}},
                 60, 1, ". . . . . . . . . . .\n"},
        // The march passes the pass-through bubble; the side rule takes its cell.
        ShotCase{"PassThroughCellIsTaken", "A A\n CT\n", belowCol0, 90, "A", {1, 0},
                 {{{1, 0}, -1}, {{1, 0}, 0}, {{0, 0}, 1}, {{0, 1}, 1}}, {}, 40, 1, ". . . . . . . . . . .\n"},
        ShotCase{"MirrorTakesTheGroupsColour", "A A JX\n", belowCol0, 90, "A", {1, 0},
                 {{{1, 0}, 0}, {{0, 0}, 1}, {{0, 1}, 1}}, {}, 30, 1, ". . A . . . . . . . .\n"},
        ShotCase{"GroupOfSevenScoresOnce", "A A A A A A\n", belowCol0, 90, "A", {1, 0},
                 {{{1, 0}, 0}, {{0, 0}, 1}, {{0, 1}, 1}, {{0, 2}, 2}, {{0, 3}, 3}, {{0, 4}, 4}, {{0, 5}, 5}}, {}, 70,
                 1, ". . . . . . . . . . .\n"},
        // Off the right wall, then the left, into the D group three rows down.
        ShotCase{"BankShotOffBothWalls",
                 "A B C D E A B C D E A\n B C D E A B C D E A\nC D D A B C D E A B C\n",
                 {0.0f, -14.0f}, 60, "D", {3, 1},
                 {{{3, 1}, 0}, {{2, 1}, 1}, {{2, 2}, 1}, {{1, 2}, 2}, {{0, 3}, 3}}, {}, 50, 1, nullptr}),
    [](const ::testing::TestParamInfo<ShotCase>& p) { return std::string(p.param.name); });

// All three shots use one simulator and one board, since the combo has to carry over from shot to
// shot.
TEST(ShotSimulator, ComboGrowsOverClearingShotsAndAMissEndsIt) {
    TextBoard t("A A B B C C D D E E A\n");
    ShotSimulator sim(t.board, t.random);
    const engine::Vec2 up{0.0f, 1.0f};
    // Each shot goes up under a pair and joins it.
    EXPECT_EQ(sim.Shoot({-2.88f, -3.0f}, up, "A").combo, 1);
    EXPECT_EQ(sim.Shoot({-1.6f, -3.0f}, up, "B").combo, 2);
    // This goes up under the C pair, so E lands without a group: the combo drops from 2 to 0 and
    // the count of shots without a kill becomes 1.
    const ShotReport& miss = sim.Shoot({-0.32f, -3.0f}, up, "E");
    EXPECT_EQ(miss.combo, 0);
    EXPECT_EQ(miss.noKill, 1);
}

TEST(ShotSimulator, AnAimTheShooterRefusesIsNotFiredAndChangesNothing) {
    // The game fires when the aim's upward part is at least 0.3: from about 17.5 to 162.5 degrees.
    const struct {
        // The angles sit on both sides of each limit: the sine of 17 and 163 degrees is about
        // 0.292, that of 18 and 162 about 0.309. Straight down has an upward part of -1 and is
        // refused as well.
        float angle;
        bool fired;
    } cases[] = {{10, false}, {17, false}, {18, true}, {90, true}, {162, true}, {163, false}, {180, false}, {-90, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        TextBoard t("A A B B C C D D E E A\n B C D E A B C D E A\n");
        const std::string before = BoardText::Dump(t.board);
        ShotSimulator sim(t.board, t.random);
        const ShotReport& r = sim.Shoot({0, -3}, ShotSimulator::DirectionFromAngle(c.angle), "A");
        EXPECT_EQ(r.fired, c.fired);
        EXPECT_EQ(r.landed.row >= 0, c.fired);
        if (!c.fired) {
            EXPECT_EQ(BoardText::Dump(t.board), before);
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the description begins with these words.
            EXPECT_EQ(ShotSimulator::Describe(r).rfind("not fired", 0), 0u);
        }
    }
}

// The bubble the shot takes from its landing cell scores by the combo this shot made.
TEST(ShotSimulator, TheLandingCellsOccupantScoresWithTheComboTheShotMade) {
    // At combo 5 a bubble is worth 20, so the first row gives 60 for the group and 20 for the
    // occupant. In the second row the miss has already ended the combo when the occupant is
    // scored: it brings 10, where the old combo of 5 would have given 20.
    const struct {
        const char* what;
        const char* board;
        const char* key;
        int comboBefore;
        int score;
        int combo;
    } cases[] = {
        {"a group takes the combo from 4 to 5", "A A\n CT\n", "A", 4, 3 * 20 + 20, 5},
        {"a miss after combo 5 ends it", "B B\n CT\n", "A", 5, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextBoard t(c.board);
        // The combo lives on the board, so setting it here stands in for the clearing shots that
        // would have led up to it.
        t.board.Combo = c.comboBefore;
        ShotSimulator sim(t.board, t.random);
        const ShotReport& r = sim.Shoot(belowCol0, {0, 1}, c.key);
        ASSERT_EQ(r.replaced.size(), 1u);
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.combo, c.combo);
    }
}

// A key that names no kind leaves the landing at (-1, -1) and adds no bubble to the board.
TEST(ShotSimulator, UnknownKindShootsNothing) {
    TextBoard t("A\n");
    ShotSimulator sim(t.board, t.random);
    const ShotReport& r = sim.Shoot({0, -3}, {0, 1}, "nope");
    EXPECT_EQ(r.landed, (Cell{-1, -1}));
    EXPECT_EQ(t.board.bubbleCount(), 1);
}

// The start lies exactly under column 1, so the hit is (0, 1). The sword never takes a cell and
// the three bubbles stay, so the prediction is where its result is read.
TEST(ShotSimulator, SwordReportsItsHitOnly) {
    TextBoard t("A A A\n");
    ShotSimulator sim(t.board, t.random);
    const ShotReport& r = sim.Shoot({-2.56f, -3.0f}, {0, 1}, "JZ");
    EXPECT_EQ(r.prediction.hit, (Cell{0, 1}));
    EXPECT_EQ(r.landed, (Cell{-1, -1}));
    EXPECT_EQ(t.board.bubbleCount(), 3);
}

}  // namespace
