// The map's fixed buttons on the real scene: no two of them overlap, none lies
// over a level button, and the corner menus, opened, keep clear of both. The
// window shows the map's whole 9:16 picture scaled, with bars beside it, so
// what holds at the reference size holds in every window.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "map/BtnManager.h"
#include "map/Leftdown.h"
#include "map/MapUI.h"
#include "map/rightdown.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

struct Area {
    engine::Node* node;
    float left, bottom, right, top;  // world units
};

// A node's box in the world, or nothing when it has no area (a menu entry
// folded to scale 0).
std::optional<Area> areaOf(engine::Node* n) {
    const engine::Vec2 half{n->size().x / 2, n->size().y / 2};
    const engine::Vec3 a = n->transformPoint({-half.x, -half.y, 0});
    const engine::Vec3 b = n->transformPoint({half.x, half.y, 0});
    Area area{n, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (area.right - area.left < 1e-4f || area.top - area.bottom < 1e-4f) return std::nullopt;
    return area;
}

// More than half a canvas pixel of common area on both axes.
bool overlap(const Area& a, const Area& b) {
    constexpr float kSlack = 0.005f;
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kSlack &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > kSlack;
}

// The buttons under `root` that show on the screen (the map's canvas); the
// settings drawer's page waits beside it while closed.
std::vector<Area> tappables(engine::Node& root, const Area& screen) {
    std::vector<Area> out;
    for (engine::ui::Button* button : root.getComponentsInChildren<engine::ui::Button>(false))
        if (auto area = areaOf(&button->node()); area && overlap(*area, screen)) out.push_back(*area);
    return out;
}

class MapLayoutTest : public MapSceneTest {
protected:
    // Fixed buttons (on the map's canvas) that overlap one another or a level
    // button. With the page at its foot nothing can scroll up from under the
    // bottom row, so then every level button below the chapter's name counts.
    std::vector<std::string> clashes(bool pageAtFoot = false) {
        engine::Node* canvas = MapUI::action->node().parent();
        const auto screen = areaOf(canvas);
        EXPECT_TRUE(screen.has_value());
        if (!screen) return {};
        std::vector<Area> fixed = tappables(*canvas, *screen);
        std::vector<std::string> found;
        for (std::size_t i = 0; i < fixed.size(); ++i)
            for (std::size_t j = i + 1; j < fixed.size(); ++j) {
                const Area &a = fixed[i], &b = fixed[j];
                if (a.node->isChildOf(b.node) || b.node->isChildOf(a.node)) continue;
                if (overlap(a, b)) found.push_back(a.node->path() + " over " + b.node->path());
            }
        engine::Node* levels = MapUI::action->node().parent()->parent()->findDeep("BtnManager");
        EXPECT_NE(levels, nullptr);
        if (!levels) return found;
        // Level buttons that scroll under the top bar and the chapter's name are left to the scroll,
        // and so are those that scroll under the bottom row while the page can still move them up.
        engine::Node& pixels = MapUI::action->node();  // the canvas in its 1080 x 1920 pixels
        const float belowTheName = pixels.transformPoint({0, 725, 0}).y;
        const float aboveTheRow = pixels.transformPoint({0, -815, 0}).y;
        for (const Area& level : tappables(*levels, *screen)) {
            if (level.top > belowTheName || (!pageAtFoot && level.bottom < aboveTheRow)) continue;
            for (const Area& f : fixed)
                if (overlap(level, f)) found.push_back(f.node->path() + " over level " + level.node->path());
        }
        return found;
    }
};

TEST_F(MapLayoutTest, NoFixedButtonOverlapsAnotherOrALevelButton) {
    // Chapters at their foot (level 1 lowest on the page), midway and at their top.
    const struct {
        int passed, page;
    } players[] = {{0, 1}, {1, 1}, {9, 1}, {19, 1}, {20, 2}, {31, 2}, {58, 3}};
    for (const auto& p : players) {
        SCOPED_TRACE("passed " + std::to_string(p.passed));
        setPlayer(p.passed, p.page);
        enterMap();
        run(1.0);
        ASSERT_TRUE(MapUI::action);
        for (const std::string& clash : clashes()) ADD_FAILURE() << clash;
        Leftdown::action->openui();
        rightdown::action->openui();
        run(0.5);
        SCOPED_TRACE("corner menus open");
        for (const std::string& clash : clashes()) ADD_FAILURE() << clash;
        Leftdown::action->closeui();
        rightdown::action->closeui();
        run(0.5);
        engine::ui::ScrollRect* scroll = BtnManager::action ? BtnManager::action->mapScrollRect.get() : nullptr;
        ASSERT_NE(scroll, nullptr);
        scroll->setVerticalNormalizedPosition(0);
        run(0.2);
        SCOPED_TRACE("page at its foot");
        for (const std::string& clash : clashes(true)) ADD_FAILURE() << clash;
    }
}

}  // namespace
