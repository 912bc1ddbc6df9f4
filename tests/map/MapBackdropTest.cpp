// The map's backdrop and the drag of its page: the picture of each chapter and
// its size, a picture that is missing, the four quadrant holders' tiles, and
// the page following the finger with and without smoothing, within limits.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Image.h"
#include "map/Map1.h"
#include "map/MapManagerUI.h"
#include "map/MapUI.h"
#include "map/ZeltLeanDragTranslate.h"
#include "tests/map/MapPageFixture.h"

using namespace maptest;

namespace {

// Checks the picture behind the map and the dragging of the page in front of the player. A chapter
// change picks a picture path, asks the replaceable Map1::TextureSize for its size and fits
// picture and page to the width. The drag tests send pointer events with frames between them and
// compare the page's local position before and after. Problems are read from the errors the
// fixture collects.
class MapBackdropTest : public MapPageTest {
protected:
    Map1& backdrop() { return *Map1::_map1; }
    engine::Node& picture() { return *backdrop().MapImgObj; }
    engine::Node& page() { return MapManagerUI::action->node(); }
    ZeltLeanDragTranslate& drag() { return *page().getComponent<ZeltLeanDragTranslate>(); }
    // Matches any part of a message, so a test names only the telling words and not the full text.
    bool logged(const std::string& what) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(what) != std::string::npos; });
    }
    engine::InputSystem& input() { return engine::InputSystem::of(eng()); }
};

// Page indexes start at 0 and picture numbers at 1, padded to two digits: page 8 gives map_09 and
// page 9 gives map_10.
TEST_F(MapBackdropTest, EachChapterHasItsPicture720Wide) {
    const struct {
        int page;
        const char* path;
    } cases[] = {{0, "Map/mapmax/map_01"}, {8, "Map/mapmax/map_09"}, {9, "Map/mapmax/map_10"}, {25, "Map/mapmax/map_26"}};
    for (const auto& c : cases) EXPECT_EQ(Map1::PicturePath(c.page), c.path);
    // Every chapter's picture ships, as wide as the page.
    const engine::Resources resources(engine::Resources::defaultRoot());
    // Reads the real files, so a chapter whose picture is absent, unreadable or of another width
    // fails here with its path.
    for (int p = 0; p < 26; ++p) {
        const auto file = resources.resolve(Map1::PicturePath(p));
        ASSERT_TRUE(file) << Map1::PicturePath(p);
        const auto image = engine::readImageFile(*file);
        ASSERT_TRUE(image) << *file;
        EXPECT_EQ(image->width, 720) << *file;
    }
}

TEST_F(MapBackdropTest, APageChangeLoadsThePictureAndSizesItToTheWidth) {
    // Replaces the real size lookup with a texture of 1440 by 5000. Fitted to a width of 720 it is
    // halved, which gives the height of 2500 expected below.
    Map1::TextureSize = [](engine::Engine&, const engine::Sprite&) { return std::optional<engine::Vec2>({1440, 5000}); };
    enterAsNewPlayer(0, 0);
    EXPECT_EQ(picture().getComponent<engine::ui::Image>()->sprite().path, "Map/mapmax/map_01");
    // The change goes in through MapUI and is checked on the backdrop, so the hand-over between
    // them is covered too.
    MapUI::action->GoMap(8);
    EXPECT_EQ(backdrop().iMapIndex, 8);
    EXPECT_EQ(picture().getComponent<engine::ui::Image>()->sprite().path, "Map/mapmax/map_09");
    EXPECT_EQ(picture().size(), (engine::Vec2{720, 2500}));
    EXPECT_EQ(page().size(), (engine::Vec2{720, 2500})) << "the scroll view's content takes the picture's size";
    // The fit is made through the size; a scale other than 1 would enlarge or shrink the picture a
    // second time.
    EXPECT_EQ(picture().localScale().x, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MapBackdropTest, AMissingOrEmptyPictureLogsAndKeepsAPlaceholderSize) {
    // The first case has no texture at all. The second has one of width 0, from which no height
    // can be derived, because fitting to the width divides by it. Both must end at the fallback
    // height.
    const struct {
        const char* name;
        const char* prefix;
        std::optional<engine::Vec2> texture;
        const char* error;
    } cases[] = {
        {"missing", "Map/mapmax/none_", std::nullopt, "Map/mapmax/none_05"},
        {"width 0", "Map/mapmax/map_", engine::Vec2{0, 900}, "has no size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterAsNewPlayer(0, 0);
        // Drops whatever was logged on entry, so a match below can only come from the change to
        // page 4.
        errors.clear();
        Map1::TextureSize = [&c](engine::Engine&, const engine::Sprite&) { return c.texture; };
        // The prefix has to be set before GoMap builds the path; page 4 then gives none_05.
        backdrop().picturePrefix = c.prefix;
        backdrop().GoMap(4);
        EXPECT_TRUE(logged(c.error));
        EXPECT_EQ(picture().size(), (engine::Vec2{720, Map1::kFallbackHeight}));
        run(0.1);
    }
}

TEST_F(MapBackdropTest, QuadrantTilesLieAroundTheOrigin) {
    // In picture sizes, per holder, tiles 0 to 3.
    const engine::Vec2 expected[4][4] = {
        {{-1.5f, 1.5f}, {-0.5f, 1.5f}, {-1.5f, 0.5f}, {-0.5f, 0.5f}},
        {{0.5f, 1.5f}, {1.5f, 1.5f}, {0.5f, 0.5f}, {1.5f, 0.5f}},
        {{-1.5f, -0.5f}, {-0.5f, -0.5f}, {-1.5f, -1.5f}, {-0.5f, -1.5f}},
        {{0.5f, -0.5f}, {1.5f, -0.5f}, {0.5f, -1.5f}, {1.5f, -1.5f}},
    };
    // Width and height differ so that swapped axes would show. Holder 1, tile 2 is expected at 0.5
    // times 100 and 0.5 times 200, which is (50, 100).
    const engine::Vec2 size{100, 200};
    for (int q = 0; q < 4; ++q)
        for (int t = 0; t < 4; ++t) {
            // Holders and the tiles within them run in the same order: left then right with the
            // larger y first, then left and right with the smaller y. The steps of one picture
            // size make a closed grid of four by four.
            const engine::Vec2 e = expected[q][t];
            EXPECT_EQ(MapTilePosition(q, t, size), (engine::Vec2{e.x * size.x, e.y * size.y})) << q << "/" << t;
        }
}

TEST_F(MapBackdropTest, WithoutSmoothingThePageFollowsTheFingerAndStops) {
    enterAsNewPlayer(0, 0);
    // Gives the page time to settle, so later movement comes from the finger alone.
    run(0.5);
    const engine::Vec3 start = page().localPosition();
    input().pointerDown({760, 1000});
    run(kFrame);
    input().pointerMove({760, 970});
    run(kFrame);
    // 30 screen pixels are 20 page units at the page's scale.
    EXPECT_NEAR(page().localPosition().y, start.y - 20, 0.01f);
    input().pointerUp({760, 970});
    run(kFrame);
    // Taken one frame after the release; the page must still be exactly there half a second later,
    // since nothing carries it on.
    const float released = page().localPosition().y;
    run(0.5);
    EXPECT_FLOAT_EQ(page().localPosition().y, released);
    EXPECT_FLOAT_EQ(page().localPosition().x, start.x) << "the page is as wide as the view";
}

TEST_F(MapBackdropTest, WithDampingAndInertiaThePageTrailsAndGlides) {
    enterAsNewPlayer(0, 0);
    run(0.5);
    // Set after the page has settled and before the finger goes down, so the whole drag runs with
    // smoothing.
    drag().damping = 10;
    drag().inertia = 0.9f;
    const float start = page().localPosition().y;
    input().pointerDown({760, 1000});
    run(kFrame);
    // 60 screen pixels are 40 page units, so a page that followed at once would have moved 40.
    // Less than that after one frame shows the damping.
    input().pointerMove({760, 940});
    run(kFrame);
    const float trailed = start - page().localPosition().y;
    EXPECT_GT(trailed, 0);
    EXPECT_LT(trailed, 40) << "it trails the finger";
    input().pointerUp({760, 940});
    run(kFrame);
    const float released = page().localPosition().y;
    run(0.2);
    // A drag towards smaller y must go on in that direction, so the value has to fall further with
    // no finger down.
    EXPECT_LT(page().localPosition().y, released) << "it glides on after release";
}

TEST_F(MapBackdropTest, TheBackdropAlwaysCoversTheView) {
    enterAsNewPlayer(0, 0);
    run(0.5);
    // The page (1800 high) over the view (1280): at most 260 either way.
    for (float to : {3000.0f, -3000.0f}) {
        SCOPED_TRACE(to);
        input().pointerDown({760, 1000});
        run(kFrame);
        // 3000 pixels are 2000 page units, far beyond the range of 520, so the second drag crosses
        // from one limit to the other. The finger also moves 140 pixels sideways, which must leave
        // x at 0.
        input().pointerMove({900, 1000 + to});
        run(kFrame);
        input().pointerUp({900, 1000 + to});
        run(0.2);
        EXPECT_NEAR(std::abs(page().localPosition().y), 260, 0.01f);
        EXPECT_FLOAT_EQ(page().localPosition().x, 0);
    }
}

}  // namespace
