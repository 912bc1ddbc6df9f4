// A group popping, drawn headless: the inner rings have popped, the outer ones
// still wait their turn. The pictures are written to $BUBBLE_SCREENSHOT_DIR
// when set, to look at.
#include <gtest/gtest.h>


#include "board/RemoveController.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

using ResolutionScreenshotTest = GameSceneTest;

TEST_F(ResolutionScreenshotTest, GroupMidPop) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    loadLevel(101);
    ASSERT_TRUE(runUntilReady());
    layOut(
        "B C A A A A A A D E B\n"
        " C A A A A A A A D E\n"
        "D E A A A A A A B C D\n"
        " E B C . . B C D E B\n");
    // The camera finds the new board's top rows.
    camera().MoveLevelUp();
    ASSERT_TRUE(eng().runUntil([&] { return camera().isMoveEnd; }, 5.0, kFrame));
    ASSERT_TRUE(shoot(*render, "resolve_before.png").has_value());
    BubbleBoard& b = spawner().board();
    const Cell landed{3, 3};
    b.Place({"A", landed.row, landed.col, 0, 0}, b.kinds().find("A"));
    RemoveController::Instance->CheckRemove(spawner().SpawnerInitData(landed), "");
    eng().runFor(0.12, kFrame);
    ASSERT_TRUE(shoot(*render, "resolve_mid_pop.png").has_value());
    ASSERT_GT(spawner().RemoveParent->childCount(), 0u);
    eng().runFor(0.6, kFrame);
    ASSERT_TRUE(shoot(*render, "resolve_after.png").has_value());
}

}  // namespace
}  // namespace boardtest
