// The overlays and figures drawn headless: a board carrying each of them, a
// dot in flight, dye spreading and the spider's silk on its way. The pictures
// are written to $BUBBLE_SCREENSHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

class OverlayScreenshotTest : public GameSceneTest {};

TEST_F(OverlayScreenshotTest, EachOverlayAndFigureShows) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    loadLevel(101);
    ASSERT_TRUE(runUntilReady());
    layOut(
        "A/S B/L C/Suo D/YunDian E/Men A/Men1 GR TC JX RB RS\n"
        " B C D E A B C D E A\n"
        "A B C D E RB A B C D E\n"
        " B C D E A B C D E . \n"
        ". . . . . . . . . . .\n");
    camera().MoveLevelUp();
    ASSERT_TRUE(eng().runUntil([&] { return camera().isMoveEnd; }, 10.0, kFrame));
    ASSERT_TRUE(shoot(*render, "overlays_1_board.png").has_value());

    // The dot leaves its bubble; the dye spreads from (2, 5); the spider throws silk.
    spawner().BubbleArray({0, 3})->RemoveBubble(false, 0, false, true);
    spawner().BubbleArray({2, 5})->Ranse("A");
    spawner().BubbleArray({0, 6})->PlayZhiZhuSi(spawner().BubbleArray({3, 8}));
    eng().runFor(0.55, kFrame);
    ASSERT_TRUE(shoot(*render, "overlays_2_dot_dye_silk.png").has_value());
    eng().runFor(0.3, kFrame);
    ASSERT_TRUE(shoot(*render, "overlays_3_after.png").has_value());
}

}  // namespace
}  // namespace boardtest
