// Four rewards popping out on a map stand-in and flying into its top bar,
// drawn headless. The pictures are written to $BUBBLE_SCREENSHOT_DIR when set.
//
// The map's layout places each icon by world position in world units
// (x from -2.1 to 2.1, y 2.5) and sizes it by a local scale of 0.01, so a
// 138-pixel icon is 1.38 units across: numbers for a canvas measured in world
// units, one unit a hundred pixels, as the map's camera shows it. The level's
// canvas is measured in screen pixels instead; on such a canvas the same
// numbers put the icons two pixels from the centre, one pixel wide. So the
// stand-in map draws its canvas in the world, under a camera that sees 19.2
// units from top to bottom, with its top bar in the same units.
#include <gtest/gtest.h>

#include "core/PayManager.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "presentation/panels/UI.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

class MapPopOutScreenshotTest : public WindowTest {
protected:
    // The map's camera, its canvas in world units and the four targets of the top bar.
    void buildMap() {
        engine::Node* camera = eng().createNode("MapCamera");
        auto* lens = camera->addComponent<engine::Camera>();
        lens->orthographicSize = 9.6f;  // 100 pixels a unit on the 1920-pixel screen
        lens->backgroundColor = {0.35f, 0.62f, 0.38f, 1};

        engine::Node* canvas = UI::Instance().CanvasTransform();
        canvas->getComponent<engine::ui::Canvas>()->mode = engine::ui::Canvas::Mode::World;

        // A few level buttons of the map, so the backdrop has something to dim.
        for (int i = 0; i < 6; ++i) {
            engine::Node* button = eng().createNode("LevelBtn", canvas);
            button->setSize({1.1f, 1.1f});
            button->setLocalPosition({-3 + 1.2f * static_cast<float>(i), -1.5f + (i % 2 == 0 ? 0.6f : -0.6f), 0});
            button->addComponent<engine::ui::Image>()->setColor({0.95f, 0.85f, 0.35f, 1});
        }

        auto* map = eng().createNode("MapUI", canvas)->addComponent<RecordingMap>();
        MapUI::action = map;
        engine::Node* bar = eng().createNode("TopBar", &map->node());
        bar->setLocalPosition({0, 8.85f, 0});
        bar->setSize({10.8f, 1.3f});
        bar->addComponent<engine::ui::Image>()->setColor({0.12f, 0.16f, 0.32f, 0.9f});
        const struct {
            const char* name;
            engine::Weak<engine::Node> MapUI::*slot;
            engine::Vec3 at;
            engine::Color colour;
        } targets[] = {
            {"TopLeftObj", &MapUI::TopLeftObj, {-3.9f, 8.85f, 0}, {0.86f, 0.16f, 0.24f, 1}},
            {"TopCenterObj", &MapUI::TopCenterObj, {0, 8.85f, 0}, {0.94f, 0.75f, 0.12f, 1}},
            {"TopRightObj", &MapUI::TopRightObj, {3.9f, 8.85f, 0}, {0.24f, 0.55f, 0.94f, 1}},
            {"DownLeftOtherObj", &MapUI::DownLeftOtherObj, {-4.4f, -8.4f, 0}, {0.3f, 0.7f, 0.4f, 1}},
        };
        for (const auto& t : targets) {
            engine::Node* n = eng().createNode(t.name, &map->node());
            n->setLocalPosition(t.at);
            n->setSize({0.9f, 0.9f});
            n->addComponent<engine::ui::Image>()->setColor(t.colour);
            map->*t.slot = n;
        }
        PayManager::action = eng().createNode("PayManager")->addComponent<PayManager>();
    }

    void shoot(engine::RenderSystem* render, const char* file) {
        EXPECT_TRUE(render->saveScreenshot(screenshotDir() / file));
        const auto picture = engine::readImageFile(screenshotDir() / file);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, 1080);
    }
};

TEST_F(MapPopOutScreenshotTest, FourRewardsFlyIntoTheTopBar) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    buildMap();
    service().ShowProp(1, 5, 2, 500, 3, 20, 5, 2, nullptr);
    // The first icon has landed, the second is on its way, the third and
    // fourth still pop.
    eng().runFor(1.68, 0.01f);
    shoot(render, "popout_map_four_flying.png");
    eng().runFor(0.5, 0.01f);
    shoot(render, "popout_map_four_flying_later.png");
}

}  // namespace
