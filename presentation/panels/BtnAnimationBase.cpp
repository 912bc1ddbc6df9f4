/*
 * Animates a button's scale on pointer events and runs its handler a short time after a click. A
 * press sets both flags, which block further presses until the pointer exits or the click's own
 * tween clears them. A click starts a separate timer that ends in RunAction, where a closing panel
 * can still stop the handler. SetType picks the release time and, for NONE, starts the breathing
 * loop.
 */
#include "presentation/panels/BtnAnimationBase.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/TweenSystem.h"
#include "core/sound/SoundController.h"
#include "presentation/panels/BasePanel.h"
#include "presentation/panels/PanelCloseGuard.h"

namespace {

using engine::Vec3;

engine::TweenSystem& tweensOf(engine::Component& c) { return engine::TweenSystem::of(c.engine()); }

}  // namespace

void BtnAnimationBase::SetType(NewBtnType type) {
    btnType = type;
    if (type == NewBtnType::STATIC) {
        UpBtnTime = kStaticUpTime;
        return;
    }
    UpBtnTime = kNoneUpTime;
    engine::Weak<BtnAnimationBase> self(this);
    // Brings the button to full size before the first breath; STATIC has already returned and
    // never gets here.
    tweensOf(*this).scale(&node(), Vec3{1, 1, 1}, 0.05f).onComplete([self] {
        if (self) self->ButtonPingpong();
    });
}

void BtnAnimationBase::SetAction(std::function<void()> callback, std::string description) {
    action = std::move(callback);
    description_ = std::move(description);
}

void BtnAnimationBase::ButtonPingpong() {
    // One breathing loop at a time, whoever asks for it.
    if (breath_ && breath_->isActive()) return;
    auto& tweens = tweensOf(*this);
    tweens.scale(&node(), Vec3{1.04f, 0.95f, 1}, 1.0f).setEase(engine::Ease::InOutSine);
    engine::Weak<BtnAnimationBase> self(this);
    // Created together with the first half but delayed by that half's 1.0 s, so a round lasts 1.0
    // + 1.2 = 2.2 s.
    auto& back = tweens.scale(&node(), Vec3{0.95f, 1.04f, 1}, 1.2f).setEase(engine::Ease::InOutSine).setDelay(1.0f);
    back.onComplete([self] {
        if (!self) return;
        // Cleared first, so that the guard at the top lets the next round start.
        self->breath_ = nullptr;
        self->ButtonPingpong();
    });
    // This tween exists from the start of the round, so tracking it alone covers both halves.
    breath_ = &back;
}

void BtnAnimationBase::onPointerDown(engine::ui::PointerEventData&) {
    engine::Log::info("OnPointerDown");
    // A release clears only isPointDown, so isPointDownCheck still refuses a press until an exit
    // or the click's reset.
    if (isPointDown || isPointDownCheck) return;
    isPointDownCheck = true;
    // Listeners run while isPointDownCheck is already true and isPointDown is still false.
    m_OnLongpress.invoke();
    isPointDown = true;
    if (btnType == NewBtnType::STATIC) return;

    auto& tweens = tweensOf(*this);
    // Stops the breathing and any spring still running; a pending click's
    // handler keeps its own timer.
    tweens.kill(&node());
    tweens.scale(&node(), Vec3{0.7f, 0.7f, 1}, 0.1f);
    tweens.scale(&node(), Vec3{0.7f, 0.95f, 1}, 0.1167f);
    tweens.scale(&node(), Vec3{0.8f, 0.7f, 1}, 0.1167f);
    tweens.scale(&node(), Vec3{0.75f, 0.85f, 1}, 0.083f);
    tweens.scale(&node(), Vec3{0.8f, 0.8f, 1}, 0.083f);
}

void BtnAnimationBase::onPointerUp(engine::ui::PointerEventData&) {
    isPointDown = false;
    auto& spring = tweensOf(*this).scale(&node(), Vec3{1, 1, 1}, UpBtnTime);
    if (btnType != NewBtnType::NONE) return;
    engine::Weak<BtnAnimationBase> self(this);
    spring.onComplete([self] {
        if (self) self->ButtonPingpong();
    });
}

void BtnAnimationBase::onPointerExit(engine::ui::PointerEventData&) {
    isPointDown = false;
    isPointDownCheck = false;
}

void BtnAnimationBase::onPointerClick(engine::ui::PointerEventData&) {
    if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
    if (action) engine::Log::info("OnPointerClick1           ", description_);
    else engine::Log::info("OnPointerClick4");

    auto& tweens = tweensOf(*this);
    tweens.scale(&node(), Vec3{1, 1, 1}, UpBtnTime);
    // The handler's timer lives on this behaviour, not on the button's
    // transform, so the next press cannot kill it.
    ++pending_;
    auto& timer = tweens.sequence();
    timer.appendInterval(UpBtnTime);
    timer.setTarget(this);
    timer.onComplete([this] { RunAction(); });
    engine::Log::info("OnPointerClick2      ", UpBtnTime);

    engine::Weak<BtnAnimationBase> self(this);
    // The rotation's completion serves as a delayed reset of the flags, for a click that no
    // pointer exit follows.
    tweens.localRotate(&node(), 0, UpBtnTime).onComplete([self] {
        if (!self) return;
        self->isPointDown = false;
        self->isPointDownCheck = false;
    });
    engine::Log::info("OnPointerClick3");
}

void BtnAnimationBase::RunAction() {
    // Counted down before the early returns, so a click without a handler or on a closing panel
    // does not stay pending.
    --pending_;
    if (!action) return;
    BasePanel* panel = node().getComponentInParent<BasePanel>();
    // Asked when the timer ends, not at the click, because the panel may start closing during
    // UpBtnTime.
    if (PanelCloseGuard::IsLeaving(panel)) {
        engine::Log::info("OnPointerClick: the panel is closing; ", description_, " not run");
        return;
    }
    try {
        PanelCloseGuard::HandlerScope scope(panel);
        action();
    } catch (const std::exception& e) {
        engine::Log::error("Button handler error : ", description_, " : ", e.what());
    }
}
