/*
 * Draws one language entry and passes its tap to the window. awake collects the widgets and the
 * plain background, so it has to run before SetType. SetType draws the entry plain and then lets
 * SetUse highlight it if its index is that of the stored language.
 */
#include "presentation/windows/LanguageSelectUI.h"

#include <string>

#include "core/DataManager.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/windows/LanguageUI.h"

namespace {
// An index below 0 or past the end gives null, and the callers then leave the flag's picture as it
// is.
const engine::Sprite* spriteAt(const std::vector<engine::Sprite>& sprites, int i) {
    return i >= 0 && i < static_cast<int>(sprites.size()) ? &sprites[static_cast<std::size_t>(i)] : nullptr;
}
}  // namespace

void LanguageSelectUI::awake() {
    bg_ = node().getComponent<engine::ui::Image>();
    // Kept because SetUse overwrites the background and SetType needs the original to undo that.
    if (bg_) plainBg_ = bg_->sprite();
    if (engine::Node* flag = node().findChild("Flag")) ImgSelect = flag->getComponent<engine::ui::Image>();
    if (engine::Node* name = node().findChild("Name")) name_ = name->getComponent<engine::ui::Text>();
    if (auto* button = node().getComponent<engine::ui::Button>()) button->onClick.add([this] { ClickSelectLanguage(); });
}

void LanguageSelectUI::start() { node().setLocalScale({1, 1, 1}); }

void LanguageSelectUI::SetType(int i) {
    iLanguageIndex = i;
    // SetType also runs on entries already on show, so the old highlight has to be removed before
    // the stored language is compared.
    if (bg_) bg_->setSprite(plainBg_);
    if (engine::ui::Image* flag = ImgSelect.get())
        if (const engine::Sprite* sprite = spriteAt(LImgSelect, i)) flag->setSprite(*sprite);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont(std::string(kNameKey) + std::to_string(i), name_.get(), "", false);

    const std::string stored = DataManager::Instance().GetUserDataS("DB_Language");
    if (LanguageUI::EntryOfStored(stored) == i) SetUse();

    // A language low in the list: scroll the list so that its entry shows.
    if (i == LanguageUI::kEntryCount - 1 && LanguageUI::bDown)
        if (engine::Node* list = node().parent()) {
            engine::Log::info("this.transform.parent.name:", list->name());
            list->setLocalPosition({16, 95, 0});
        }
}

void LanguageSelectUI::SetUse() {
    if (bg_) bg_->setSprite(UseBg);
    if (engine::ui::Image* flag = ImgSelect.get())
        if (const engine::Sprite* sprite = spriteAt(LImgSelectUse, iLanguageIndex)) flag->setSprite(*sprite);
    // Indexes 7, 8 and 9 set this and 6 does not. SetType of the last entry reads it to decide on
    // scrolling.
    LanguageUI::bDown = iLanguageIndex > 6;
}

void LanguageSelectUI::ClickSelectLanguage() {
    if (LanguageUI* window = LanguageUI::action.get()) window->SelectLanguage(iLanguageIndex);
}
