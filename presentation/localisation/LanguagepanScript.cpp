/*
 * Finds the panel's marks and title once at start, then shows the mark that matches the current
 * language column. ResLanguage can be called again after a language change, since it hides the
 * marks before showing one.
 */
#include "presentation/localisation/LanguagepanScript.h"

#include <array>
#include <string>

#include "engine/ui/Text.h"
#include "presentation/BaseUIAnimation.h"

namespace {
// The position here is the index into LangArr, so both must keep the same order.
constexpr std::array<std::string_view, LanguagepanScript::kMarkCount> kColumns = {
    "Korean", "Simplified_Chinese", "Traditional_Chinese", "English", "German", "Japanese", "French"};
}  // namespace

int LanguagepanScript::MarkOf(std::string_view column) {
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        if (kColumns[i] == column) return static_cast<int>(i);
    return -1;
}

// Marks already set are kept; the others come from buttons numbered from 2, so index 0 is
// "Language (2)" and index 6 is "Language (8)".
void LanguagepanScript::start() {
    action = this;
    // The panel's template keeps each mark in its language button, in button order.
    for (int i = 0; i < kMarkCount; ++i)
        if (!LangArr[static_cast<std::size_t>(i)])
            LangArr[static_cast<std::size_t>(i)] =
                node().find("GameObject/Language (" + std::to_string(i + 2) + ")/Image/Image");
    if (!LangText)
        if (engine::Node* title = node().find("SetSetPanelTitle (1)")) LangText = title->getComponent<engine::ui::Text>();
    ResLanguage();
}

void LanguagepanScript::ResLanguage() {
    for (auto& mark : LangArr)
        if (engine::Node* m = mark.get()) m->setActive(false);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont("SettingsBtn5", LangText.get(), "", false);
    // A column with no mark, such as "Spanish", gives -1 and leaves all the marks hidden.
    const int current = MarkOf(BaseUIAnimation::Language);
    if (current >= 0)
        if (engine::Node* m = LangArr[static_cast<std::size_t>(current)].get()) m->setActive(true);
}
