#include "level/ReadyGoUIPanel.h"

#include "engine/Engine.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "presentation/sound/SoundController.h"
#include "presentation/panels/UI.h"

void ReadyGoUIPanel::Open() {
    UI::Instance().OpenPanel(UIPanelType::ReadyGoUI);
    engine::Engine::get().createNode("ReadyGoUI")->addComponent<ReadyGoUIPanel>();
}

void ReadyGoUIPanel::start() {
    panel = this;
    startRoutine(StartCloseUI());
}

engine::Routine ReadyGoUIPanel::StartCloseUI() {
    const bool ios = engine().platform().kind == engine::PlatformKind::IPhone;
    co_await engine::wait(ios ? kShowSecondsIos : kShowSeconds);
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ui_game_start", false, 300);
    // The player may have closed it already; then nothing else is closed in its place.
    if (UI::Instance().GetTopPanelType() == UIPanelType::ReadyGoUI) UI::Instance().ClosePanel(true);
    OnExit();
    engine().destroy(&node());
}

void ReadyGoUIPanel::OnExit() {
    if (PassLevel* flow = PassLevel::action.get()) flow->bGameStart = true;
    if (GameUI* ui = GameUI::action.get()) ui->InitUserSkillAni();
    if (GameGuide* guide = GameGuide::Instance.get()) guide->initGuide();
}
