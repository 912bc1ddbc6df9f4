/*
 * Builds the list of languages, applies the one tapped and closes on the button or on a tap
 * outside. An entry's index is the link between the parts: it selects the row in kEntries, and the
 * entry hands it back through the static action pointer to SelectLanguage. That loads the language
 * first and refreshes the texts and the highlight afterwards. Both ways of closing meet in
 * closeOnce.
 */
#include "presentation/windows/LanguageUI.h"

#include <array>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/localisation/LanguageChange.h"
#include "presentation/windows/LanguageSelectUI.h"

namespace {

// Entry index -> the language it chooses, and the stored name that marks it.
struct Entry {
    LanguageType type;
    std::string_view stored;
};
// The row number is also the index of the flag sprites and the suffix of the name key, so
// reordering rows means reordering those too. The stored names are not always the enumerator
// names: Simplified_French is stored as "French".
constexpr std::array<Entry, 11> kEntries = {{
    {LanguageType::Simplified_Chinese, "Simplified_Chinese"},
    {LanguageType::English, "English"},
    {LanguageType::Simplified_French, "French"},
    {LanguageType::Simplified_Korean, "Korean"},
    {LanguageType::Simplified_German, "German"},
    {LanguageType::Simplified_Japanese, "Japanese"},
    {LanguageType::Simplified_Spanish, "Spanish"},
    {LanguageType::Simplified_Portuguese, "Portuguese"},
    {LanguageType::Simplified_Russian, "Russian"},
    {LanguageType::Simplified_Thai, "Thai"},
    {LanguageType::Traditional_Chinese, "Traditional_Chinese"},
}};

}  // namespace

LanguageType LanguageUI::LanguageOfEntry(int index) {
    // Index -1 or 11 falls back to Simplified Chinese, while 10 is still a valid row.
    if (index < 0 || index >= static_cast<int>(kEntries.size())) return LanguageType::Simplified_Chinese;
    return kEntries[static_cast<std::size_t>(index)].type;
}

int LanguageUI::EntryOfStored(std::string_view stored) {
    // Entry 10 is never made, so a stored Traditional Chinese marks entry 0 as any unlisted value does.
    for (int i = 1; i < kEntryCount; ++i)
        if (kEntries[static_cast<std::size_t>(i)].stored == stored) return i;
    // Row 0 is not compared, since "Simplified_Chinese" arrives here anyway. "Thai" returns 9 from
    // the loop.
    return 0;
}

void LanguageUI::start() {
    // The entries find the window through this pointer when tapped; while it is empty their taps
    // do nothing.
    action = this;
    // Each widget is looked up by path just when it has not been assigned already.
    if (!CloseBtn) CloseBtn = node().find(kCloseBtnPath);
    if (!bg2Father) bg2Father = node().find(kListPath);
    if (!SetUILanguage)
        if (engine::Node* title = node().find(kTitlePath)) SetUILanguage = title->getComponent<engine::ui::Text>();
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont(kTitleKey, SetUILanguage.get(), "", false);
    if (engine::Node* close = CloseBtn.get())
        if (auto* button = close->getComponent<engine::ui::Button>()) button->onClick.add([this] { CloseLoseUI(); });

    engine::Node* list = bg2Father.get();
    if (list) {
        engine::TemplateLibrary& templates = engine::TemplateLibrary::of(engine());
        for (int i = 0; i < kEntryCount; ++i) {
            engine::Node* entry = templates.instantiate(LanguageObj, list);
            auto* select = entry ? entry->getComponent<LanguageSelectUI>() : nullptr;
            if (!select) {
                engine::Log::error("LanguageUI: the entry template \"", LanguageObj, "\" has no LanguageSelectUI");
                // The remaining entries would use the same template, so the loop gives up after
                // one error.
                break;
            }
            // Entries are set up in ascending order, so the stored one has settled bDown through
            // SetUse by the time entry 9 reads it.
            select->SetType(i);
        }
    }
    if (LanguageChange::SetPanelUIResBtn) LanguageChange::SetPanelUIResBtn();
}

void LanguageUI::update(float /*deltaTime*/) {
    engine::InputSystem& input = engine::InputSystem::of(engine());
    if (!input.pointerPressedThisFrame()) return;
    // A tap on the window's own body (its collider "LanguageUIbg") keeps it; anywhere else closes it.
    engine::Node* hit = Util::TouchChecker(input.pointerPosition());
    // A tap that hits nothing counts as outside. The name has to contain "LanguageUI" somewhere,
    // not equal it, so renaming the collider can make taps on the body close the window.
    if (!hit || hit->name().find("LanguageUI") == std::string::npos) startRoutine(CloseAfterPress(false));
}

void LanguageUI::CloseLoseUI() { CloseLoseUI(false); }

void LanguageUI::CloseLoseUI(bool bDouble) {
    // bDouble is copied into the callback, which runs after the click's wait.
    BaseUIAnimation::ClickThen(*this, CloseBtn.get(), [this, bDouble] { closeOnce(bDouble); });
}

engine::Routine LanguageUI::CloseAfterPress(bool bDouble) {
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    closeOnce(bDouble);
}

void LanguageUI::closeOnce(bool bDouble) {
    // A second tap or the close button while the first close runs would close
    // the next window's flag too.
    if (closing_) return;
    closing_ = true;
    CloseUI(bDouble, false, false);
}

void LanguageUI::SelectLanguage(int index) {
    // With bEnios set the index is ignored and any entry gives English. The choice is recorded
    // even without the service, but then nothing is loaded or redrawn.
    BaseUIAnimation::LanguageTp = edition.bEnios ? LanguageType::English : LanguageOfEntry(index);
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    if (!service) return;
    service->LoadLanguage(InitGame::getLanguage(BaseUIAnimation::LanguageTp));
    DataManager::Instance().LoadLanguageStyle();
    // Has to follow the loads: SetType reads "DB_Language" again to find the entry to highlight,
    // so the new choice must be stored by then.
    ResLanguage();
    if (LanguageChange::MapUIResLanguage) LanguageChange::MapUIResLanguage();
    if (LanguageChange::BtnManagerReslanguage) LanguageChange::BtnManagerReslanguage();
}

void LanguageUI::ResLanguage() {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont(kTitleKey, SetUILanguage.get(), "", false);
    engine::Node* list = bg2Father.get();
    if (!list) return;
    bDown = false;
    // Entries are reused with the index they already hold. The one that matches the stored
    // language sets bDown anew.
    for (LanguageSelectUI* entry : list->getComponentsInChildren<LanguageSelectUI>(true))
        entry->SetType(entry->iLanguageIndex);
}
