// The selection markers: one pooled marker a bubble, given back when the
// selection ends or the bubble is removed; and the spinning, rising effect.
#include <gtest/gtest.h>

#include "board/GameSceneLeanpoolManager.h"
#include "engine/Engine.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// Starts each test from the same nine bubbles, five in row 0 and four in row 1, with the scene at
// rest. The counts in the tests take it that no marker is on loan at that point.
class SelectionMarkerTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(1);
        ASSERT_TRUE(runUntilReady());
        layOut("A A A B B . . . . . .\n"
               " A A B B . . . . . .\n");
        // Checked here because pool() goes through the manager without a test of its own.
        ASSERT_NE(GameSceneLeanpoolManager::THIS.get(), nullptr);
    }
    engine::ObjectPool& pool() const { return *GameSceneLeanpoolManager::THIS->LeanPool_FxMofaElfSelect.get(); }
    // The cell must hold a bubble, as the result is dereferenced at once.
    BubbleObj& at(int row, int col) const { return *spawner().BubbleArray(row, col); }
};

TEST_F(SelectionMarkerTest, ShownTwiceOnOneBubbleTakesOneMarker) {
    BubbleObj& b = at(0, 0);
    b.fx_mofa_elf_selectFunc();
    engine::Node* marker = b.fx_mofa_elf_selectObj.get();
    ASSERT_NE(marker, nullptr);
    b.fx_mofa_elf_selectFunc();
    EXPECT_EQ(b.fx_mofa_elf_selectObj.get(), marker);
    // Comparing pointers alone would miss a second marker taken from the pool and then dropped;
    // the count would show it as 2.
    EXPECT_EQ(pool().spawnedCount(), 1u);
    EXPECT_TRUE(marker->activeInHierarchy());
    EXPECT_FLOAT_EQ(marker->localScale().x, BubbleObj::selectMarkerScale);
    EXPECT_FLOAT_EQ(marker->position().x, b.node().position().x);
    EXPECT_FLOAT_EQ(marker->position().y, b.node().position().y);
}

TEST_F(SelectionMarkerTest, ReleasedMarkerGoesBackAndIsLentAgain) {
    BubbleObj& a = at(0, 0);
    BubbleObj& b = at(0, 1);
    a.fx_mofa_elf_selectFunc();
    // Kept as a plain pointer because the release clears the bubble's own reference. The object is
    // switched off rather than destroyed, so it can still be examined and compared afterwards.
    engine::Node* marker = a.fx_mofa_elf_selectObj.get();
    a.Delete_fx_mofa_elf_selectFunc();
    EXPECT_FALSE(a.fx_mofa_elf_selectObj);
    EXPECT_EQ(pool().spawnedCount(), 0u);
    EXPECT_FALSE(marker->activeSelf());
    a.Delete_fx_mofa_elf_selectFunc();  // nothing to give back: nothing happens
    b.fx_mofa_elf_selectFunc();
    EXPECT_EQ(b.fx_mofa_elf_selectObj.get(), marker);  // the pool lends the same object again
}

TEST_F(SelectionMarkerTest, PoolGrowsWhenNoneIsSpare) {
    int shown = 0;
    for (int col = 0; col < 5; ++col, ++shown) at(0, col).fx_mofa_elf_selectFunc();
    for (int col = 0; col < 4; ++col, ++shown) at(1, col).fx_mofa_elf_selectFunc();
    // Five markers from row 0 and four from row 1 make nine on loan at once.
    EXPECT_EQ(pool().spawnedCount(), static_cast<std::size_t>(shown));
    // Row 0 was served first, so this shows that the later requests did not take its markers away.
    for (int col = 0; col < 5; ++col) EXPECT_TRUE(at(0, col).fx_mofa_elf_selectObj);
}

TEST_F(SelectionMarkerTest, RemovedBubbleGivesItsMarkerBack) {
    // Removed from the grid (after its wave) and fallen bubbles alike.
    BubbleObj& removed = at(0, 3);
    BubbleObj& kept = at(0, 0);
    removed.fx_mofa_elf_selectFunc();
    kept.fx_mofa_elf_selectFunc();
    ASSERT_EQ(pool().spawnedCount(), 2u);
    ASSERT_TRUE(spawner().RemoveBubble({0, 3}, 0.2f));
    // Thirty frames are half a second, well past the 0.2 second wait given to the removal.
    step(30);
    // The marker left is that of the kept bubble, so the removal gave back its own and no other.
    EXPECT_EQ(pool().spawnedCount(), 1u);
    EXPECT_TRUE(kept.fx_mofa_elf_selectObj);

    BubbleObj& fallen = at(1, 2);
    fallen.fx_mofa_elf_selectFunc();
    // This removal has no wait, so a single frame is enough. The count had risen to 2 and must be
    // back at 1.
    ASSERT_TRUE(spawner().RemoveBubble({1, 2}, 0, true, true));
    step();
    EXPECT_EQ(pool().spawnedCount(), 1u);
}

TEST_F(SelectionMarkerTest, SpinningEffectTurnsFiveTimesASecondAndRises) {
    engine::Node* fx = eng().createNode("fx_mofajian");
    auto* spin = fx->addComponent<fx_mofajianRotation>();
    // One frame runs before the first reading, so the difference below covers exactly the six
    // frames that follow.
    step();
    const float x0 = spin->x;
    step(6);
    // Six frames are a tenth of a second, which at 1800 degrees a second makes 180 degrees.
    EXPECT_NEAR(spin->x - x0, 6 * kFrame * 360.0f * 5.0f, 0.5f);
    spin->towards = -1;
    const float x1 = spin->x;
    step(3);
    // With the direction reversed, three frames turn it back by 90 degrees.
    EXPECT_NEAR(spin->x - x1, -3 * kFrame * 360.0f * 5.0f, 0.5f);
    // Another second brings the total to 70 frames, by which time the rise must have ended and be
    // holding its height.
    step(60);
    EXPECT_NEAR(fx->localPosition().y, fx_mofajianRotation::liftTo, 1e-3f);
}

}  // namespace
}  // namespace boardtest
