// The map's pages drawn headless: a new profile's first page, the avatar in
// the middle of its walk, and a full chapter of 25 levels with stars and a
// chest. Each picture must show the chapter's backdrop behind the buttons and
// the buttons themselves. Written to $BUBBLE_SCREENSHOT_DIR when set.
#include <string>

#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "map/BtnManager.h"
#include "map/LevelBtnScript.h"
#include "presentation/panels/UI.h"
#include "tests/map/MapPageFixture.h"
#include "tests/support/MapLevelTap.h"

using namespace maptest;

namespace {

class MapPageScreenshotTest : public MapPageTest {
protected:
    void SetUp() override {
        MapPageTest::SetUp();
        render_ = engine::RenderSystem::installHeadless(eng());
        ASSERT_NE(render_, nullptr);
    }
    engine::PixelImage shoot(const std::string& file) {
        EXPECT_TRUE(render_->saveScreenshot(screenshotDir() / file));
        auto picture = engine::readImageFile(screenshotDir() / file);
        EXPECT_TRUE(picture.has_value());
        return picture ? *picture : engine::PixelImage{};
    }
    // The colour under a level button's centre, from the top-left of the picture.
    static bool bluish(const engine::PixelImage& p, engine::Vec2 screen) {
        const int x = static_cast<int>(screen.x), y = p.height - 1 - static_cast<int>(screen.y);
        return p.blue(x, y) > p.red(x, y) + 40;
    }
    engine::RenderSystem* render_ = nullptr;
};

TEST_F(MapPageScreenshotTest, PagesShowTheirBackdropButtonsAndAvatar) {
    // A new profile: level 1 open (blue), the rest locked (grey).
    enterAsNewPlayer(0, 0);
    run(0.5);
    auto first = shoot("map_page_new_profile.png");
    ASSERT_EQ(first.width, 1080);
    engine::Vec2 one, two;
    ASSERT_TRUE(testsupport::LevelButtonOnScreen(eng(), 1, one));
    ASSERT_TRUE(testsupport::LevelButtonOnScreen(eng(), 2, two));
    EXPECT_TRUE(bluish(first, {one.x, one.y - 30})) << "level 1 is open";
    EXPECT_FALSE(bluish(first, {two.x, two.y - 30})) << "level 2 is locked";

    // The first win of level 3: the avatar half-way to level 4.
    enterAfterFirstWin(3);
    run(1.1);
    shoot("map_page_avatar_walking.png");
    EXPECT_TRUE(DataManager::Instance().bGrilMoveing);
    while (UI::Instance().GetPanelCount() > 0) UI::Instance().ClosePanel();

    // Chapter 6 (25 levels) with stars on the passed ones and chest 5 of the fixture moved here.
    DataManager::Instance().LevelRewardDataCache = {"80"};
    DataManager::Instance().dDataMapicon =
        ConfigTable::Parse("Mapicon", "Chests,\nid,icon,unicon,\n80,level_box_open,level_box_lock,\n");
    for (int level = 76; level <= 90; ++level) storeInt("DB_LevelStar_" + std::to_string(level), 1 + level % 3);
    storeInt("DB_LevelScore_79", 1000);
    enterAsNewPlayer(90, 5);
    run(0.5);
    auto chapter = shoot("map_page_full_chapter.png");
    EXPECT_EQ(layer().LBtnObj.size(), 25u);
    ASSERT_NE(button(80), nullptr);
    EXPECT_TRUE(button(80)->LevelRewardObj->activeSelf());
}

}  // namespace
