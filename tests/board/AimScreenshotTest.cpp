// The live aim drawn headless: a held bank shot with its reflected beam, the
// landing marker and the highlighted group; and a special front bubble's
// grey-pink beam. The pictures are written to $BUBBLE_SCREENSHOT_DIR when set.
#include <gtest/gtest.h>

#include <optional>

#include "board/ZeltDrawline2.h"
#include "board/ZeltJiGuangManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

class AimScreenshotTest : public GameSceneTest {
protected:
    struct Rgb {
        int r, g, b;
    };
    // The pixel at a screen point (y up).
    static Rgb at(const engine::PixelImage& p, engine::Vec2 screen) {
        const int x = static_cast<int>(screen.x);
        const int y = p.height - 1 - static_cast<int>(screen.y);
        return {p.red(x, y), p.green(x, y), p.blue(x, y)};
    }
    std::optional<engine::Vec2> bankAim() const {
        for (float deg = 30.0f; deg <= 60.0f; deg += 0.5f) {
            const engine::Vec2 touch = aimPoint(deg, 700.0f);
            const LandingPrediction p = predictFor(touch);
            if (p.pathCount >= 3 && p.end == LandingPrediction::End::Hit) return touch;
        }
        return std::nullopt;
    }
};

TEST_F(AimScreenshotTest, HeldBankShotWithBeamMarkerAndGroup) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    loadLevel(1);
    ASSERT_TRUE(runUntilReady());
    layOut(
        "B B C C D D E E A A A\n"
        " B C C D D E E A A A\n"
        "B B C D . . . . A A A\n"
        " . . . . . . . . A A\n");
    ASSERT_TRUE(runUntilReady());
    front()->InitData({"A", -1, -1, 1, 0}, true, false);
    step();
    const std::optional<engine::Vec2> touch = bankAim();
    ASSERT_TRUE(touch);
    engine::InputSystem::of(eng()).pointerDown(*touch);
    step(4);
    ZeltDrawline2& line = *eng().find("ZeltDrawline2")->getComponent<ZeltDrawline2>();
    ASSERT_TRUE(line.tipPoint->activeSelf());
    EXPECT_FALSE(line.currentMofaTipBubbleList.empty());
    const auto picture = shoot(*render, "aim_1_bank_shot.png");
    ASSERT_TRUE(picture.has_value());
    // The beam's first segment is drawn halfway along, in the front colour's beam colour.
    const ZeltJiGuangManager& beam = *ZeltJiGuangManager::THIS.get();
    const JiGuangSegment& first = *beam.allJiGuangList[0].get();
    ASSERT_TRUE(first.node().activeSelf());
    ASSERT_TRUE(beam.allJiGuangList[1]->node().activeSelf());
    const engine::Vec3 mid = (first.Laser->position(0) + first.Laser->position(1)) * 0.5f;
    const auto px = at(*picture, screenOf(mid));
    EXPECT_GT(px.r, px.b);  // red beam over the blue-black background
}

TEST_F(AimScreenshotTest, SpecialFrontBubbleGreyPinkBeam) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    loadLevel(1);
    ASSERT_TRUE(runUntilReady());
    layOut("A B C D E A B C D E A\n B C D E A B C D E A\n");
    ASSERT_TRUE(runUntilReady());
    front()->InitData({"JL", -1, -1, 1, 0}, true, false);
    step();
    engine::InputSystem::of(eng()).pointerDown(aimPoint(80.0f, 700.0f));
    step(4);
    const ZeltJiGuangManager& beam = *ZeltJiGuangManager::THIS.get();
    const JiGuangSegment& first = *beam.allJiGuangList[0].get();
    EXPECT_EQ(first.Laser->startColor, ZeltJiGuangManager::LineColorOf(0));
    const auto picture = shoot(*render, "aim_2_special_grey_pink.png");
    ASSERT_TRUE(picture.has_value());
    // Near its end, clear of the banner over the lower screen: grey-pink, red a
    // little over green, well over the blue-black background.
    const engine::Vec3 p0 = first.Laser->position(0);
    const engine::Vec3 near = p0 + (first.Laser->position(1) - p0) * 0.85f;
    const auto px = at(*picture, screenOf(near));
    EXPECT_GT(px.r, 25);
    EXPECT_GT(px.r, px.g);
    EXPECT_GT(px.r + 20, px.b);
}

}  // namespace
}  // namespace boardtest
