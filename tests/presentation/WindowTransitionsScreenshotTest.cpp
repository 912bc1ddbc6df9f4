// An older window drawn headless as it drops in, settles, shrinks away and
// hands over to the window its close opens. The pictures are written to
// $BUBBLE_SCREENSHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/windows/BaseUI.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

constexpr float kStep = 0.01f;

class WindowAnimationScreenshotTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        render_ = engine::RenderSystem::installHeadless(eng());
        // A backdrop of the map's colours behind the windows, so the dimming shows.
        engine::Node* scene = eng().createNode("Scenery");
        scene->setSize({1080, 1920});
        scene->addComponent<engine::ui::Canvas>()->sortingOrder = -10;
        scene->addComponent<engine::ui::Image>()->setColor({0.45f, 0.75f, 0.95f, 1});
        const engine::Color stripes[] = {{0.4f, 0.8f, 0.35f, 1}, {0.95f, 0.85f, 0.3f, 1}, {0.9f, 0.45f, 0.4f, 1}};
        for (int i = 0; i < 3; ++i) {
            engine::Node* hill = eng().createNode("Hill", scene);
            hill->setSize({1080, 200});
            hill->setLocalPosition({0, -700.0f + 350.0f * static_cast<float>(i), 0});
            hill->addComponent<engine::ui::Image>()->setColor(stripes[i]);
        }
    }

    engine::Node* open(EnumUIType type, const char* title) {
        data().bUiIsOpen = false;
        windows().OpenUI(type);
        engine::Node* window = windowOf(type);
        if (window)
            if (engine::Node* t = window->find("Panel/Title"))
                if (auto* text = t->getComponent<engine::ui::Text>()) text->setText(title);
        return window;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) eng().step(kStep);
    }
    engine::PixelImage shoot(const char* file) {
        EXPECT_TRUE(render_->saveScreenshot(screenshotDir() / file));
        auto picture = engine::readImageFile(screenshotDir() / file);
        EXPECT_TRUE(picture.has_value());
        return picture ? *picture : engine::PixelImage{};
    }

    engine::RenderSystem* render_ = nullptr;
};

TEST_F(WindowAnimationScreenshotTest, AWindowDropsInSettlesShrinksAndHandsOver) {
    data().bOpenplay1 = true;  // the booster shop's close brings back the level start
    engine::Node* window = open(EnumUIType::BuySkillUI, "BuySkillUI");
    ASSERT_NE(window, nullptr);
    steps(1);  // the first frame starts the drop
    steps(10);
    const engine::PixelImage midDrop = shoot("window_mid_drop.png");
    steps(30);
    const engine::PixelImage settled = shoot("window_settled.png");
    window->getComponent<BaseUI>()->CloseUI();
    steps(20);
    shoot("window_closing.png");
    steps(35);  // gone at 0.5 s, the level start opens and drops in
    const engine::PixelImage handedOver = shoot("after_close_mid_drop.png");
    steps(40);
    const engine::PixelImage afterClose = shoot("after_close.png");
    windowOf(EnumUIType::PlayUI)->getComponent<BaseUI>()->CloseUI();
    eng().runFor(1.0, kStep);  // nothing follows the level start here
    const engine::PixelImage nothingFollows = shoot("after_close_nothing_follows.png");

    // (540, 1300) is on the yellow band of the scenery, and on the body of a
    // settled window; the backdrop dims the scenery to under half.
    ASSERT_EQ(settled.width, 1080);
    EXPECT_GT(settled.red(540, 1300), 240);
    EXPECT_GT(settled.blue(540, 1300), 190);
    EXPECT_LT(midDrop.red(540, 1300), 120);
    EXPECT_LT(handedOver.red(540, 1300), 120);
    // The level start has settled there: a window's body again (the frame's face
    // shades from top to bottom, so windows of other heights differ by a little).
    EXPECT_GT(afterClose.red(540, 1300), 240);
    EXPECT_GT(afterClose.blue(540, 1300), 190);
    EXPECT_GT(nothingFollows.red(540, 1300), 230);
    EXPECT_LT(nothingFollows.blue(540, 1300), 100);
    EXPECT_TRUE(windows().dicOpenUIs.empty());
}

}  // namespace
