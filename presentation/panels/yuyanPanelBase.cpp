/*
 * Builds the language panel's binding table once and closes the panel through the UI manager. The
 * seven language entries share one layout, so a small array lists what differs between them and a
 * loop produces their rows. With 4 title rows, 7 times 8 entry rows and 6 rows for the rest, the
 * table has 66 rows.
 */
#include "presentation/panels/yuyanPanelBase.h"

#include <array>
#include <string>

#include "presentation/panels/UI.h"

// Closes whichever panel is in front, so it relies on this one being on top when its button is
// clicked. The default arguments allow an exit slide and let a follow-up or the panel below come
// back.
void yuyanPanelBase::OnCloseButton() { UI::Instance().ClosePanel(); }

const yuyanPanelBase::Table& yuyanPanelBase::Binding() {
    using D = yuyanPanelDetail;
    using P = yuyanPanelBase;
    // What differs between two language entries, held as pointers to members so that it depends on
    // no particular panel object.
    struct Entry {
        engine::Weak<engine::ui::Image> D::*image;
        engine::Weak<engine::ui::Button> D::*button;
        engine::Weak<languageLoad> D::*choice;
        void (P::*handler)();
    };
    // The order matters: index 0 is Language2, and the loop below derives the template path from
    // the index. Being static, the array can be used inside the lambda without a capture.
    static const std::array<Entry, 7> entries = {{
        {&D::Language2_Image, &D::Language2_Button, &D::Language2_languageLoad, &P::OnLanguage2},
        {&D::Language3_Image, &D::Language3_Button, &D::Language3_languageLoad, &P::OnLanguage3},
        {&D::Language4_Image, &D::Language4_Button, &D::Language4_languageLoad, &P::OnLanguage4},
        {&D::Language5_Image, &D::Language5_Button, &D::Language5_languageLoad, &P::OnLanguage5},
        {&D::Language6_Image, &D::Language6_Button, &D::Language6_languageLoad, &P::OnLanguage6},
        {&D::Language7_Image, &D::Language7_Button, &D::Language7_languageLoad, &P::OnLanguage7},
        {&D::Language8_Image, &D::Language8_Button, &D::Language8_languageLoad, &P::OnLanguage8},
    }};
    // Built on the first call and shared by later ones.
    static const Table table = [] {
        const std::string title = "bg/Languagepan/SetSetPanelTitle (1)";
        std::vector<Table::Row> rows = {
            Table::widget(title, &D::SetSetPanelTitle1_Text),
            Table::widget(title, &D::SetSetPanelTitle1_Gradient),
            Table::widget(title, &D::SetSetPanelTitle1_Shadow),
            Table::widget(title, &D::SetSetPanelTitle1_ContentSizeFitter),
        };
        // Template numbering starts at 2: i = 0 gives "Language (2)" and i = 6 gives "Language
        // (8)". The space and the parentheses are part of the node name.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string entry = "bg/Languagepan/GameObject/Language (" + std::to_string(i + 2) + ")";
            const Entry& e = entries[i];
            // These five rows name the same members in every round, unlike the three after them,
            // which go through the entry. Image_Image is even named twice per round, the inner
            // image first and its parent second, so with the rows applied in order the parent in
            // "Language (8)" is what remains.
            rows.push_back(Table::widget(entry + "/SetUILanguage", &D::SetUILanguage_Text));
            rows.push_back(Table::widget(entry + "/SetUILanguage", &D::SetUILanguage_Shadow));
            rows.push_back(Table::widget(entry + "/SetUILanguage", &D::SetUILanguage_ContentSizeFitter));
            rows.push_back(Table::widget(entry + "/Image/Image", &D::Image_Image));
            rows.push_back(Table::widget(entry + "/Image", &D::Image_Image));
            rows.push_back(Table::widget(entry, e.image));
            // The handler is virtual, so a subclass override receives the click.
            rows.push_back(Table::button(entry, e.button, NewBtnType::NONE, e.handler));
            rows.push_back(Table::widget(entry, e.choice));
        }
        // The containers around the entries come last, each bound at its own path.
        rows.push_back(Table::widget("bg/Languagepan/GameObject", &D::GameObject_GridLayoutGroup));
        rows.push_back(Table::widget("bg/Languagepan", &D::Languagepan_Image));
        rows.push_back(Table::widget("bg/Languagepan", &D::Languagepan_LanguagepanScript));
        rows.push_back(Table::widget("bg", &D::bg_Image));
        rows.push_back(Table::widget("CloseButton", &D::CloseButton_Image));
        rows.push_back(Table::button("CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &P::OnCloseButton));
        return Table(std::move(rows));
    }();
    return table;
}
