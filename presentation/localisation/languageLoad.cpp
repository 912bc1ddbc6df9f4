/*
 * Switches the whole game to another language when one language button is clicked. LanguageOf
 * turns the button's number into a language, and ClickChange stores it, loads its font and the
 * style data, then has the texts on show redrawn. The screens to refresh are reached through
 * LanguageChange's callbacks, each tested before its call because it may be unset.
 */
#include "presentation/localisation/languageLoad.h"

#include <array>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/localisation/LanguageChange.h"
#include "presentation/localisation/LanguagepanScript.h"
#include "presentation/panels/yuyanPanel.h"

namespace {
// The order is the button numbering, so moving an entry changes what a button selects.
constexpr std::array<LanguageType, 7> kChoices = {
    LanguageType::Simplified_Korean, LanguageType::Simplified_Chinese, LanguageType::Traditional_Chinese,
    LanguageType::English,           LanguageType::Simplified_German,  LanguageType::Simplified_Japanese,
    LanguageType::Simplified_French,
};
}  // namespace

// Button 4 reads index 3, English; 0 and 8 are rejected before the subtraction can leave the
// array.
std::optional<LanguageType> languageLoad::LanguageOf(int langType) {
    if (langType < 1 || langType > static_cast<int>(kChoices.size())) return std::nullopt;
    return kChoices[static_cast<std::size_t>(langType - 1)];
}

void languageLoad::awake() {
    if (auto* button = node().getComponent<engine::ui::Button>()) button->onClick.add([this] { ClickChange(); });
}

void languageLoad::ClickChange() {
    const std::optional<LanguageType> choice = LanguageOf(LangType);
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    if (!choice || !service) {
        engine::Log::error("languageLoad: \"", node().path(), "\" cannot apply language button ", LangType,
                           service ? "" : " without the text service");
        return;
    }
    // Stored first, since the loads and refreshes below are not handed the language itself.
    BaseUIAnimation::LanguageTp = *choice;
    service->LoadLanguage(InitGame::getLanguage(*choice));
    DataManager::Instance().LoadLanguageStyle();
    if (LanguageChange::SettingPanelUIClosed) LanguageChange::SettingPanelUIClosed();

    // Everything on show takes the new language: the panel, the map, the settings, the marks, the level buttons.
    if (yuyanPanel* panel = yuyanPanel::panel.get()) {
        panel->ResLanguage();
        if (LanguageChange::MapUIResLanguage) LanguageChange::MapUIResLanguage();
        if (LanguageChange::Set1PanelResLanguage) LanguageChange::Set1PanelResLanguage();
        if (LanguagepanScript* marks = LanguagepanScript::action.get()) marks->ResLanguage();
        if (LanguageChange::BtnManagerReslanguage) LanguageChange::BtnManagerReslanguage();
    }
}
