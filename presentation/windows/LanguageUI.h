#pragma once
// The older language window: ten languages as entries (LanguageSelectUI),
// the stored one highlighted. A choice is applied at once, as the language
// panel does: font, language column, stored choice, and the texts on show.
// A tap anywhere but on the window closes it.
//
// It replaces the window base's first-frame and per-frame steps, so the base's
// opening animation and OnStart do not run for it.
#include <string>
#include <string_view>

#include "core/Edition.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "core/LanguageType.h"
#include "presentation/windows/BaseUI.h"

namespace engine::ui {
class Text;
}

class LanguageUI : public BaseUI {
public:
    static inline engine::Weak<LanguageUI> action;
    // The stored language is one of the last three entries (the list scrolls to them).
    static inline bool bDown = false;
    static constexpr int kEntryCount = 10;
    // Where the window's template keeps its widgets, and the entry template.
    static constexpr std::string_view kCloseBtnPath = "Panel/CloseBtn";
    static constexpr std::string_view kListPath = "Panel/bg2";
    static constexpr std::string_view kTitlePath = "Panel/Title";
    static constexpr std::string_view kEntryTemplate = "Prefabs/UI/Language/LanguageSelect";
    // The title's text key.
    static constexpr std::string_view kTitleKey = "SetUILanguage";

    engine::Weak<engine::Node> CloseBtn;
    engine::Weak<engine::Node> bg2Father;
    std::string LanguageObj{kEntryTemplate};
    engine::Weak<engine::ui::Text> SetUILanguage;
    // The build whose choice rule applies (the English iOS edition keeps English).
    EditionFlags edition = kEdition;

    EnumUIType GetUIType() const override { return EnumUIType::LanguageUI; }
    void start() override;
    void update(float deltaTime) override;

    // The close button.
    void CloseLoseUI();
    void CloseLoseUI(bool bDouble);
    // Applies a choice of entry `index` (0 to 9).
    void SelectLanguage(int index);
    // Fills the title and marks the stored language again.
    void ResLanguage();

    // The language an entry stands for (index 10 would be Traditional Chinese).
    static LanguageType LanguageOfEntry(int index);
    // The entry of a stored "DB_Language" value (0 for any value not listed).
    static int EntryOfStored(std::string_view stored);

private:
    // A tap outside the window: the same wait, without the click gate.
    engine::Routine CloseAfterPress(bool bDouble);
    void closeOnce(bool bDouble);
    bool closing_ = false;
};
