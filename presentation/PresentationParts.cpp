#include "presentation/PresentationParts.h"

#include <string>
#include <string_view>

#include "core/ChinaPay.h"
#include "core/LanguageDetection.h"
#include "core/LoadingSceneUI.h"
#include "core/LoginScene.h"
#include "core/OpenWindows.h"
#include "core/PayManager.h"
#include "core/ScenePanels.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/localisation/LanguageText.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/UIManager.h"
#include "presentation/windows/LanguageUI.h"

void RegisterPresentationParts() {
    // The windows whose being open holds back touch handling elsewhere.
    OpenWindows::Join([] { return bool(LanguageUI::action); });
    // What a scene change does to the panels and windows.
    ScenePanels::SetMaskTransformNull = [] { UI::Instance().SetMaskTransformNull(); };
    ScenePanels::ClearUI = [] { UI::Instance().ClearUI(); };
    ScenePanels::CloseUIAll = [] { UIManager::Instance().CloseUIAll(); };
    // The text service's language, which the start-up's detection sets.
    LanguageDetection::Language = &BaseUIAnimation::Language;
    LanguageDetection::LanguageTp = &BaseUIAnimation::LanguageTp;
    LanguageDetection::ServiceLoadLanguage = [](LanguageType type) {
        BaseUIAnimation* service = BaseUIAnimation::action.get();
        if (!service) return false;
        service->LoadLanguage(LanguageDetection::getLanguage(type));
        return true;
    };
    // The title's texts and its start button.
    LoginScene::SetLanguageFont = [](std::string_view key, engine::ui::Text* text) {
        if (BaseUIAnimation::action) BaseUIAnimation::action->SetLanguageFont(key, text, "", false, true);
    };
    LoginScene::bClickButton = [] { return BaseUIAnimation::bClickButton; };
    LoginScene::ClickButton = [](engine::Node* obj) {
        if (BaseUIAnimation::action) BaseUIAnimation::action->ClickButton(obj);
    };
    LoginScene::btnAnimationTime = [] { return BaseUIAnimation::btnAnimationTime; };
    LoginScene::AddLanguageText = [](engine::Node* node, std::string_view key) {
        auto* text = node->addComponent<LanguageText>();
        text->key = std::string(key);
        text->login = true;
    };
    // The loading overlay shows through the text service.
    LoadingSceneUI::ServiceShowLoadingSceneUI = [](engine::Node* overlay) {
        if (!BaseUIAnimation::action) return false;
        BaseUIAnimation::action->ShowLoadingSceneUI(overlay);
        return true;
    };
    // The panels the wallet opens after a purchase or a sign-in check.
    PayManager::OpenQiandao7Panel = [] { UI::Instance().OpenPanel(UIPanelType::Qiandao7Panel); };
    PayManager::OpenPlayPanel = [] { UI::Instance().OpenPanel(UIPanelType::Play); };
    PayManager::GetPanelCount = [] { return UI::Instance().GetPanelCount(); };
    // A grant's rewards fly in through the shared animation service.
    ChinaPay::ShowProp = [](const std::vector<std::pair<int, int>>& rewards, engine::Node* anchor) {
        if (BaseUIAnimation::action) BaseUIAnimation::action->ShowProp(rewards, anchor);
    };
}
