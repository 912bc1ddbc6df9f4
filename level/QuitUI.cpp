/*
 * Finds the window's widgets, sets their texts and turns taps into one of two outcomes, a close or
 * a leave. The closing paths meet in closeOnce, directly or after the button's press animation,
 * while leaving goes through ClickQuitBtn alone. The handlers share closing_ and leaving_, and
 * whichever is set first shuts out the other outcome. Closing clears LevelManager's bRstart;
 * leaving only reads it.
 */
#include "level/QuitUI.h"

#include <string>

#include "core/DataManager.h"
#include "core/EnumSceneType.h"
#include "core/LevelManager.h"
#include "core/SceneManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "level/WindowWidgets.h"
#include "presentation/BaseUIAnimation.h"

namespace {

bool inGameScene() { return DataManager::Instance().ChangeSceneType == EnumSceneType::GameScene; }

}  // namespace

void QuitUI::OnStart() {
    action = this;
    auto at = [this](std::string_view path) { return node().find(std::string(path)); };
    // A missing node or component gives null, so its field stays empty and the setup goes on.
    auto text = [&at](std::string_view path) -> engine::ui::Text* {
        engine::Node* n = at(path);
        return n ? n->getComponent<engine::ui::Text>() : nullptr;
    };
    ContinueBtn = at(kContinuePath);
    QuitBtn = at(kQuitPath);
    CloseBtn = at(kClosePath);
    QuitUIContinuebtn = text(kContinueTextPath);
    QuitUITitle = text(kTitlePath);
    QuitUIQuitbtn = text(kQuitTextPath);
    QuitUIRemark = text(kRemarkPath);
    // The plain texts go in first. For a restart, or outside the game scene, the later calls write
    // over the same Text objects, so the order matters.
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        service->SetLanguageFont("QuitUIContinuebtn", QuitUIContinuebtn.get(), "", false);
        service->SetLanguageFont("QuitUITitle", QuitUITitle.get(), "", false);
        service->SetLanguageFont("QuitUIQuitbtn", QuitUIQuitbtn.get(), "", false);
        service->SetLanguageFont("QuitUIRemark", QuitUIRemark.get(), "", false);
        // The restart's title and button, and the remark when leaving would quit the game.
        if (LevelManager::Instance().bRstart) {
            service->SetLanguageFont("QuitUIReplay", QuitUITitle.get(), "", false);
            service->SetLanguageFont("QuitUIReplay", QuitUIQuitbtn.get(), "", false);
        }
        if (!inGameScene()) service->SetLanguageFont("QuitUIExitGame", QuitUIRemark.get(), "", false);
    }

    WindowWidgets::OnClick(ContinueBtn.get(), *this, &QuitUI::_ClickContinueBtn);
    WindowWidgets::OnClick(QuitBtn.get(), *this, &QuitUI::ClickQuitBtn);
    WindowWidgets::OnClick(CloseBtn.get(), *this, &QuitUI::_CloseQuitUI);
}

void QuitUI::update(float /*dt*/) {
    engine::InputSystem& input = engine::InputSystem::of(engine());
    if (!input.pointerPressedThisFrame() || closing_ || leaving_) return;
    engine::Node* hit = engine::ui::UiSystem::of(engine()).raycast(input.pointerPosition());
    // Only the hit node's own name is looked at, not its parents', and a press that hits nothing
    // closes too.
    if (!hit || hit->name().find("QuitUI") == std::string::npos) CloseQuitUI();
}

void QuitUI::closeOnce() {
    // Once leaving, a close comes too late: the restart it would undo stands.
    if (leaving_) return;
    // Cleared before the closing_ check, so a repeated close still drops the restart.
    LevelManager::Instance().bRstart = false;
    if (closing_) return;
    closing_ = true;
    CloseUI(false, false, false);
}

// Runs once the press animation is over. Two quick taps start two waits: the first to end clears
// bcontinue and closes, the second finds bcontinue false and only clears bRstart again.
void QuitUI::ClickContinueBtn() {
    if (leaving_) return;
    if (!bcontinue) {
        LevelManager::Instance().bRstart = false;
        return;
    }
    bcontinue = false;
    closeOnce();
}

void QuitUI::_ClickContinueBtn() {
    if (leaving_) return;
    LevelManager::Instance().bRstart = false;
    if (closing_) return;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ClickButton(ContinueBtn.get());
    // closing_ stays false during the wait, so Quit can still win; ClickContinueBtn therefore
    // checks leaving_ again.
    startRoutine(CloseAfterPress());
}

engine::Routine QuitUI::CloseAfterPress() {
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    ClickContinueBtn();
}

void QuitUI::CloseQuitUI() { closeOnce(); }

void QuitUI::_CloseQuitUI() {
    if (leaving_) return;
    LevelManager::Instance().bRstart = false;
    if (closing_) return;
    // closing_ is set in closeOnce, not here, so the callback must tolerate running after another
    // close or a leave.
    BaseUIAnimation::ClickThen(*this, CloseBtn.get(), [this] { closeOnce(); });
}

void QuitUI::ClickQuitBtn() {
    if (closing_ || leaving_) return;
    // Set before the quit or the scene change is requested, so further taps and a delayed close
    // still waiting do nothing.
    leaving_ = true;
    DataManager& data = DataManager::Instance();
    const auto scene = SceneManager::Instance().GetSceneName(data.ChangeSceneType);
    engine::Log::info("DataManager.Instance.ChangeSceneType=", scene ? *scene : std::string("None"));
    if (!inGameScene()) {
        engine().requestQuit();
        return;
    }
    LevelManager& level = LevelManager::Instance();
    // A restart leaves bRstart set: the map reopens this level's start panel, once.
    if (!level.bRstart) level.bExit = true;
    SceneManager::Instance().ChangeScene(EnumSceneType::MapScene, GameSceneType::normal);
}
