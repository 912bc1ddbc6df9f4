// The hit wobble: the landed bubble settles into its cell while two rings of
// neighbours are pushed away from it and spring back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/RemoveController.h"
#include "engine/tween/TweenSystem.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

using engine::Vec2;
using engine::Vec3;

// Takes chosen bubbles away during the resolution, as a cleared group would.
class RemovingResolver : public RemoveController {
public:
    // The counter goes up before anything is removed, so a test can tell that the resolution ran
    // even when no bubble moves. The chosen cells are emptied first, then the landed bubble is
    // dealt with.
    void CheckRemove(BubbleObj* obj, const std::string& /*key*/) override {
        ++resolved;
        for (Cell c : take) BubbleSpawner::Instance->RemoveBubble(c);
        if (takeLanded && obj) obj->RemoveBubble(false, 0, false, true);
        if (dropLanded && obj) BubbleSpawner::Instance->board().SetFall(obj->cell(), true);
    }
    std::vector<Cell> take;
    // Both flags act on the landed bubble and lead to different outcomes: a removed bubble still
    // pushes its neighbours, a falling one does not.
    bool takeLanded = false;
    bool dropLanded = false;
    int resolved = 0;
};

class HitAnimTest : public GameSceneTest {
protected:
    // The host node is fetched before the level's controller is destroyed, because it is reached
    // through that controller. The resolver then takes its place on the same node, and one frame
    // passes before a test uses it.
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
        engine::Node* host = &RemoveController::Instance->node();
        eng().destroy(RemoveController::Instance.get());
        resolver = host->addComponent<RemovingResolver>();
        step();
    }

    // Starts the wobble of the bubble standing in `landed`, as the hand-off does.
    void wobble(Cell landed, std::string key = "") {
        BubbleObj* b = spawner().BubbleArray(landed);
        ASSERT_NE(b, nullptr);
        const Vec3 at = b->node().position();
        // The landing point is the bubble's own resting position, so it has no way to travel. The
        // routine reaches the resolution without a frame passing, which lets tests check
        // `resolved` straight after this call.
        spawner().startRoutine(spawner().HitAnim(b, b->mBubbleData(), at, std::move(key)));
    }
    Vec3 cellPos(Cell c) const { return spawner().GetSquare(c.row, c.col)->position(); }
    // Measured in the plane only, so a change of depth does not count as a push. The cell must
    // hold a bubble.
    float offset(Cell c) const {
        return engine::distance(spawner().BubbleArray(c)->node().position().xy(), cellPos(c).xy());
    }

    RemovingResolver* resolver = nullptr;
};

// Rows alternate between 11 and 10 bubbles and every cell is filled, so a landing at (2, 5) has
// both rings complete: 6 neighbours, then 12 around them.
constexpr const char* kFull =
    "A  B  C  D  E  A  B  C  D  E  A\n"
    " B  C  D  E  A  B  C  D  E  A\n"
    "C  D  E  A  B  C  D  E  A  B  C\n"
    " D  E  A  B  C  D  E  A  B  C\n"
    "E  A  B  C  D  E  A  B  C  D  E\n";

TEST_F(HitAnimTest, SecondRingLeavesOutTheLandingCellAndTheFirstRingAndListsEachCellOnce) {
    layOut(kFull);
    const Cell landed{2, 5};
    std::vector<Cell> ring1;
    for (const Cell& n : BoardGrid::GetAround(landed.row, landed.col)) ring1.push_back(n);
    std::vector<Cell> ring2;
    spawner().GetAnimList(ring2, ring1, landed.row, landed.col);
    std::set<std::pair<int, int>> seen;
    for (const Cell& c : ring2) {
        EXPECT_TRUE(seen.insert({c.row, c.col}).second) << "twice: " << c.row << "," << c.col;
        EXPECT_FALSE(c == landed);
        EXPECT_EQ(std::find(ring1.begin(), ring1.end(), c), ring1.end());
        EXPECT_NE(spawner().BubbleArray(c), nullptr);
    }
    // Every occupied cell two steps away: rows 0 to 4, columns 3 to 7 around (2, 5).
    EXPECT_EQ(ring2.size(), 12u);
    // The all-cells form also takes empty cells: (5, *) below the board.
    std::vector<Cell> all;
    // On a full board both forms agree: 3 cells each in rows 0 and 4 and 2 each in rows 1, 2 and 3
    // make 12.
    spawner().GetAnimAllList(all, ring1, landed.row, landed.col);
    EXPECT_EQ(all.size(), 12u);
    std::vector<Cell> beyond;
    // A landing cell of (-1, -1) matches no real cell, so nothing but the given ring is left out.
    // Row 5 is empty, yet (5, 4) touches (4, 5) and must be listed.
    spawner().GetAnimAllList(beyond, {{4, 5}}, -1, -1);
    EXPECT_NE(std::find(beyond.begin(), beyond.end(), Cell{5, 4}), beyond.end());
}

TEST_F(HitAnimTest, CornerLandingPushesItsOnlyNeighbourAndRingTwoIsThatNeighboursOthers) {
    layOut(
        "A  B  C  .  .  .  .  .  .  .  .\n"
        " .  D  .  .  .  .  .  .  .  .\n");
    // (1, 0) touches the corner too but is empty, which leaves (0, 1) as the one neighbour to
    // push. Its other occupied neighbours are (0, 2) and (1, 1).
    const Cell landed{0, 0};
    std::vector<Cell> ring1;
    for (const Cell& n : BoardGrid::GetAround(0, 0)) ring1.push_back(n);
    std::vector<Cell> ring2;
    spawner().GetAnimList(ring2, ring1, 0, 0);
    ASSERT_EQ(ring2.size(), 2u);
    EXPECT_EQ(ring2[0], (Cell{0, 2}));
    EXPECT_EQ(ring2[1], (Cell{1, 1}));

    wobble(landed);
    eng().runFor(0.1, kFrame);
    // Ring 1 is pushed 0.24 away from the landed bubble, straight along the row.
    EXPECT_NEAR(offset({0, 1}), 0.24f, 0.02f);
    EXPECT_GT(spawner().BubbleArray({0, 1})->node().position().x, cellPos({0, 1}).x);
    // Ring 2 only half as far.
    EXPECT_LT(offset({0, 2}), 0.125f);
    // Half of 0.24 is 0.12, just under the upper bound; this lower bound shows that the second
    // ring moves at all.
    EXPECT_GT(offset({0, 2}), 0.05f);
    // Half a second after the start everything is back on its cell, the landed bubble included.
    eng().runFor(0.4, kFrame);
    for (Cell c : {Cell{0, 0}, Cell{0, 1}, Cell{0, 2}, Cell{1, 1}}) EXPECT_NEAR(offset(c), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(spawner().BubbleArray({0, 1})->node().position().z, BubbleSpawner::restZ);
}

TEST_F(HitAnimTest, NeighboursTheResolutionRemovedAreNotPushed) {
    layOut(kFull);
    resolver->take = {{2, 4}, {1, 5}};
    // Held weakly, since the removal takes the bubble out of the grid and later destroys its node.
    // The cell can no longer be used to find it, and the handle turns empty once the node is gone.
    engine::Weak<engine::Node> gone(&spawner().BubbleArray({2, 4})->node());
    wobble({2, 5});
    EXPECT_EQ(resolver->resolved, 1);
    eng().runFor(0.1, kFrame);
    // Its removal plays on its cell, unpushed.
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->parent(), spawner().RemoveParent.get());
    EXPECT_NEAR(engine::distance(gone->position().xy(), cellPos({2, 4}).xy()), 0.0f, 1e-5f);
    // The others of ring 1 are pushed.
    EXPECT_GT(offset({2, 6}), 0.2f);
    eng().runFor(0.5, kFrame);
    EXPECT_NEAR(offset({2, 6}), 0.0f, 1e-4f);
    EXPECT_FALSE(gone);
}

TEST_F(HitAnimTest, PushOfANeighbourThatIsGoneOrLeavingDoesNothing) {
    layOut(kFull);
    BubbleObj* landed = spawner().BubbleArray({2, 5});
    // Without a neighbour the call only has to return; there is nothing to measure. The second
    // call gets a bubble still standing in the grid whose state alone says it is leaving, and no
    // tween may start on it.
    spawner().PlayHitAnim(landed, nullptr, 1.6f, 0.1f, 0.35f);
    BubbleObj* leaving = spawner().BubbleArray({2, 6});
    leaving->state().isRemove = true;
    spawner().PlayHitAnim(landed, leaving, 1.6f, 0.1f, 0.35f);
    EXPECT_FALSE(engine::TweenSystem::of(eng()).isTweening(&leaving->node()));
}

TEST_F(HitAnimTest, LandedBubbleThatFallsInTheResolutionNeitherSettlesNorPushes) {
    layOut(kFull);
    resolver->dropLanded = true;
    wobble({2, 5});
    EXPECT_EQ(resolver->resolved, 1);
    eng().runFor(0.1, kFrame);
    // At this moment a pushed neighbour would be about 0.24 away, so an offset near zero means
    // that no push began.
    EXPECT_NEAR(offset({2, 6}), 0.0f, 1e-5f);
    EXPECT_NEAR(offset({2, 4}), 0.0f, 1e-5f);
}

TEST_F(HitAnimTest, LandedBubbleBeingRemovedStillPushesItsNeighbours) {
    layOut(kFull);
    resolver->takeLanded = true;
    wobble({2, 5});
    eng().runFor(0.1, kFrame);
    EXPECT_GT(offset({2, 6}), 0.2f);
    EXPECT_GT(offset({2, 4}), 0.2f);
}

TEST_F(HitAnimTest, ElfShotIsResolvedButNeitherSettlesNorPushes) {
    layOut(kFull);
    // The key is the only difference from a plain wobble, which leaves it empty. The resolution
    // still runs once, but the neighbours stay put.
    wobble({2, 5}, "C");
    EXPECT_EQ(resolver->resolved, 1);
    eng().runFor(0.1, kFrame);
    EXPECT_NEAR(offset({2, 6}), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace boardtest
