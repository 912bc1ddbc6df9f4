// The map page's content against its code: the templates the level-button
// layer and the backdrop build from hold every widget they look up, the
// chest pictures the chest table names ship, and the chest's caption has a
// text in every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ConfigTable.h"
#include "engine/Resources.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TemplateCheck.h"

namespace {

using testsupport::BoundWidget;

// Compares the map page's templates, avatar skeleton and tables with what the code asks of them,
// without entering the map. Each test loads its data straight from the engine's resources, and the
// tables are parsed into local `ConfigTable` objects, so the tables held by `DataManager` are left
// alone. Loading and non-empty checks are assertions that stop the test, because the loops after
// them would otherwise have nothing to check.
class MapPageDataTest : public testsupport::EngineTest {};

TEST_F(MapPageDataTest, TemplatesHoldWhatTheLayerLooksUp) {
    // A node that needs several components has one entry for each, as `Btn` does for its Button
    // and its Image.
    const struct {
        const char* path;
        std::vector<BoundWidget> widgets;
    } cases[] = {
        {"Prefabs/Map/_LevelBtn",
         {{"", "LevelBtnScript"}, {"Btn", "Button"}, {"Btn", "Image"}, {"Btn/LevelBtnNumber", "Text"},
          {"StarBg1", "Image"}, {"StarBg2", "Image"}, {"StarBg3", "Image"}, {"LevelRewardObj", "Button"},
          {"LevelRewardObj", "Image"}, {"LevelRewardObj/icon", "Image"}, {"LevelRewardObj/iconmax", "Image"},
          {"LevelRewardObj/Text", "Text"}, {"TipObj", ""}, {"TipObj/TipText", "Text"}}},
        {"Prefabs/Map/_LevelBtnMin", {{"", "LevelBtnScriptMin"}, {"", "Image"}}},
        {"Prefabs/Map/GirlObj", {{"body", "SkeletonAnimation"}, {"finger", ""}}},
        {"Prefabs/Map/GirlImageObj", {{"", "Canvas"}, {"head1/head", "Image"}}},
        {"Prefabs/Map/levle_star", {{"", ""}}},
        {"Prefabs/Map/level_btn", {{"", ""}}},
        {"Prefabs/Map/fx_ui_mapPin", {{"", ""}}},
        {"Prefabs/Map/MapScene",
         {{"MapRoot", "ScrollRect"}, {"MapRoot/MapManagerUI", "MapManagerUI"},
          {"MapRoot/MapManagerUI", "ZeltLeanDragTranslate"}, {"MapRoot/MapManagerUI/MapPage/Map1", "Map1"},
          {"MapRoot/MapManagerUI/MapPage/Map1/MapImgObj", "Image"},
          {"MapRoot/MapManagerUI/MapPage/MapUIDoubleClick", "BoxCollider"},
          {"MapRoot/MapManagerUI/MapPage/BtnManager", "BtnManager"}}},
    };
    // Comparing with an empty list makes a failure print the missing widgets themselves.
    for (const auto& c : cases) EXPECT_EQ(testsupport::missingTemplateWidgets(eng(), c.path, c.widgets), std::vector<std::string>{}) << c.path;
}

TEST_F(MapPageDataTest, TheAvatarHasTheBoneItsPictureFollows) {
    const auto skeleton = eng().resources().loadJson("Spine/Map/girl");
    ASSERT_TRUE(skeleton);
    // The lookup is by key, so the skeleton must store its bones as an object keyed by bone name;
    // a plain list would fail even with the bone in it.
    EXPECT_TRUE((*skeleton)["bones"].contains("play_icon"));
}

TEST_F(MapPageDataTest, EveryChestPictureShipsAndTheCaptionSpeaksEveryLanguage) {
    const engine::Resources& resources = eng().resources();
    const auto text = resources.loadText("Data/Mapicon");
    ASSERT_TRUE(text);
    const ConfigTable chests = ConfigTable::Parse("Mapicon", *text);
    // An empty table would skip the loop and pass without checking a single picture.
    ASSERT_FALSE(chests.empty());
    // The row's key is the level that carries the chest. Both of its pictures are required, the
    // `icon` one and the `unicon` one.
    for (const auto& [level, row] : chests)
        for (const char* column : {"icon", "unicon"}) {
            // Cells hold bare names, so a cell "box_open" becomes "Img/mapicon/box_open".
            const std::string picture = "Img/mapicon/" + chests.get(level, column);
            EXPECT_TRUE(resources.exists(picture)) << "level " << level << ": " << picture;
        }

    const auto language = resources.loadText("Data/Language");
    ASSERT_TRUE(language);
    const ConfigTable texts = ConfigTable::Parse("Language", *language);
    // Stops here when the caption's row is gone, rather than reporting one failure per language.
    ASSERT_TRUE(texts.contains("MapUnBtnText"));
    for (const std::string& column : texts.columns())
        EXPECT_FALSE(texts.get("MapUnBtnText", column).empty()) << column;
}

}  // namespace
