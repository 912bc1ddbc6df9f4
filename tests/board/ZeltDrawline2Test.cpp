// The live aim: a held finger on the manual clock shows the landing cell the
// shot will take, the group it would join and the beam along its folded path;
// the aim's gates and the goal controller's reactions; the beam's segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "board/rules/BoardGrid.h"
#include "board/rules/ClusterSearch.h"
#include "board/GameSceneLeanpoolManager.h"
#include "board/ZeltDrawline2.h"
#include "board/ZeltJiGuangManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "level/PassLevel.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

using engine::Vec2;

// Counts the characters' aim reactions.
class RecordingPassLevel : public PassLevel {
public:
    // The two overrides only count and do not call the base class, so the base reactions do not
    // run while this recorder is in place.
    void BubbleReady() override { ++ready; }
    void CancelFireBubble() override { ++cancelled; }
    int ready = 0;
    int cancelled = 0;
};

using CellSet = std::set<std::pair<int, int>>;

// Starts each test on level 1 with the shooter ready, so the live aim and the beam already exist
// in the scene. Tests then replace the board with layOut, hold a finger through the input system
// and read what the aim line, the beam and the marker pool show after some frames.
class AimLineTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(1);
        ASSERT_TRUE(runUntilReady());
    }
    ZeltDrawline2& line() { return *eng().find("ZeltDrawline2")->getComponent<ZeltDrawline2>(); }
    ZeltJiGuangManager& beam() const { return *ZeltJiGuangManager::THIS.get(); }
    // The pool pointer stays null until a marker has been asked for. Showing one marker and giving
    // it straight back brings the pool into being with nothing left spawned, so a test may read
    // the count before the first aim.
    engine::ObjectPool& pool() const {
        GameSceneLeanpoolManager& m = *GameSceneLeanpoolManager::THIS.get();
        if (!m.LeanPool_FxMofaElfSelect) m.DestroyFxMofaElfSelect(m.ShowFxMofaElfSelect());
        return *m.LeanPool_FxMofaElfSelect.get();
    }
    engine::Node& tip() { return *line().tipPoint.get(); }
    JiGuangSegment& segment(int i) const { return *beam().allJiGuangList[static_cast<std::size_t>(i)].get(); }
    int activeSegments() const {
        int n = 0;
        for (auto& s : beam().allJiGuangList) n += s->node().activeSelf() ? 1 : 0;
        return n;
    }
    // Rewrites the front bubble in place rather than loading another one. The -1 row and column
    // say that it stands in no cell, and the extra frame lets the aim line see the new kind before
    // the caller goes on.
    void setFront(const char* key) {
        front()->InitData({key, -1, -1, 1, 0}, true, false);
        step();
    }
    // Only presses the finger, which then stays down after the frames have run. moveTo relies on
    // that press, and a test ends the hold with release.
    void hold(Vec2 touch, int frames) {
        engine::InputSystem::of(eng()).pointerDown(touch);
        step(frames);
    }
    void moveTo(Vec2 touch, int frames) {
        engine::InputSystem::of(eng()).pointerMove(touch);
        step(frames);
    }
    // Swaps the scene's PassLevel for the counting one on the same node. The node is taken first
    // because it is reached through the component about to be destroyed. The replacement is a new
    // component, so its started flag is set by hand.
    RecordingPassLevel* recordReactions() {
        engine::Node* level = &PassLevel::action->node();
        eng().destroy(PassLevel::action.get());
        auto* flow = level->addComponent<RecordingPassLevel>();
        flow->bGameStart = true;
        step();
        return flow;
    }
    // The bubbles showing a selection marker.
    CellSet highlighted() const {
        CellSet out;
        for (int i = 0; i < BoardGrid::cellCount; ++i) {
            // An odd row has only ten cells, so an index that maps to column 10 there is no real
            // cell and must be dropped before the board is asked about it.
            const Cell c = BoardGrid::CellOf(i);
            if (!BoardGrid::IsValidPos(c.row, c.col)) continue;
            if (BubbleObj* b = spawner().BubbleArray(c); b && b->fx_mofa_elf_selectObj) out.insert({c.row, c.col});
        }
        return out;
    }
    // Works out the expected markers without the aim line: it runs the group search from the
    // landing cell with the front bubble's type, or type 0 when the front bubble has no kind. The
    // result is comparable with highlighted(), since both are sets of row and column pairs.
    CellSet aimGroup(Cell landing) const {
        ClusterSearch search;
        std::vector<ClusterMember> group;
        const BubbleKind* k = front()->kind();
        search.findClearBubble(spawner().board(), landing.row, landing.col, k ? k->type : 0, false, group);
        CellSet out;
        for (const ClusterMember& m : group) out.insert({m.cell.row, m.cell.col});
        return out;
    }
    // The first aim (in degrees from the right) whose prediction satisfies `want`.
    std::optional<Vec2> findAim(const std::function<bool(const LandingPrediction&)>& want) const {
        // Scans from right to left in half-degree steps and returns the first fit, so of several
        // fitting aims the one furthest to the right wins. Directions with y under 0.3, about 17
        // degrees from the horizontal, are passed over as too flat. No fit gives nullopt, which
        // callers must assert on before use.
        for (float deg = 18.0f; deg <= 162.0f; deg += 0.5f) {
            const Vec2 touch = aimPoint(deg, 700.0f);
            if (directionFor(touch).y < 0.3f) continue;
            if (want(predictFor(touch))) return touch;
        }
        return std::nullopt;
    }
};

// Row 0 takes the even pattern and the rows then alternate. The odd pattern has ten cells to the
// even pattern's eleven, and callers start it with a space to picture the half-cell shift.
std::string rows(int n, const char* even, const char* odd) {
    std::string s;
    for (int r = 0; r < n; ++r) s += std::string(r % 2 ? odd : even) + "\n";
    return s;
}

// One board and front bubble for the landing test. The want predicate chooses the aim by its
// prediction, so a case describes the kind of shot it needs instead of fixing an angle.
struct AimCase {
    const char* name;
    std::string board;
    const char* frontKey;
    std::function<bool(const LandingPrediction&)> want;
};

// Puts the case's own name in the test name in place of an index, so names have to be unique and
// free of spaces.
std::string aimCaseName(const ::testing::TestParamInfo<AimCase>& info) { return info.param.name; }

class AimLandingTest : public AimLineTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimLandingTest, MarkerAndHighlightShowWhereTheShotLands) {
    const AimCase& c = GetParam();
    layOut(c.board);
    // The camera is moved before the aim is searched, because the aim depends on where the board
    // stands on the screen. With 41 rows the lowest bubbles lie about 40 * 0.554 = 22 units below
    // row 0.
    camera().MoveLevelUp();
    camera().quickMove();
    ASSERT_TRUE(runUntilReady());
    setFront(c.frontKey);
    const std::optional<Vec2> touch = findAim(c.want);
    ASSERT_TRUE(touch) << "no aim fits the case";

    hold(*touch, 3);
    // Copied rather than held by reference, so the comparison with the fired bubble further down
    // uses the aim as it stood before the release.
    const LandingPrediction shown = line().prediction();
    const Cell landing = shown.landing;
    ASSERT_TRUE(BoardGrid::IsValidPos(landing.row, landing.col));
    EXPECT_TRUE(tip().activeSelf());
    // The marker must sit on the centre of the landing cell, not at the point where the path
    // stops.
    const engine::Vec3 centre = spawner().GetSquare(landing.row, landing.col)->position();
    EXPECT_FLOAT_EQ(tip().position().x, centre.x);
    EXPECT_FLOAT_EQ(tip().position().y, centre.y);
    EXPECT_EQ(highlighted(), aimGroup(landing));
    // Equal sets alone would miss two markers on one bubble or a marker left on no bubble, so the
    // number taken from the pool is compared as well.
    EXPECT_EQ(static_cast<int>(pool().spawnedCount()), static_cast<int>(aimGroup(landing).size()));

    // Fetched before the release, so that the checks below follow the bubble that is fired. Its
    // row and column come from the shot itself and must agree with the cell the aim promised.
    ReadyBubble* s = shooter();
    release(*touch);
    ASSERT_TRUE(s->move);
    EXPECT_EQ(s->row, landing.row);
    EXPECT_EQ(s->col, landing.col);
    // The release hides everything and gives every marker back.
    EXPECT_FALSE(tip().activeSelf());
    EXPECT_EQ(activeSegments(), 0);
    EXPECT_EQ(pool().spawnedCount(), 0u);
    EXPECT_TRUE(highlighted().empty());
}

// Four rows in the order A, B, A, B, so the lowest row is row 3 and is made of B.
const std::string fullRows = rows(4, "A A A A A A A A A A A", " B B B B B B B B B B");

// pathCount counts points: 2 is a start and a stop with no wall between, 4 adds two wall hits. The
// gap case leaves a way open through (2, 5), (1, 4), (1, 5) and (0, 5), so the shot can end at the
// top row. The pass-through case asks for a hit in row 0 although row 2 is full of CT, which the
// path must cross without stopping. The last case has rows 0 to 40 and accepts a hit in either of
// the two lowest.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, AimLandingTest,
    ::testing::Values(
        AimCase{"Straight", fullRows, "B",
                [](const LandingPrediction& p) { return p.end == LandingPrediction::End::Hit && p.pathCount == 2; }},
        AimCase{"BankShotPast300Steps", "A . . . . . . . . . A\n", "A",
                [](const LandingPrediction& p) { return p.steps > 300 && p.pathCount >= 4; }},
        AimCase{"PairAndGroupOfFive",
                "B B C C C C C . . . .\n"
                " . . . . C . . . . .\n",
                "C", [](const LandingPrediction& p) { return p.landing.row == 1; }},
        AimCase{"GapToRowZero",
                "A A A A A . A A A A A\n"
                " A A A A . . A A A A\n"
                "A A A A . . . A A A A\n",
                "A", [](const LandingPrediction& p) { return p.end == LandingPrediction::End::TopRow; }},
        AimCase{"PassThroughOnThePath",
                "A A A A A A A A A A A\n"
                " . . . . . . . . . .\n"
                "CT CT CT CT CT CT CT CT CT CT CT\n",
                "A",
                [](const LandingPrediction& p) { return p.end == LandingPrediction::End::Hit && p.hit.row == 0; }},
        AimCase{"LowestRow40", rows(41, "A B C D E A B C D E A", " B C D E A B C D E A"), "C",
                [](const LandingPrediction& p) { return p.end == LandingPrediction::End::Hit && p.hit.row >= 39; }}),
    aimCaseName);

// The two counters are running totals over the whole test, so each stage builds on the one before
// it: cancels go 1, 1, 2, 3 and readies 0, 1, 2. Moving or adding a stage shifts the later
// expectations.
TEST_F(AimLineTest, GatesAndReactions) {
    layOut(fullRows);
    ASSERT_TRUE(runUntilReady());
    RecordingPassLevel* flow = recordReactions();
    const Vec2 valid = aimPoint(90);
    // Ten degrees above the horizontal is too flat to be accepted as an aim, while straight up is
    // accepted.
    const Vec2 flat = aimPoint(10);

    // An invalid aim hides everything and sends one cancel, however long it is held.
    hold(flat, 5);
    EXPECT_EQ(flow->cancelled, 1);
    EXPECT_EQ(flow->ready, 0);
    EXPECT_FALSE(tip().activeSelf());
    EXPECT_EQ(activeSegments(), 0);

    // A valid aim then sends one ready and shows the marker and the beam.
    moveTo(valid, 5);
    EXPECT_EQ(flow->ready, 1);
    EXPECT_EQ(flow->cancelled, 1);
    EXPECT_TRUE(tip().activeSelf());
    EXPECT_GE(activeSegments(), 1);
    const engine::Vec3 shownAt = tip().position();

    // While the camera scrolls nothing is computed and nothing hidden.
    engine::InputSystem::of(eng()).pointerMove(aimPoint(60));
    // The finger has already moved to 60 degrees, so a recomputed aim would shift the marker and
    // show up in the comparison below. The flag is cleared before each frame, so the aim meets it
    // false even if a frame sets it again.
    for (int i = 0; i < 5; ++i) {
        camera().isMoveEnd = false;
        step();
    }
    EXPECT_EQ(tip().position(), shownAt);
    EXPECT_TRUE(tip().activeSelf());
    EXPECT_GE(activeSegments(), 1);
    // Opens the gate again; with it shut the next invalid aim would not be noticed and no cancel
    // would follow.
    camera().isMoveEnd = true;

    // Into the top band of the screen: invalid again, one more cancel.
    moveTo({valid.x, 1920.0f * 0.97f}, 3);
    EXPECT_EQ(flow->cancelled, 2);
    moveTo(valid, 3);
    EXPECT_EQ(flow->ready, 2);

    // Releasing a valid aim hides everything and sends one cancel.
    release(valid);
    EXPECT_EQ(flow->cancelled, 3);
    EXPECT_FALSE(tip().activeSelf());
    EXPECT_EQ(activeSegments(), 0);
}

TEST_F(AimLineTest, SwapWhileHoldingRecoloursBeamAndDots) {
    layOut(fullRows);
    ASSERT_TRUE(runUntilReady());
    setFront("A");
    hold(aimPoint(90), 3);
    EXPECT_EQ(segment(0).Laser->startColor, ZeltJiGuangManager::LineColorOf(1));
    front()->InitData({"C", -1, -1, 1, 0}, true, false);
    // No pointer event comes with the swap, so this one frame has to pick up the new kind from the
    // front bubble while the finger rests.
    step();
    EXPECT_EQ(line().colorindex, 3);
    EXPECT_EQ(segment(0).Laser->startColor, ZeltJiGuangManager::LineColorOf(3));
    // Straight up under full rows lights one segment, so segment 1 is hidden here. It must still
    // take the new colour, or a later bank shot would show the old one.
    EXPECT_EQ(segment(1).Laser->endColor, ZeltJiGuangManager::LineColorOf(3));
    auto* dot = line().pointers[0]->getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(dot->sprite().path, "Img/pointer/pointer3");
    EXPECT_FALSE(dot->enabled());  // the dots are made, never shown
    // A special front bubble: grey-pink beam, the plain dot.
    front()->InitData({"JZ", -1, -1, 1, 0}, true, false);
    step();
    // JZ is not one of the five colours, so both the beam and the dot fall back to entry 0.
    EXPECT_EQ(segment(0).Laser->startColor, ZeltJiGuangManager::LineColorOf(0));
    EXPECT_EQ(dot->sprite().path, "Img/pointer/pointer0");
}

TEST_F(AimLineTest, SwordShowsTheBeamToItsStopAndNoMarker) {
    layOut(fullRows);
    ASSERT_TRUE(runUntilReady());
    setFront("JZ");
    hold(aimPoint(90), 3);
    // A prediction still exists, as the lit beam shows, but no landing cell is marked and no group
    // is highlighted for this kind of bubble.
    EXPECT_FALSE(tip().activeSelf());
    EXPECT_GE(activeSegments(), 1);
    EXPECT_EQ(pool().spawnedCount(), 0u);
}

TEST_F(AimLineTest, StraightUpIsOneSegmentEndingAtTheFirstBubble) {
    layOut(fullRows);
    ASSERT_TRUE(runUntilReady());
    hold(aimPoint(90), 3);
    EXPECT_EQ(activeSegments(), 1);
    const LandingPrediction& p = line().prediction();
    const engine::Vec3 end = segment(0).Laser->position(1);
    // The prediction is in board coordinates and the beam in world coordinates, so the stop has to
    // be converted before the two can be compared.
    const engine::Vec3 stop = spawner().BoardToWorld(p.stop, 0);
    EXPECT_NEAR(end.x, stop.x, 1e-4f);
    EXPECT_NEAR(end.y, stop.y, 1e-4f);
    const engine::Vec3 hit = spawner().GetSquare(p.hit.row, p.hit.col)->position();
    // The path stops when it comes within touching distance of a bubble, so the beam ends short of
    // the centre of the bubble it hits.
    EXPECT_LT(engine::distance(end.xy(), hit.xy()), LandingPredictor::edgeTouchRadius);
    EXPECT_EQ(p.hit.row, 3);
}

TEST_F(AimLineTest, BankShotSegmentsStartInsideTheWallMirrored) {
    layOut("A . . . . . . . . . A\n");
    ASSERT_TRUE(runUntilReady());
    const std::optional<Vec2> touch = findAim([](const LandingPrediction& p) { return p.pathCount >= 4; });
    ASSERT_TRUE(touch);
    hold(*touch, 3);
    const LandingPrediction& p = line().prediction();
    // Each pair of neighbouring path points makes one segment, so 4 points give 3. Longer paths
    // are cut at maxSegments.
    const int segments = std::min(p.pathCount - 1, ZeltJiGuangManager::maxSegments);
    EXPECT_EQ(activeSegments(), segments);
    for (int i = 0; i + 1 < segments; ++i) {
        const JiGuangSegment& a = segment(i);
        const JiGuangSegment& b = segment(i + 1);
        // A segment ends on the wall, and the next starts wallInset closer to the middle.
        // Comparing absolute values lets one check serve the left and the right wall.
        const float wallX = a.hitEndPos.x;
        EXPECT_NEAR(std::fabs(b.node().position().x), std::fabs(wallX) - ZeltJiGuangManager::wallInset, 1e-4f) << i;
        // A side wall turns only the horizontal part of the direction; the beam keeps climbing at
        // the same rate.
        EXPECT_FLOAT_EQ(b.Direction.x, -a.Direction.x) << i;
        EXPECT_FLOAT_EQ(b.Direction.y, a.Direction.y) << i;
    }
}

TEST_F(AimLineTest, NeverMoreThanFiveSegments) {
    layOut("A . . . . . . . . . .\n");
    ASSERT_TRUE(runUntilReady());
    int most = 0;
    // Flat aims over a nearly empty board bounce most often, which is what puts the limit to the
    // test.
    for (float deg = 18.0f; deg <= 40.0f; deg += 1.0f) {
        moveTo(aimPoint(deg, 700.0f), 1);
        // The finger goes down once, in the first pass at 18 degrees; later passes only drag it.
        if (deg == 18.0f) hold(aimPoint(deg, 700.0f), 1);
        step(2);
        most = std::max(most, activeSegments());
        EXPECT_LE(activeSegments(), ZeltJiGuangManager::maxSegments);
    }
    // The upper limit would also hold if no beam appeared at all, so this makes sure that several
    // reflections were really shown.
    EXPECT_GE(most, 3);
}

TEST_F(AimLineTest, BeamColoursAndHideThenShow) {
    struct Row {
        int type;
        engine::Color colour;
    };
    const engine::Color greyPink{0.4056f, 0.3463f, 0.3972f, 1};
    // Types 1 to 5 have a colour of their own; 0 and 6 lie on either side of that range and share
    // the grey-pink one.
    for (const Row& r : {Row{1, {0.4509f, 0.058f, 0, 1}}, Row{2, {0.4339f, 0.3858f, 0, 1}},
                         Row{3, {0, 0.1154f, 0.4528f, 1}}, Row{4, {0.0559f, 0.3207f, 0.076f, 1}},
                         Row{5, {0.3962f, 0.0093f, 0.3409f, 1}}, Row{0, greyPink}, Row{6, greyPink}}) {
        beam().Init();
        beam().SetLineColor(r.type);
        // Goes over the whole list, lit or not, because hidden segments have to carry the colour
        // too.
        for (auto& s : beam().allJiGuangList) {
            EXPECT_EQ(s->Laser->startColor, r.colour) << r.type;
            EXPECT_EQ(s->Laser->endColor, r.colour) << r.type;
        }
    }
    layOut("A . . . . . . . . . A\n");
    ASSERT_TRUE(runUntilReady());
    const std::optional<Vec2> touch = findAim([](const LandingPrediction& p) { return p.pathCount >= 4; });
    ASSERT_TRUE(touch);
    hold(*touch, 3);
    ASSERT_GE(activeSegments(), 3);
    beam().HideAllJiGuang();
    EXPECT_EQ(activeSegments(), 0);
    // Show lights only the first segment from the given direction. The reflections need the folded
    // path, which the aim line hands over on its next refresh.
    beam().Show(line().direction);
    EXPECT_EQ(activeSegments(), 1);
    EXPECT_TRUE(segment(0).node().activeSelf());
    step();  // the next refresh brings the reflections back
    EXPECT_GE(activeSegments(), 3);
}

TEST_F(AimLineTest, HeldAimNeverHoldsMoreMarkersThanTheLargestGroup) {
    layOut(
        "A A A A B B B C C D D\n"
        " A A . B B . C . D .\n"
        "A . . . B . . . . . .\n");
    ASSERT_TRUE(runUntilReady());
    setFront("A");
    // Upper bound for the sweep below: the largest group of type 1, the front bubble's colour A,
    // that a shot into some empty cell would join. Taken cells are skipped because no shot can
    // land there.
    std::size_t largest = 0;
    {
        ClusterSearch search;
        std::vector<ClusterMember> group;
        for (int i = 0; i < BoardGrid::cellCount; ++i) {
            const Cell c = BoardGrid::CellOf(i);
            if (!BoardGrid::IsValidPos(c.row, c.col) || spawner().board().has(c)) continue;
            search.findClearBubble(spawner().board(), c.row, c.col, 1, false, group);
            largest = std::max(largest, group.size());
        }
    }
    hold(aimPoint(20.0f, 700.0f), 1);
    for (int tick = 0; tick < 1000; ++tick) {
        // 140 degrees over 200 ticks is 0.7 degrees a tick, from 20 up to 159.3, and then a jump
        // back to 20. A thousand ticks make five sweeps, so markers that were not returned on a
        // change of aim would pile up past the bound.
        const float deg = 20.0f + 140.0f * static_cast<float>(tick % 200) / 200.0f;
        engine::InputSystem::of(eng()).pointerMove(aimPoint(deg, 700.0f));
        eng().runFrames(1, 0.011f);
        ASSERT_LE(pool().spawnedCount(), largest) << tick;
        ASSERT_EQ(pool().spawnedCount(), highlighted().size()) << tick;
    }
}

TEST_F(AimLineTest, HighlightedBubbleThatIsRemovedGivesItsMarkerBack) {
    layOut("A A A B B B . . . . .\n");
    ASSERT_TRUE(runUntilReady());
    setFront("A");
    // Both cells touch the row of three A bubbles from below, so the group includes (0, 0), which
    // is removed later.
    const std::optional<Vec2> touch =
        findAim([](const LandingPrediction& p) { return p.landing == Cell{1, 0} || p.landing == Cell{1, 1}; });
    ASSERT_TRUE(touch);
    hold(*touch, 3);
    ASSERT_GE(pool().spawnedCount(), 2u);
    const std::size_t before = pool().spawnedCount();
    ASSERT_TRUE(spawner().RemoveBubble({0, 0}));
    // The finger stays down while the removal runs, so the aim refreshes by itself and no pointer
    // event helps it.
    eng().runFrames(30, kFrame);
    // Gone from the board, so gone from the group; its marker went back with it.
    EXPECT_LT(pool().spawnedCount(), before);
    EXPECT_EQ(pool().spawnedCount(), highlighted().size());
}

}  // namespace
}  // namespace boardtest
