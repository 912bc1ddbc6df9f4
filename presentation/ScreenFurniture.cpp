// The settings panel with its side bar, the pause panel and the edge slides
// of the bars, on the shared animation service.
#include "presentation/ScreenFurniture.h"

#include "core/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"
#include "presentation/windows/UIManager.h"

namespace {

// Drives the panel clips through the animator's stateInt. A null node is ignored, and one without
// an animator just logs a warning.
void setStateInt(engine::Node* obj, int value) {
    if (!obj) return;
    if (auto* animator = obj->getComponent<engine::Animator>()) animator->setInteger("stateInt", value);
    else engine::Log::warning("BaseUIAnimation: \"", obj->name(), "\" has no animator for stateInt ", value);
}

// Answers 0 when there is no node or animator, so a caller testing for a certain state falls
// through to its default.
int stateIntOf(engine::Node* obj) {
    auto* animator = obj ? obj->getComponent<engine::Animator>() : nullptr;
    return animator ? animator->getInteger("stateInt") : 0;
}

void setChildActive(engine::Node* obj, std::string_view child, bool active) {
    if (!obj) return;
    if (engine::Node* c = obj->findChild(child)) c->setActive(active);
}

// An older window, the pause menu or the map drawer is now up.
void markUiOpen(bool open) {
    // The flag is set before the hook runs, so the hook can already read the new state.
    DataManager::Instance().bUiIsOpen = open;
    if (UIManager::ResInvitationObj) UIManager::ResInvitationObj();
}

// The settings drawer's canvas renders for a camera (or as an overlay).
void setCanvasCamera(engine::Node* node, bool cameraSpace, engine::Node* camera) {
    if (!node) return;
    if (auto* canvas = node->getComponent<engine::ui::Canvas>()) {
        // A null camera leaves the canvas's present one in place, so callers can switch the mode
        // alone.
        canvas->screenSpaceCamera = cameraSpace;
        if (camera) canvas->worldCamera = camera;
    }
}

engine::Node* settingPanel() { return ScreenFurniture::SettingPanelUINode ? ScreenFurniture::SettingPanelUINode() : nullptr; }

void slideY(engine::Node* obj, float y, float duration, engine::Ease ease, float delay = 0) {
    if (!obj) return;
    engine::TweenSystem::of(obj->engine()).localMoveY(obj, y, duration).setEase(ease).setDelay(delay);
}

// The left bar's counterpart of setStateInt: it drives invState instead and passes over a missing
// animator without a warning.
void setInvState(engine::Node* obj, int value) {
    if (!obj) return;
    if (auto* animator = obj->getComponent<engine::Animator>()) animator->setInteger("invState", value);
}

}  // namespace

// ------------------------------------------------------------------ settings panel and side bar

void ScreenFurniture::OpenSettingPanelUI(engine::Node* obj, engine::Node* bgmaskNode) {
    setStateInt(obj, 1);
    if (bgmaskNode) bgmaskNode->setActive(true);
    markUiOpen(true);
    service_.HieMohu();
    // Switches the canvas to camera space but keeps the camera it already has; CloseSettingPanelUI
    // is where the map's camera is handed over.
    if (engine::Node* settings = settingPanel()) setCanvasCamera(settings, true, nullptr);
}

void ScreenFurniture::OpenSettingPanelUIMask(engine::Node* bgmaskNode) {
    if (bgmaskNode) bgmaskNode->setActive(true);
}

void ScreenFurniture::MapShowSettingBtnUI(engine::Node* obj) {
    // From a folded bar (5) the panel opens by its own clip.
    setStateInt(obj, stateIntOf(obj) == 5 ? 9 : 1);
    if (engine::Node* settings = settingPanel()) setChildActive(settings, "mask", true);
    markUiOpen(true);
    service_.HieMohu();
}

void ScreenFurniture::CloseSettingPanelUI(engine::Node* obj) {
    service_.HieMohu();
    if (engine::Node* settings = settingPanel())
        setCanvasCamera(settings, true, MapUISceneCamera ? MapUISceneCamera() : nullptr);
    setStateInt(obj, 2);
    service_.startRoutine(IESetState());
}

engine::Routine ScreenFurniture::IESetState() {
    co_await engine::wait(0.2);
    markUiOpen(false);
}

// Folds the side bar away and saves that as 1; ShowSettingBtnUI unfolds it and saves 0.
// bRightPanel must change along with the state, because the two Move methods choose their clips by
// it.
void ScreenFurniture::HideSettingBtnUI(engine::Node* obj) {
    service_.bRightPanel = false;
    setStateInt(obj, 5);
    DataManager::Instance().SaveUserDate("DB_HideSettingBtnUI", 1);
}

void ScreenFurniture::ShowSettingBtnUI(engine::Node* obj) {
    service_.bRightPanel = true;
    setStateInt(obj, 6);
    DataManager::Instance().SaveUserDate("DB_HideSettingBtnUI", 0);
}

// An unfolded bar leaves with state 3 and returns with 4, a folded one uses 7 and 8. The fold must
// therefore not change between the two calls, or the return would not match the leaving.
void ScreenFurniture::MoveHideSettingBtnUI(engine::Node* obj) { setStateInt(obj, service_.bRightPanel ? 3 : 7); }

void ScreenFurniture::MoveShowSettingBtnUI(engine::Node* obj) { setStateInt(obj, service_.bRightPanel ? 4 : 8); }

// ------------------------------------------------------------------ pause panel

void ScreenFurniture::ShowPauseUI(engine::Node* obj) {
    markUiOpen(true);
    setChildActive(obj, "mask", true);
    setStateInt(obj, 1);
    service_.HieMohu();
    // The canvas sits on the panel's parent, which is switched to overlay here.
    if (obj && obj->parent()) setCanvasCamera(obj->parent(), false, nullptr);
}

void ScreenFurniture::HidePauseUI(engine::Node* obj) {
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ButtonClick", false, 300);
    setChildActive(obj, "mask", false);
    setStateInt(obj, 2);
    // Both routines run side by side. The open flag drops after 0.01 seconds, QuitGame asks about
    // quitting at 0.1, and the window hears that the pause is over at 0.31, so the quit question
    // is settled before that.
    service_.startRoutine(SetPauseState(obj));
    service_.startRoutine(QuitGame(obj));
    service_.HieMohu();
}

// The node is held weakly because the window may be gone after the waits. The open flag is lowered
// either way.
engine::Routine ScreenFurniture::SetPauseState(engine::Weak<engine::Node> obj) {
    co_await engine::wait(0.01);
    markUiOpen(false);
    co_await engine::wait(0.3);
    if (engine::Node* window = obj.get())
        if (PauseUIbPauseOff) PauseUIbPauseOff(window);
}

engine::Routine ScreenFurniture::QuitGame(engine::Weak<engine::Node> obj) {
    engine::Log::info("ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ3333333333");
    // Before the board has set up, a quit would leave a half-built level.
    if (!IsWait || !IsWait()) co_return;
    co_await engine::wait(0.1);
    engine::Node* window = obj.get();
    // The quit panel opens only if the window still exists and reports that quitting was chosen; a
    // plain resume ends here without effect.
    if (window && PauseUIbQuit && PauseUIbQuit(window)) UI::Instance().OpenPanel(UIPanelType::QuitUI);
}

// ------------------------------------------------------------------ edge slides

void ScreenFurniture::ShowDownUI1(engine::Node* obj) {
    if (!obj) return;
    // The bottom bar stands higher when the advert banner is below it.
    const bool banner = DataManager::bGooglePay && DataManager::Instance().GetUserDataI("GooglePayfreeAD") != 1;
    // With the banner the bar rests 100 higher, at -464 instead of -564. The banner counts as
    // present in the Google Pay edition unless the user's GooglePayfreeAD value is 1.
    slideY(obj, banner ? -464.0f : -564.0f, 0.3f, engine::Ease::OutSine, 0.5f);
}

// The slides work in pairs that must agree on their positions: the bottom bars rest at -564 and
// hide at -718, the top bar rests at 576 and hides at 700. Changing a resting height here means
// changing ShowDownUI1 as well.
void ScreenFurniture::ShowDownUI2(engine::Node* obj) { slideY(obj, -564, 0.2f, engine::Ease::OutSine); }
void ScreenFurniture::ShowTopUI(engine::Node* obj) { slideY(obj, 576, 0.2f, engine::Ease::OutSine); }
void ScreenFurniture::HideDownUI1(engine::Node* obj) { slideY(obj, -718, 0.3f, engine::Ease::InSine); }
void ScreenFurniture::HideDownUI2(engine::Node* obj) { slideY(obj, -718, 0.2f, engine::Ease::InSine); }
void ScreenFurniture::HideTopUI(engine::Node* obj) { slideY(obj, 700, 0.2f, engine::Ease::OutSine); }
// The left bar is not moved by a tween; its animator does it, with invState 2 to show and 1 to
// hide.
void ScreenFurniture::ShowLeftUI(engine::Node* obj) { setInvState(obj, 2); }
void ScreenFurniture::HideLeftUI(engine::Node* obj) { setInvState(obj, 1); }
