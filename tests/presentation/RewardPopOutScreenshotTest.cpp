// The reward pop-out drawn headless: three rewards in a level. The picture is
// written to $BUBBLE_SCREENSHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "level/GameUI.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

class RewardPopOutScreenshotTest : public WindowTest {
protected:
    void shoot(engine::RenderSystem* render, const char* file) {
        EXPECT_TRUE(render->saveScreenshot(screenshotDir() / file));
        const auto picture = engine::readImageFile(screenshotDir() / file);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, 1080);
    }
};

TEST_F(RewardPopOutScreenshotTest, ThreeRewardsInALevel) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    GameUI::action = eng().createNode("GameUI")->addComponent<GameUI>();
    service().ShowProp(std::vector<int>{2, 3, 5}, std::vector<int>{500, 20, 200}, nullptr);
    eng().runFor(1.05, 0.01f);
    shoot(render, "popout_level_three.png");
}

}  // namespace
