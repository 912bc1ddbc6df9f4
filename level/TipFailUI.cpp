/*
 * Runs the fail banner from start to hand-over. OnStart registers the window, styles its title and
 * starts the timer routine, which ends in CloseTipFailUI; that picks the follow-up by the kind of
 * level and closes the window.
 */
#include "level/TipFailUI.h"

#include <string>

#include "core/LevelManager.h"
#include "engine/ui/Text.h"
#include "level/PassLevel.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/UIManager.h"

void TipFailUI::OnStart() {
    action = this;
    engine::Node* title = node().find(std::string(kTitlePath));
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont("TipFailUITitle", title ? title->getComponent<engine::ui::Text>() : nullptr, "",
                                 false);
    startRoutine(CloseLater());
    if (PassLevel* flow = PassLevel::action.get()) flow->SwitchoverElfAni("stand(sad)", false);
}

engine::Routine TipFailUI::CloseLater() {
    co_await engine::wait(kShowSeconds);
    CloseTipFailUI();
}

void TipFailUI::CloseTipFailUI() {
    // The flag goes up before anything is opened, so a second call, such as the timer after an
    // outside close, cannot open a second follow-up.
    if (closing_) return;
    closing_ = true;
    // The challenge branch fills OtherOpenUI before CloseUI is called, because the second argument
    // there is computed from that slot.
    if (LevelManager::IsChallengeLevel(LevelManager::Instance().iNowSelectLevelIndex))
        UIManager::Instance().OtherOpenUI = EnumUIType::DareLoseUI;
    else
        UI::Instance().OpenPanel(UIPanelType::Lose);
    // The window framework opens what the slot holds next; an empty slot opens nothing.
    CloseUI(false, UIManager::Instance().OtherOpenUI != EnumUIType::None);
}
