// The shipped text tables agree with the code and the templates: every text
// key used has a text in every language column, and every styled key has a
// style row its reader can use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "presentation/localisation/StyleColor.h"
#include "presentation/windows/LanguageSelectUI.h"
#include "presentation/windows/LanguageUI.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// Checks the data files against the places that use them. One list of keys comes from constants in
// the code, another from walking the JSON templates, and both are looked up in the text tables
// that the fixture's data manager holds. The style table is checked on its own as well as through
// the template texts. These column names are the common yardstick, and their order counts too,
// because the first test compares the whole list with a table's columns.
const std::vector<std::string> kColumns = {"English", "Simplified_Chinese", "French",     "German",
                                           "Japanese", "Korean",            "Spanish",    "Portuguese",
                                           "Russian",  "Thai",              "Traditional_Chinese"};

// Keys the game's code fills texts with.
std::set<std::string> codeKeys() {
    std::set<std::string> keys = {std::string(LanguageUI::kTitleKey)};
    // Name keys are a fixed prefix followed by an index counted from 0, so the last one ends in
    // kEntryCount - 1.
    for (int i = 0; i < LanguageUI::kEntryCount; ++i) keys.insert(std::string(LanguageSelectUI::kNameKey) + std::to_string(i));
    // Named for the windows still to come: the map's lives-full text, the
    // language panel's title and the title scene's agreement panel.
    for (const char* key : {"LoveFull", "SettingsBtn5", "gameinfo1", "gameinfo2", "gameinfo3"}) keys.insert(key);
    return keys;
}

// One LanguageText component found in a template: where it stands, which key it asks for and which
// form of text it sits on. The flags stay false when the JSON leaves them out.
struct TemplateText {
    std::string file, key;
    bool login = false, maxFont = false, distanceField = false;
};

// Walks a node and its children depth first and appends to out. Anything that is not a JSON object
// is skipped, which also covers the discarded value a failed parse gives.
void collectTexts(const nlohmann::json& node, const std::string& file, std::vector<TemplateText>& out) {
    if (!node.is_object()) return;
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        // The components are read twice because their order in the array is free. With
        // LanguageText listed before TextMeshPro, a single pass would record the text before it
        // knew the node was a distance-field one.
        bool sdf = false;
        for (const auto& c : *it)
            if (c.is_object() && c.value("type", "") == "TextMeshPro") sdf = true;
        for (const auto& c : *it)
            if (c.is_object() && c.value("type", "") == "LanguageText")
                out.push_back({file, c.value("key", ""), c.value("login", false), c.value("maxFont", false), sdf});
    }
    // Children are visited even when the node itself has no components, so a text nested under
    // plain grouping nodes is still found.
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it) collectTexts(child, file, out);
}

// Collects the texts of all JSON files below the Prefabs folder. Parsing runs with exceptions off,
// so a file that does not parse adds no texts and does not end the walk.
std::vector<TemplateText> templateTexts() {
    std::vector<TemplateText> out;
    const auto root = engine::Resources::defaultRoot() / "Prefabs";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().extension() == ".json")
            collectTexts(nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false),
                         entry.path().lexically_relative(root).string(), out);
    return out;
}

class LanguageTablesTest : public WindowTest {};

TEST_F(LanguageTablesTest, BothTextTablesHaveTheElevenLanguageColumnsFullyFilled) {
    for (const char* name : {"Language", "LanguageLogin"}) {
        SCOPED_TRACE(name);
        // The recorder is created before the table is loaded, so that errors logged during the
        // load are counted.
        engine::LogRecorder log;
        const ConfigTable table = data().LoadData(name);
        EXPECT_EQ(log.count(engine::LogKind::Error), 0u);  // no repeated key either
        EXPECT_EQ(table.columns(), kColumns);
        EXPECT_FALSE(table.empty());
        for (const auto& [key, row] : table) {
            EXPECT_FALSE(key.empty()) << "a row without a key (an empty last line?)";
            for (const auto& column : kColumns) {
                // A null cell means the column was not found for this row, and an empty string
                // means it was found without text. Both fail here.
                const std::string* cell = row.find(column);
                EXPECT_TRUE(cell && !cell->empty()) << key << " has no " << column << " text";
            }
        }
    }
}

TEST_F(LanguageTablesTest, EveryKeyTheCodeUsesHasATextInEveryLanguage) {
    for (const std::string& key : codeKeys())
        for (const auto& column : kColumns) {
            const std::string* cell = data().dDataLanguage.find(key, column);
            EXPECT_TRUE(cell && !cell->empty()) << key << " in " << column;
        }
    for (const auto& column : kColumns) {
        // The play button's key lives in the title scene's own table, so it is looked up apart
        // from the keys above.
        const std::string* cell = data().dLoginDataLanguage.find("Login_Play", column);
        EXPECT_TRUE(cell && !cell->empty()) << "Login_Play in " << column;
    }
}

TEST_F(LanguageTablesTest, EveryTemplateTextHasItsTextsAndTheStyleItsFormReads) {
    const std::vector<TemplateText> texts = templateTexts();
    // Without this check a wrong folder or a changed component name would leave the list empty,
    // and the loop below would pass without testing anything.
    ASSERT_FALSE(texts.empty());
    const ConfigTable& style = data().dDataLanguageStyle;
    for (const TemplateText& t : texts) {
        SCOPED_TRACE(t.file + ": " + t.key);
        // The login flag of the component decides which of the two text tables must hold its key.
        const ConfigTable& table = t.login ? data().dLoginDataLanguage : data().dDataLanguage;
        // Only the presence of the cell is asked for here. Empty cells are caught by the test that
        // walks both tables row by row.
        for (const auto& column : kColumns) EXPECT_NE(table.find(t.key, column), nullptr) << column;
        if (t.distanceField) {
            // The distance-field form needs a whole row with one face colour.
            ASSERT_TRUE(style.contains(t.key));
            EXPECT_TRUE(ParseStyleColor(style.get(t.key, "Color")).has_value());
            EXPECT_TRUE(ParseStyleColor(style.get(t.key, "outColor")).has_value());
            // These cells are read as floats, so a font size such as 64.5 is accepted.
            for (const char* number : {"outline", "FontSize", "ID_FaceDilate", "ID_OutlineSoftness", "characterSpacing"})
                EXPECT_TRUE(ConfigTable::ToFloat(style.get(t.key, number)).has_value()) << number;
        }
        // A text with maxFont needs a font size that reads as a whole number, whether or not it is
        // a distance-field text.
        if (t.maxFont) {
            ASSERT_TRUE(style.contains(t.key));
            EXPECT_TRUE(ConfigTable::ToInt(style.get(t.key, "FontSize")).has_value());
        }
    }
}

TEST_F(LanguageTablesTest, TheInLevelTextStylesHaveTheirGradientColours) {
    const ConfigTable& style = data().dDataLanguageStyle;
    for (const auto& [key, row] : style) {
        SCOPED_TRACE(key);
        const std::string* color = row.find("Color");
        ASSERT_NE(color, nullptr);
        // The form of a row is told by its Color cell: with a "|" it holds several colours for a
        // gradient, without one it holds a single face colour.
        if (color->find('|') == std::string::npos) continue;  // a distance-field row
        std::vector<std::string> items;
        std::size_t begin = 0;
        // The loop runs one step past the last character so that the final item is stored too. For
        // "0-0-0|255-250-220|300-100-2.5" items are cut at positions 5, 17 and 29, and 29 is the
        // length of the cell.
        for (std::size_t i = 0; i <= color->size(); ++i)
            if (i == color->size() || (*color)[i] == '|') {
                items.push_back(color->substr(begin, i - begin));
                begin = i + 1;
            }
        // The count must be exact before items 1 and 2 are read. Those two are the gradient's top
        // and bottom colours, and the first item is not checked as a colour.
        ASSERT_EQ(items.size(), 3u);
        EXPECT_TRUE(ParseStyleColor(items[1]).has_value());
        EXPECT_TRUE(ParseStyleColor(items[2]).has_value());
    }
    // The keys are numbered from 1 to 10, without a KillBubble0.
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(style.contains("KillBubble" + std::to_string(i))) << i;
}

}  // namespace
