/*
 * Lands a shot on a small text board and checks all that follows from it: the group found, the
 * bubbles removed, the score, the combo counters and the requests for texts and reactions.
 * ClusterFixture::resolve calls ClusterResolution::Resolve with a fresh outcome each time, while
 * the board and the search object live on in the fixture. Combo and NoKill are board state, so
 * tests that depend on them set them before the shot. The landed bubble is already part of the
 * board text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/rules/ClusterResolution.h"
#include "tests/board/BoardTestSupport.h"

namespace {

using boardtest::TextBoard;
using Kind = BoardRequest::Kind;

std::vector<Cell> cellsOf(const std::vector<ClusterMember>& members) {
    std::vector<Cell> out;
    for (const ClusterMember& m : members) out.push_back(m.cell);
    return out;
}

// The type counts for GameText alone and the flag for the three girl kinds named below. For other
// kinds a match on the kind is enough. Left out, flag means false and is still compared, so a
// reaction sent with true is not found.
bool hasRequest(const ClusterOutcome& o, Kind kind, int type = -1, bool flag = false) {
    return std::any_of(o.requests.begin(), o.requests.end(), [&](const BoardRequest& r) {
        if (r.kind != kind) return false;
        if (kind == Kind::GameText) return r.type == type;
        if (kind == Kind::GirlFault || kind == Kind::GirlHappy2 || kind == Kind::GirlLively1) return r.flag == flag;
        return true;
    });
}

const BoardRequest* text(const ClusterOutcome& o) {
    // Returns the first text request, or null if the shot shows none.
    for (const BoardRequest& r : o.requests) {
        if (r.kind == Kind::GameText) return &r;
    }
    return nullptr;
}

struct ClusterFixture {
    explicit ClusterFixture(std::string_view board) : t(board) {}
    ClusterOutcome resolve(Cell landed, ClusterResolution::ShotFlags flags = {}) {
        ClusterOutcome out;
        ClusterResolution::Resolve(t.board, search, landed, flags, out);
        return out;
    }
    TextBoard t;
    ClusterSearch search;
};

TEST(Cluster, ThreeOfAColourGoTwoStay) {
    ClusterFixture three("A A B\n A\n");
    ClusterOutcome o = three.resolve({1, 0});
    // The landed cell comes first, then its neighbours in their fixed order.
    EXPECT_EQ(cellsOf(o.members), (std::vector<Cell>{{1, 0}, {0, 0}, {0, 1}}));
    EXPECT_EQ(o.removed.size(), 3u);
    EXPECT_FALSE(three.t.board.has(0, 0));
    EXPECT_TRUE(three.t.board.has(0, 2));

    ClusterFixture two(". A B\n A\n");
    o = two.resolve({1, 0});
    // A pair is found but is too small, so it is reported as no members at all rather than as a
    // group of two.
    EXPECT_TRUE(o.members.empty());
    EXPECT_TRUE(o.removed.empty());
    EXPECT_TRUE(two.t.board.has(1, 0));
    EXPECT_TRUE(hasRequest(o, Kind::GirlFault, -1, false));
    // The combo request comes last, and it is sent on a miss too.
    EXPECT_EQ(o.requests.back().kind, Kind::BubbleCombo);
}

TEST(Cluster, FloodGrowsOneRingAtATimeInNeighbourOrder) {
    // The line of A turns down at (0, 3): in the row below, (1, 3) touches it, and (2, 4) touches
    // (1, 3). Each step adds one cell, so the ring equals the distance from the shot.
    ClusterFixture f("A A A A\n . . . A\n. . . . A\n");
    const ClusterOutcome o = f.resolve({0, 0});
    ASSERT_EQ(o.members.size(), 6u);
    const std::vector<std::pair<Cell, int>> expected = {
        {{0, 0}, 0}, {{0, 1}, 1}, {{0, 2}, 2}, {{0, 3}, 3}, {{1, 3}, 4}, {{2, 4}, 5}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(o.members[i].cell, expected[i].first) << i;
        EXPECT_EQ(o.members[i].ring, expected[i].second) << i;
        EXPECT_EQ(o.removed[i].bubble.iRemoveIndex, expected[i].second) << i;  // each ring pops 0.05 s later
    }
}

TEST(Cluster, ChainsWebsAndClosedDoorsNeitherJoinNorCarryTheFlood) {
    for (const char* overlay : {"L", "Men"}) {
        ClusterFixture f(std::string("A A/") + overlay + " A A\n");
        // The overlay splits four A into one on the left and two on the right. The blocked bubble
        // neither counts itself nor lets the flood reach the two behind it.
        EXPECT_TRUE(f.resolve({0, 0}).members.empty()) << overlay;
    }
    ClusterFixture web("A A A A\n");
    web.t.board.at({0, 1}).infected = true;
    EXPECT_TRUE(web.resolve({0, 0}).members.empty());
    ClusterFixture open("A A/Men1 A\n");
    // The open door is written Men1, and a bubble behind it joins as any other.
    EXPECT_EQ(open.resolve({0, 0}).members.size(), 3u);
    ClusterFixture otherColour("A B A A\n");
    EXPECT_TRUE(otherColour.resolve({0, 0}).members.empty());
}

TEST(Cluster, AimPreviewNeedsTwoBubblesBesideTheEmptyLandingCell) {
    ClusterFixture f("A A B\n");
    std::vector<ClusterMember> group;
    // The numbers are row, column and type. Cell (1, 0) is empty and touches (0, 0) and (0, 1),
    // both of type 1, which make three with the bubble still to come. The landing cell is not
    // listed.
    f.search.findClearBubble(f.t.board, 1, 0, 1, false, group);
    EXPECT_EQ(cellsOf(group), (std::vector<Cell>{{0, 0}, {0, 1}}));
    f.search.findClearBubble(f.t.board, 1, 1, 2, false, group);
    // From (1, 1) a bubble of type 2 touches a single B, at (0, 2), and one is too few.
    EXPECT_TRUE(group.empty());
}

TEST(Cluster, GroupOfSevenIsPaidOnceAsAGroup) {
    ClusterFixture f("A A A A A A A B\n");
    const ClusterOutcome o = f.resolve({0, 0});
    ASSERT_EQ(o.members.size(), 7u);
    const BoardRequest* t = text(o);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->type, 7);
    // Seven bubbles at 10 points with factor 1 make 70, paid once through the group text. The
    // members must then score 0, or the same bubbles would be paid twice.
    EXPECT_EQ(t->value, 70);
    EXPECT_EQ(t->position.x, -176.0f);  // the landed bubble stands left of the middle
    EXPECT_EQ(t->position.y, -80.0f);
    for (const RemovalRecord& r : o.removed) EXPECT_EQ(r.score, 0);
    EXPECT_EQ(o.groupScore, 70);
    EXPECT_EQ(o.score(), 70);
    EXPECT_TRUE(hasRequest(o, Kind::GirlHappy2, -1, true));
}

TEST(Cluster, GroupOfSeventeenShowsItsOwnTextAndNoHappyReaction) {
    ClusterFixture f("A A A A A A A A A A A\n A A A A A A B B B B\n");
    // Eleven A in row 0 and six in row 1 make 17. The shot is at the right end, so the text moves
    // to the other side of the middle.
    const ClusterOutcome o = f.resolve({0, 10});
    ASSERT_EQ(o.members.size(), 17u);
    EXPECT_EQ(text(o)->type, 8);
    EXPECT_EQ(text(o)->position.x, 176.0f);
    EXPECT_EQ(o.score(), 170);
    EXPECT_TRUE(hasRequest(o, Kind::GirlLively1, -1, false));
    EXPECT_FALSE(hasRequest(o, Kind::GirlHappy2, -1, true));
}

TEST(Cluster, ComboCountsClearingShotsAndRaisesEachMembersScore) {
    struct Case {
        int comboBefore;
        const char* board;
        int perBubble;  // read after this shot counts
        int total;
    };
    const Case cases[] = {
        {0, "A A A\n", 10, 30},
        {4, "A A A A A\n", 20, 100},       // the fifth clearing shot doubles
        {4, "A A A A A A A\n", 0, 70},     // a group of 7 reads the combo before it counts
        {9, "A A A\n", 30, 90},
        {12, "A A A\n", 30, 90},
    };
    for (const Case& c : cases) {
        ClusterFixture f(c.board);
        f.t.board.Combo = c.comboBefore;
        // A count of missed shots is set beforehand so that the reset by a clearing shot can be
        // seen.
        f.t.board.NoKill = 3;
        const ClusterOutcome o = f.resolve({0, 0});
        EXPECT_EQ(f.t.board.Combo, c.comboBefore + 1) << c.board;
        EXPECT_EQ(f.t.board.NoKill, 0);
        EXPECT_EQ(o.removed.front().score, c.perBubble) << c.board << " combo " << c.comboBefore;
        EXPECT_EQ(o.score(), c.total) << c.board << " combo " << c.comboBefore;
        const BoardRequest& combo = *std::find_if(o.requests.begin(), o.requests.end(),
                                                  [](const BoardRequest& r) { return r.kind == Kind::BubbleCombo; });
        EXPECT_EQ(combo.value, c.comboBefore + 1);
    }
}

TEST(Cluster, MissResetsTheComboUnlessTheShotDidSomethingElse) {
    ClusterFixture miss("A B\n");
    miss.t.board.Combo = 6;
    miss.resolve({0, 0});
    EXPECT_EQ(miss.t.board.Combo, 0);
    EXPECT_EQ(miss.t.board.NoKill, 1);

    ClusterFixture handled("A B\n");
    handled.t.board.Combo = 6;
    // The first flag says that the shot had an effect of its own. It keeps the combo and adds no
    // miss, although no group was cleared.
    const ClusterOutcome o = handled.resolve({0, 0}, {true, false});
    EXPECT_EQ(handled.t.board.Combo, 6);
    EXPECT_EQ(handled.t.board.NoKill, 0);
    EXPECT_TRUE(hasRequest(o, Kind::GirlFault, -1, true));

    // A group cleared while a hang point was hit leaves the combo as it was.
    ClusterFixture hang("A A A\n");
    hang.t.board.Combo = 2;
    hang.t.board.NoKill = 1;
    // With both flags set, the clearing shot neither raises the combo to 3 nor resets NoKill to 0.
    hang.resolve({0, 0}, {true, true});
    EXPECT_EQ(hang.t.board.Combo, 2);
    EXPECT_EQ(hang.t.board.NoKill, 1);
}

TEST(Cluster, MirrorBesideAGroupTakesItsColourAndStays) {
    // The mirror at (0, 2) touches two members, (0, 1) and (1, 1), and an A that
    // is no member; it changes once, into B.
    ClusterFixture f("B B JX A A\n . B\n");
    const ClusterOutcome o = f.resolve({0, 0});
    EXPECT_EQ(cellsOf(o.members), (std::vector<Cell>{{0, 0}, {0, 1}, {1, 1}}));
    // The mirror is reached from two members but must be listed once, and the A on its other side
    // has no say in the colour.
    ASSERT_EQ(o.mirrored.size(), 1u);
    EXPECT_EQ(o.mirrored[0].first, (Cell{0, 2}));
    EXPECT_EQ(o.mirrored[0].second, "B");
    ASSERT_TRUE(f.t.board.has(0, 2));
    EXPECT_EQ(f.t.board.at({0, 2}).mBubbleData.key, "B");
    // Key and type have to change together, since the flood compares types: B is type 2.
    EXPECT_EQ(f.t.board.at({0, 2}).mType, 2);
    // The mark keeps the end-of-shot refresh from changing the mirror again in the same shot.
    EXPECT_TRUE(f.t.board.at({0, 2}).isCheck);
}

TEST(Cluster, ThreeElementShotShowsItsTextInsteadOfTheGroupText) {
    ClusterFixture f("A A A A A A A\n");
    BubbleObjData& shot = f.t.board.at({0, 0});
    // The shot carries three elements at once, which is what makes it a three-element shot.
    // Without them this row of seven would show text 7 and be paid as a group.
    shot.skillhuo = shot.skillmu = shot.skilldian = true;
    const ClusterOutcome o = f.resolve({0, 0});
    EXPECT_EQ(text(o)->type, 5);
    EXPECT_EQ(o.groupScore, 0);
    for (const RemovalRecord& r : o.removed) EXPECT_TRUE(r.bubble.isAddScore);  // members score themselves
    EXPECT_TRUE(hasRequest(o, Kind::GirlFault, -1, true));
}

TEST(Cluster, ElvesInTheGroupShowTheElfText) {
    ClusterFixture three("A AJ AJ AJ\n");
    // The landed A is no elf but shares their type, so it joins them. Three elves give text 3, and
    // six give text 4.
    EXPECT_TRUE(hasRequest(three.resolve({0, 0}), Kind::GameText, 3));
    ClusterFixture six("A AJ AJ AJ AJ AJ AJ\n");
    EXPECT_TRUE(hasRequest(six.resolve({0, 0}), Kind::GameText, 4));
}

}  // namespace
