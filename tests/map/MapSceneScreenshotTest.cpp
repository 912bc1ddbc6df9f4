// The real map scene drawn headless: four rewards popping out and flying into
// its top bar, in English and Simplified Chinese. The map's canvas is measured
// in world units, so the pop-out's glow and backdrop, made in pixels, must come
// to the screen's size and not a hundred times it. The pictures are written to
// $BUBBLE_SCREENSHOT_DIR when set.
#include <string>

#include "core/DataManager.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "core/ConfigTable.h"
#include "map/MapRewardPanelSon.h"
#include "map/MapRewardUIPanel.h"
#include "map/MapUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/UIManager.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

class MapSceneScreenshotTest : public MapSceneTest {
protected:
    void shoot(engine::RenderSystem* render, const std::string& file) {
        EXPECT_TRUE(render->saveScreenshot(screenshotDir() / file));
        picture_ = engine::readImageFile(screenshotDir() / file);
        ASSERT_TRUE(picture_.has_value());
        EXPECT_EQ(picture_->width, 1080);
    }
    std::optional<engine::PixelImage> picture_;
};

TEST_F(MapSceneScreenshotTest, FourRewardsFlyIntoTheRealTopBar) {
    const struct {
        LanguageType language;
        const char* suffix;
    } cases[] = {{LanguageType::English, "en"}, {LanguageType::Simplified_Chinese, "zh"}};
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        BaseUIAnimation::LanguageTp = c.language;
        BaseUIAnimation::Language = std::string(BaseUIAnimation::ColumnOf(c.language));
        enterMap();
        run(0.5);
        ASSERT_TRUE(MapUI::action);
        shoot(render, std::string("map_entry_") + c.suffix + ".png");
        BaseUIAnimation::action->ShowProp(1, 5, 2, 500, 3, 20, 5, 2, &MapUI::action->node());
        run(1.2);
        // The glow behind each icon and the backdrop, in the map's units.
        engine::Node* backdrop = BaseUIAnimation::action->bgmaskObj.get();
        ASSERT_NE(backdrop, nullptr);
        EXPECT_NEAR(backdrop->size().x, 10.8f, 1e-3);
        EXPECT_NEAR(backdrop->size().y, 19.2f, 1e-3);
        for (engine::Node* child : backdrop->children())
            if (child->name() == "light") {
                EXPECT_NEAR(child->size().x, 2.6f, 1e-3);
            }
        shoot(render, std::string("popout_map_scene_") + c.suffix + ".png");
        // The bottom corner is dimmed by the backdrop, not lit by a glow.
        const int x = 20, y = picture_->height - 20;
        EXPECT_LT(picture_->red(x, y) + picture_->green(x, y) + picture_->blue(x, y), 300);
        run(1.5);
        shoot(render, std::string("popout_map_scene_later_") + c.suffix + ".png");
        run(3);
        UI::Instance().ClosePanel(false, true);
    }
}

}  // namespace

namespace {

// The chapter list, the star rewards with one row claimed, and the level reward, drawn.
TEST_F(MapSceneScreenshotTest, TheChapterListAndTheRewardWindows) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    for (int level = 1; level <= 10; ++level) storeInt("DB_LevelStar_" + std::to_string(level), level <= 8 ? 3 : 0);
    storeInt("DB_MapReward1_1", 1);
    setPlayer(12, 1);
    enterMap();
    run(0.5);
    UI::Instance().OpenPanel(UIPanelType::maplistPanel);
    run(1.0);
    shoot(render, "chapter_list.png");
    DataManager::Instance().iSelectMapRewardID = 1;
    UI::Instance().OpenPanel(UIPanelType::MapRewardUI);
    run(1.0);
    shoot(render, "chapter_star_rewards.png");
    UI::Instance().ClosePanel(false, true);
    run(0.5);
    DataManager& data = DataManager::Instance();
    data.iLevelRewardLevelID = 15;
    data.iLevelRewardID = 3;
    data.iLevelRewardCount = 10;
    data.bUiIsOpen = false;
    UIManager::Instance().OpenUI(EnumUIType::LevelRewardUI);
    run(0.5);
    shoot(render, "level_reward.png");
}

}  // namespace

// The screens a player checks for overlaps, clipped or untranslated texts and
// raw markup: the map in English and Japanese, the settings panel, the privacy
// text, and the map after a claim on a chapter other than the one shown.
TEST_F(MapSceneScreenshotTest, TheMapAndItsPanelsForReview) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    const struct {
        LanguageType language;
        const char* suffix;
    } cases[] = {{LanguageType::English, "en"}, {LanguageType::Simplified_Japanese, "ja"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        BaseUIAnimation::LanguageTp = c.language;
        BaseUIAnimation::Language = std::string(BaseUIAnimation::ColumnOf(c.language));
        enterMap();
        run(1.0);
        shoot(render, std::string("review_map_") + c.suffix + ".png");
        UI::Instance().OpenPanel(UIPanelType::set1Panel);
        run(0.6);
        shoot(render, std::string("review_settings_") + c.suffix + ".png");
        DataManager::Instance().bzhengce = true;
        UI::Instance().OpenPanel(UIPanelType::zhencePanel);
        run(0.6);
        shoot(render, std::string("review_privacy_") + c.suffix + ".png");
        UI::Instance().ClosePanel(false);
        UI::Instance().ClosePanel(false);
        run(0.3);
    }
    BaseUIAnimation::LanguageTp = LanguageType::English;
    BaseUIAnimation::Language = std::string(BaseUIAnimation::ColumnOf(LanguageType::English));
    setPlayer(60, 4);
    setChapterStars(0, 10);
    setChapterStars(4, 40);
    DataManager::Instance().dDataMapReward = ConfigTable::Parse("MapReward", RewardTable("\n4,5,1,40,2,100,36!60,"));
    enterMap();
    run(1.0);
    DataManager::Instance().iSelectMapRewardID = 1;
    UI::Instance().OpenPanel(UIPanelType::MapRewardUI);
    run(0.6);
    auto rows = MapRewardUIPanel::panel->node().getComponentsInChildren<MapRewardPanelSon>(false);
    ASSERT_FALSE(rows.empty());
    rows.front()->ClickReward();
    run(1.5);
    shoot(render, "review_claim_panel.png");
    UI::Instance().ClosePanel(false);
    run(1.0);
    shoot(render, "review_map_after_claim_on_chapter_1.png");
}
