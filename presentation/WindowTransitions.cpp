// The older windows' entry and close on the shared animation service, and
// the routine that decides what opens after a close.
#include "presentation/WindowTransitions.h"

#include <string_view>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/RapidBlurEffect.h"
#include "presentation/windows/CloseFollowUpRules.h"
#include "presentation/windows/UIManager.h"
#include "presentation/windows/UIPathDefines.h"

namespace {

// A null window or one with no "mask" child is passed over silently, so callers need no check of
// their own.
void setMask(engine::Node* window, bool shown) {
    if (!window) return;
    if (engine::Node* mask = window->findChild("mask")) mask->setActive(shown);
}

// Windows whose backdrop must not linger over what follows them.
bool dropsBackdropAtOnce(std::string_view name) {
    // A case-sensitive match anywhere in the name, so "WinUI" counts and so does a name that
    // merely contains "Win", such as "Window".
    return name.find("Guide") != std::string_view::npos || name.find("Read") != std::string_view::npos ||
           name.find("Win") != std::string_view::npos;
}

}  // namespace

void WindowTransitions::StartAnimation(engine::Node* obj) {
    if (!obj) return;
    // Shown before the panel is looked up, so a window with no "Panel" still gets its backdrop.
    setMask(obj, true);
    engine::Node* panel = obj->findChild("Panel");
    if (!panel) {
        engine::Log::warning("BaseUIAnimation: the window \"", obj->name(), "\" has no \"Panel\" to drop in");
        return;
    }
    // The panel starts 1500 above its rest position, overshoots to -50 in 0.2 s and settles at 0
    // in another 0.1 s, so the entry takes 0.3 s.
    panel->setLocalPosition({0, 1500, 0});
    engine::TweenSystem& tweens = engine::TweenSystem::of(service_.engine());
    tweens.localMoveY(panel, -50, 0.2f).setEase(engine::Ease::OutSine);
    // Starts from wherever the drop left the body when its delay ends.
    tweens.localMoveY(panel, 0, 0.1f).setEase(engine::Ease::InSine).setDelay(0.2f);
}

void WindowTransitions::ReleaseAnimation(engine::Node* obj, EnumUIType enumUIType, bool bDouble, bool bOpenOther,
                                       bool bChangeScenes) {
    if (obj)
        if (engine::Node* panel = obj->findChild("Panel"))
            if (auto* animator = panel->getComponent<engine::Animator>()) animator->setInteger("stateInt", 2);
    // Started before the null check: the close goes by enumUIType, so it runs and its follow-ups
    // are decided even when there is no node to animate.
    service_.startRoutine(IEEnd(enumUIType, bDouble, bOpenOther, bChangeScenes));
    if (!obj) return;
    if (dropsBackdropAtOnce(obj->name())) {
        setMask(obj, false);
        return;
    }
    HieMohu();
    service_.startRoutine(maskFalse(obj));
}

// The handle is weak because the window may be destroyed during the wait; setMask then receives
// null and does nothing.
engine::Routine WindowTransitions::maskFalse(engine::Weak<engine::Node> obj) {
    co_await engine::wait(0.1);
    setMask(obj.get(), false);
}

engine::Routine WindowTransitions::IEEnd(EnumUIType enumUIType, bool bDouble, bool bOpenOther,
                                       bool /*bChangeScenes*/) {
    const bool longClip =
        enumUIType == EnumUIType::PlayUI || enumUIType == EnumUIType::LoseUI || enumUIType == EnumUIType::WinUI;
    // CloseUI waits so the close started in ReleaseAnimation has time to play; the play, lose and
    // win windows get 0.8 s, the others 0.5 s.
    co_await engine::wait(longClip ? 0.8 : 0.5);
    UIManager::Instance().CloseUI(enumUIType, bDouble);

    // Built after CloseUI, and kept in the routine across the waits below, so one context serves
    // the whole pass over the rules.
    CloseFollowUp followUp{.closed = enumUIType,
                           .bOpenOther = bOpenOther,
                           .edition = service_.edition,
                           .data = DataManager::Instance(),
                           .windows = UIManager::Instance(),
                           .level = LevelManager::Instance()};
    for (const CloseFollowUpRule& rule : CloseFollowUpRules::Table()) {
        // Rules are tested in table order as they are reached, so what an earlier rule did can
        // change whether a later one applies. A rule's condition is not tested again after its own
        // wait, and a rule with stop set ends the pass.
        if (!rule.when(followUp)) continue;
        engine::Log::info("IEEnd: after ", UIPathDefines::Name(enumUIType), " closed: ", rule.name);
        if (rule.wait > 0) co_await engine::wait(rule.wait);
        rule.then(followUp);
        if (rule.stop) co_return;
    }
}

void WindowTransitions::HieMohu() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (auto* blur = camera->node().getComponent<RapidBlurEffect>()) blur->setEnabled(false);
}

void WindowTransitions::ShowLoadingSceneUI(engine::Node* obj) {
    if (obj) obj->setActive(true);
}

void WindowTransitions::HideLoadingSceneUI(engine::Node* obj) {
    if (obj) obj->setActive(false);
}
