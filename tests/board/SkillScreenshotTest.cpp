// Element skills drawn headless: fire and lightning halfway through their
// effects, and the four-element wave climbing the board. The pictures are
// written to $BUBBLE_SCREENSHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

class SkillScreenshotTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        render_ = engine::RenderSystem::installHeadless(eng());
        ASSERT_NE(render_, nullptr);
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
    }
    void board(int rows) {
        std::string text;
        const char* colours[] = {"A", "B", "C", "D", "E"};
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < 11 - r % 2; ++c) text += std::string(colours[(r * 3 + c) % 5]) + " ";
            text += '\n';
        }
        layOut(text);
        camera().MoveLevelUp();
        ASSERT_TRUE(eng().runUntil([&] { return camera().isMoveEnd; }, 10.0, kFrame));
    }
    // How many pixels of a square around a screen point differ between two pictures.
    static int changedNear(const engine::PixelImage& a, const engine::PixelImage& b, engine::Vec2 screen) {
        const int x = static_cast<int>(screen.x);
        const int y = a.height - 1 - static_cast<int>(screen.y);
        int n = 0;
        for (int dy = -40; dy <= 40; ++dy)
            for (int dx = -40; dx <= 40; ++dx)
                if (x + dx >= 0 && y + dy >= 0 && x + dx < a.width && y + dy < a.height &&
                    a.at(x + dx, y + dy) != b.at(x + dx, y + dy))
                    ++n;
        return n;
    }
    engine::RenderSystem* render_ = nullptr;
};

TEST_F(SkillScreenshotTest, FireAndLightningMidEffect) {
    struct Case {
        const char* key;
        Cell cell;
        double after;
        const char* file;
    };
    const Case cases[] = {{"L", {4, 5}, 0.6, "skills_fire.png"}, {"M", {5, 4}, 0.55, "skills_lightning.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        board(9);
        BubbleObj* b = spawner().BubbleArray(c.cell);
        ASSERT_TRUE(b->ChangeTo(c.key, false));
        step();
        const auto before = shoot(*render_, std::string("before_") + c.file);
        const engine::Vec2 at = screenOf(b->node().position());
        b->RemoveBubble(false, 0, false, true);
        eng().runFor(c.after, kFrame);
        const auto mid = shoot(*render_, c.file);
        ASSERT_TRUE(before && mid);
        EXPECT_GT(changedNear(*before, *mid, at), 100);
        eng().runFor(3.0, kFrame);
    }
}

TEST_F(SkillScreenshotTest, FourElementWave) {
    board(14);
    BubbleObj* b = spawner().BubbleArray({12, 4});
    for (const char* key : {"L", "M", "N", "O"}) ASSERT_TRUE(b->ChangeTo(key, false));
    b->RemoveBubble(false, 0, false, true);
    // The balls show, then the wave takes the rows from the bottom.
    eng().runFor(2.0, kFrame);
    ASSERT_TRUE(shoot(*render_, "skills_four_balls.png").has_value());
    eng().runFor(1.15, kFrame);
    ASSERT_TRUE(shoot(*render_, "skills_four_wave.png").has_value());
}

}  // namespace
}  // namespace boardtest
