// A large fall drawn headless: the board before, the loose part on its way
// down, and the buckets catching it. The pictures are written to
// $BUBBLE_SCREENSHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/RemoveController.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

class FallScreenshotTest : public GameSceneTest {
protected:
    // Whether the picture shows something other than the scene's background around a screen point.
    static bool drawnNear(const engine::PixelImage& p, engine::Vec2 screen) {
        const int x = static_cast<int>(screen.x);
        const int y = p.height - 1 - static_cast<int>(screen.y);
        if (x < 4 || y < 4 || x >= p.width - 4 || y >= p.height - 4) return false;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (p.at(x + dx, y + dy) != p.at(2, 2)) return true;
        return false;
    }

};

TEST_F(FallScreenshotTest, ALooseBlockDropsIntoTheBuckets) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    loadLevel(101);
    ASSERT_TRUE(runUntilReady());
    std::string text;
    const char* colours[] = {"A", "B", "C", "D", "E"};
    for (int r = 0; r < 7; ++r) {
        if (r % 2) text += ' ';
        for (int c = 0; c < 11 - r % 2; ++c) text += std::string(colours[(r * 3 + c) % 5]) + "  ";
        text += '\n';
    }
    layOut(text);
    camera().MoveLevelUp();
    ASSERT_TRUE(eng().runUntil([&] { return camera().isMoveEnd; }, 10.0, kFrame));
    ASSERT_TRUE(shoot(*render, "falls_1_board.png").has_value());

    // Row 1 goes: everything below it hangs from nothing.
    for (int c = 0; c < 10; ++c) spawner().BubbleArray({1, c})->RemoveBubble(false, 0, false, true);
    RemoveController::Instance->isFallBubbleCheck = true;
    ASSERT_TRUE(eng().runUntil([&] { return spawner().FallParent->childCount() > 0; }, 2.0, kFrame));
    const std::size_t falling = spawner().FallParent->childCount();
    EXPECT_EQ(falling, 53u);  // rows 2 to 6: 11 + 10 + 11 + 10 + 11
    eng().runFor(0.12, kFrame);
    const auto mid = shoot(*render, "falls_2_dropping.png");
    ASSERT_TRUE(mid.has_value());
    // Every falling bubble is drawn where it is.
    for (std::size_t i = 0; i < spawner().FallParent->childCount(); ++i) {
        const engine::Vec3 at = spawner().FallParent->child(i)->position();
        EXPECT_TRUE(drawnNear(*mid, screenOf(at))) << at.x << "," << at.y;
    }
    eng().runFor(0.28, kFrame);
    ASSERT_TRUE(shoot(*render, "falls_3_catching.png").has_value());
    ASSERT_TRUE(eng().runUntil([&] { return spawner().FallParent->childCount() == 0; }, 5.0, kFrame));
    ASSERT_TRUE(shoot(*render, "falls_4_after.png").has_value());
}

}  // namespace
}  // namespace boardtest
