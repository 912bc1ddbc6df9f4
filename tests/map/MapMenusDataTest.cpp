// The side column, the feature entries, the corner menus and the level's
// advert entry agree with their code: every picture they name ships, every
// label key has its texts, and the scenes nest them where the code looks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "engine/Resources.h"
#include "engine/template/TemplateLibrary.h"
#include "map/ClickBtnFun.h"
#include "tests/support/GameFixture.h"

namespace {

// Checks the shipped menu data against the code without entering the map. The templates listed
// here are read as raw JSON and searched for picture paths, which must exist on disk. The label
// keys come from `ClickBtnFun` and are looked up in the language table, and the nesting of the
// groups is read from the template library's outlines. The tests share nothing but the engine
// fixture.
const char* const kTemplates[] = {"Prefabs/Map/SideColumn", "Prefabs/Map/FeatureEntries", "Prefabs/Map/Leftdown",
                                  "Prefabs/Map/rightdown", "Prefabs/Game/BuyBubble10Ad"};

// Walks the whole tree depth first, so a picture is found however deeply its node is nested. Plain
// values end the recursion, and a path named twice is listed twice.
void collectSprites(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        for (const char* key : {"sprite"})
            if (auto it = node.find(key); it != node.end() && it->is_string()) out.push_back(it->get<std::string>());
        // These keys hold lists of pictures. An entry that is not a string is replaced by a text
        // that matches no picture, so it fails the test instead of being passed over.
        for (const char* key : {"ChangeSp", "ChangeText", "LIcon"})
            if (auto it = node.find(key); it != node.end() && it->is_array())
                for (const auto& s : *it) out.push_back(s.is_string() ? s.get<std::string>() : "<not a path>");
        // Lists handled above are entered again here, but their strings are not added twice, since
        // a bare string is neither object nor array.
        for (const auto& [key, value] : node.items()) collectSprites(value, out);
    } else if (node.is_array()) {
        for (const auto& item : node) collectSprites(item, out);
    }
}

class MapMenusDataTest : public testsupport::EngineTest {};

TEST_F(MapMenusDataTest, EveryPictureTheMenusNameShips) {
    const auto root = engine::Resources::defaultRoot();
    for (const char* path : kTemplates) {
        SCOPED_TRACE(path);
        std::ifstream in(root / (std::string(path) + ".json"));
        ASSERT_TRUE(in.good());
        // With exceptions turned off, broken JSON comes back as a discarded value, which the next
        // line reports under the template's path.
        const nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(tree.is_discarded());
        std::vector<std::string> sprites;
        collectSprites(tree, sprites);
        // Paths are stored relative to the resource root and without an extension, so "a/b" is
        // looked up as a/b.png.
        for (const std::string& s : sprites) EXPECT_TRUE(std::filesystem::exists(root / (s + ".png"))) << s;
    }
}

TEST_F(MapMenusDataTest, EverySideLabelKeyHasItsTextsInEveryLanguage) {
    DataManager& data = DataManager::Instance();
    data.dDataLanguage = data.LoadData("Language");
    const std::vector<std::string> columns = data.dDataLanguage.columns();
    // A fixed count, because the loop below would pass unnoticed over a table that had lost a
    // language.
    ASSERT_EQ(columns.size(), 11u);
    int labelled = 0;
    // Tries the fourteen values from -1 to 12; kinds without a label give an empty key and are
    // skipped.
    for (int kind = -1; kind <= 12; ++kind) {
        const std::string key = ClickBtnFun::LabelKey(static_cast<BtnType>(kind));
        if (key.empty()) continue;
        ++labelled;
        for (const std::string& column : columns) {
            const std::string* cell = data.dDataLanguage.find(key, column);
            EXPECT_TRUE(cell && !cell->empty()) << key << " in " << column;
        }
    }
    // Keeps the test from passing when `LabelKey` returns nothing at all. A newly labelled kind
    // must raise this number.
    EXPECT_EQ(labelled, 6);
}

TEST_F(MapMenusDataTest, TheScenesNestTheGroupsWhereTheCodeLooks) {
    engine::TemplateLibrary& library = engine::TemplateLibrary::of(eng());
    // Node paths below start under the scene's root and reach into the nested menu templates.
    const auto map = library.outline("Prefabs/Map/MapScene");
    ASSERT_TRUE(map.has_value());
    for (const char* node : {"Canvas/SideColumn/Slot_Time24libao/Btn/BtnImg", "Canvas/SideColumn/Slot_cdkey/Btn/Text",
                             "Canvas/FeatureEntries/EntrySign7/Image", "Canvas/LeftdownMenu/Corner/leftdown",
                             "Canvas/LeftdownMenu/Corner/bag", "Canvas/LeftdownMenu/MonthDingYueBtn",
                             "Canvas/rightdownMenu/Corner/rightdown/btnImg", "Canvas/rightdownMenu/Corner/googleRight"})
        EXPECT_TRUE(map->hasNode(node)) << node;
    EXPECT_TRUE(map->hasComponent("Canvas/SideColumn/Slot_haohualibao/Btn", "ClickBtnFun"));
    EXPECT_TRUE(map->hasComponent("Canvas/LeftdownMenu", "Leftdown"));
    EXPECT_TRUE(map->hasComponent("Canvas/rightdownMenu", "rightdown"));
    // The corners carry the hit areas the tap-outside test looks for.
    EXPECT_TRUE(map->hasComponent("Canvas/LeftdownMenu/Corner/leftdown", "BoxCollider"));
    EXPECT_TRUE(map->hasComponent("Canvas/rightdownMenu/Corner/rightdown", "BoxCollider"));
    // The advert entry is also a template of its own in `kTemplates`; here it must sit directly
    // under the level's button.
    const auto button = library.outline("Prefabs/Game/BuyBubbleBtnObj");
    ASSERT_TRUE(button.has_value());
    EXPECT_TRUE(button->hasComponent("BuyBubble10Ad", "OpenScript"));
}

}  // namespace
