#include "presentation/BaseUIAnimation.h"

#include "board/BubbleSpawner.h"
#include "core/DataManager.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "level/PauseUI.h"
#include "map/MapUI.h"
#include "map/SettingPanelUI.h"
#include "presentation/sound/SoundController.h"
#include "presentation/panels/UI.h"

namespace {

void setStateInt(engine::Node* obj, int value) {
    if (!obj) return;
    if (auto* animator = obj->getComponent<engine::Animator>()) animator->setInteger("stateInt", value);
    else engine::Log::warning("BaseUIAnimation: \"", obj->name(), "\" has no animator for stateInt ", value);
}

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
    DataManager::Instance().bUiIsOpen = open;
    if (MapUI* map = MapUI::action.get()) map->ResInvitationObj();
}

// The settings drawer's canvas renders for a camera (or as an overlay).
void setCanvasCamera(engine::Node* node, bool cameraSpace, engine::Node* camera) {
    if (!node) return;
    if (auto* canvas = node->getComponent<engine::ui::Canvas>()) {
        canvas->screenSpaceCamera = cameraSpace;
        if (camera) canvas->worldCamera = camera;
    }
}

void slideY(engine::Node* obj, float y, float duration, engine::Ease ease, float delay = 0) {
    if (!obj) return;
    engine::TweenSystem::of(obj->engine()).localMoveY(obj, y, duration).setEase(ease).setDelay(delay);
}

void setInvState(engine::Node* obj, int value) {
    if (!obj) return;
    if (auto* animator = obj->getComponent<engine::Animator>()) animator->setInteger("invState", value);
}

}  // namespace

void BaseUIAnimation::ResetStatics() {
    action = nullptr;
    Language = "English";
    LanguageTp = LanguageType::English;
    btnAnimationTime = 0.03f;
    bClickButton = true;
    iLoverTime = 0;
}

// ------------------------------------------------------------------ creation

void BaseUIAnimation::awake() {
    // A later copy of the first scene finds the service already there and goes.
    publishPersistent(this, action);
}

void BaseUIAnimation::start() {
    if (!action) action = this;
}

// ------------------------------------------------------------------ settings panel and side bar

void BaseUIAnimation::OpenSettingPanelUI(engine::Node* obj, engine::Node* bgmaskNode) {
    setStateInt(obj, 1);
    if (bgmaskNode) bgmaskNode->setActive(true);
    markUiOpen(true);
    HieMohu();
    if (SettingPanelUI* settings = SettingPanelUI::action.get()) setCanvasCamera(&settings->node(), true, nullptr);
}

void BaseUIAnimation::OpenSettingPanelUIMask(engine::Node* bgmaskNode) {
    if (bgmaskNode) bgmaskNode->setActive(true);
}

void BaseUIAnimation::MapShowSettingBtnUI(engine::Node* obj) {
    // From a folded bar (5) the panel opens by its own clip.
    setStateInt(obj, stateIntOf(obj) == 5 ? 9 : 1);
    if (SettingPanelUI* settings = SettingPanelUI::action.get()) setChildActive(&settings->node(), "mask", true);
    markUiOpen(true);
    HieMohu();
}

void BaseUIAnimation::CloseSettingPanelUI(engine::Node* obj) {
    HieMohu();
    if (SettingPanelUI* settings = SettingPanelUI::action.get()) {
        MapUI* map = MapUI::action.get();
        setCanvasCamera(&settings->node(), true, map ? map->MapUISceneCamera.get() : nullptr);
    }
    setStateInt(obj, 2);
    startRoutine(IESetState());
}

engine::Routine BaseUIAnimation::IESetState() {
    co_await engine::wait(0.2);
    markUiOpen(false);
}

void BaseUIAnimation::HideSettingBtnUI(engine::Node* obj) {
    bRightPanel = false;
    setStateInt(obj, 5);
    DataManager::Instance().SaveUserDate("DB_HideSettingBtnUI", 1);
}

void BaseUIAnimation::ShowSettingBtnUI(engine::Node* obj) {
    bRightPanel = true;
    setStateInt(obj, 6);
    DataManager::Instance().SaveUserDate("DB_HideSettingBtnUI", 0);
}

void BaseUIAnimation::MoveHideSettingBtnUI(engine::Node* obj) { setStateInt(obj, bRightPanel ? 3 : 7); }

void BaseUIAnimation::MoveShowSettingBtnUI(engine::Node* obj) { setStateInt(obj, bRightPanel ? 4 : 8); }

// ------------------------------------------------------------------ pause panel

void BaseUIAnimation::ShowPauseUI(engine::Node* obj) {
    markUiOpen(true);
    setChildActive(obj, "mask", true);
    setStateInt(obj, 1);
    HieMohu();
    if (obj && obj->parent()) setCanvasCamera(obj->parent(), false, nullptr);
}

void BaseUIAnimation::HidePauseUI(engine::Node* obj) {
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ButtonClick", false, 300);
    setChildActive(obj, "mask", false);
    setStateInt(obj, 2);
    startRoutine(SetPauseState(obj));
    startRoutine(QuitGame(obj));
    HieMohu();
}

engine::Routine BaseUIAnimation::SetPauseState(engine::Weak<engine::Node> obj) {
    co_await engine::wait(0.01);
    markUiOpen(false);
    co_await engine::wait(0.3);
    if (engine::Node* window = obj.get())
        if (auto* pause = window->getComponent<PauseUI>()) pause->bPause = false;
}

engine::Routine BaseUIAnimation::QuitGame(engine::Weak<engine::Node> obj) {
    engine::Log::info("ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ3333333333");
    // Before the board has set up, a quit would leave a half-built level.
    if (!BubbleSpawner::IsWait) co_return;
    co_await engine::wait(0.1);
    engine::Node* window = obj.get();
    auto* pause = window ? window->getComponent<PauseUI>() : nullptr;
    if (pause && pause->bQuit) UI::Instance().OpenPanel(UIPanelType::QuitUI);
}

// ------------------------------------------------------------------ edge slides

void BaseUIAnimation::ShowDownUI1(engine::Node* obj) {
    if (!obj) return;
    // The bottom bar stands higher when the advert banner is below it.
    const bool banner = DataManager::bGooglePay && DataManager::Instance().GetUserDataI("GooglePayfreeAD") != 1;
    slideY(obj, banner ? -464.0f : -564.0f, 0.3f, engine::Ease::OutSine, 0.5f);
}

void BaseUIAnimation::ShowDownUI2(engine::Node* obj) { slideY(obj, -564, 0.2f, engine::Ease::OutSine); }
void BaseUIAnimation::ShowTopUI(engine::Node* obj) { slideY(obj, 576, 0.2f, engine::Ease::OutSine); }
void BaseUIAnimation::HideDownUI1(engine::Node* obj) { slideY(obj, -718, 0.3f, engine::Ease::InSine); }
void BaseUIAnimation::HideDownUI2(engine::Node* obj) { slideY(obj, -718, 0.2f, engine::Ease::InSine); }
void BaseUIAnimation::HideTopUI(engine::Node* obj) { slideY(obj, 700, 0.2f, engine::Ease::OutSine); }
void BaseUIAnimation::ShowLeftUI(engine::Node* obj) { setInvState(obj, 2); }
void BaseUIAnimation::HideLeftUI(engine::Node* obj) { setInvState(obj, 1); }
