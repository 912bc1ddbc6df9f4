// The click gate of the older windows and the living buttons: scale tweens
// on the button's own transform, always with z = 1.
#include "presentation/ButtonTweens.h"

#include <optional>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventTrigger.h"
#include "presentation/BaseUIAnimation.h"

namespace {

using engine::Ease;

struct Squash {
    float x, y, duration;
    std::optional<Ease> ease;  // none: the tween system's default curve
};

// All six start together and are applied each frame in this order, so the
// last one, back to rest, has the final word: the squash is felt more than seen.
constexpr Squash kClickSquash[] = {
    {0.7f, 0.7f, 0.1f, std::nullopt},   {0.7f, 0.95f, 0.1167f, std::nullopt}, {0.8f, 0.7f, 0.1167f, std::nullopt},
    {0.75f, 0.85f, 0.083f, std::nullopt}, {0.8f, 0.8f, 0.083f, std::nullopt},  {1, 1, 0.334f, Ease::OutBounce},
};

// A uniform scale step that waits for the steps before it.
struct Step {
    float delay, size, duration;
    Ease ease;
};

constexpr Step kPressWobble[] = {
    {0, 0.814f, 0.122f, Ease::OutSine},     {0.122f, 0.9f, 0.087f, Ease::InSine},
    {0.209f, 0.84f, 0.08f, Ease::OutSine},  {0.289f, 0.884f, 0.08f, Ease::InSine},
    {0.369f, 0.854f, 0.08f, Ease::OutSine}, {0.449f, 0.884f, 0.08f, Ease::InSine},
    {0.529f, 0.87f, 0.08f, Ease::OutSine},  {0.609f, 0.884f, 0.08f, Ease::InSine},
};

constexpr Step kReleaseBounce[] = {
    {0, 1.13f, 0.08f, Ease::OutSine},
    {0.08f, 0.9f, 0.08f, Ease::InSine},
    {0.16f, 1, 0.08f, Ease::OutSine},
};

constexpr float kBreath = 1.0f;  // seconds of each half of a breathing cycle
constexpr float kResetDelay = 1.3f;
constexpr double kGateShut = 0.5;

engine::Tween& scaleTo(engine::Node* obj, float x, float y, float duration) {
    return engine::TweenSystem::of(obj->engine()).scale(obj, engine::Vec3{x, y, 1}, duration);
}

// Starts the steps together and hands back the last, whose end closes the run.
template <std::size_t N>
engine::Tween& play(engine::Node* obj, const Step (&steps)[N]) {
    engine::Tween* last = nullptr;
    for (const Step& s : steps) last = &scaleTo(obj, s.size, s.size, s.duration).setEase(s.ease).setDelay(s.delay);
    return *last;
}

// Stops what the button was doing. A paused tween would never be resumed by
// anything, so they are killed, without their completions.
void stopTweens(engine::Node* obj) { engine::TweenSystem::of(obj->engine()).kill(obj, false); }

// The next step of a button, when a tween on it completes. The tween dies with
// the button, so `obj` is alive whenever this runs; the service may not be.
engine::Tween::Callback then(BaseUIAnimation* service, void (BaseUIAnimation::*step)(engine::Node*),
                             engine::Node* obj) {
    return [self = engine::Weak<BaseUIAnimation>(service), step, obj] {
        if (BaseUIAnimation* s = self.get()) (s->*step)(obj);
    };
}

engine::Routine actAfterPress(std::function<void()> act) {
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    act();
}

}  // namespace

// ------------------------------------------------------------------ the click gate

void ButtonTweens::ClickButton(engine::Node* obj) {
    BaseUIAnimation::bClickButton = false;
    if (obj)
        for (const Squash& s : kClickSquash) {
            engine::Tween& tween = scaleTo(obj, s.x, s.y, s.duration);
            if (s.ease) tween.setEase(*s.ease);
        }
    // A gate nothing will reopen would end every window's buttons for the run.
    if (!service_.startRoutine(SetClickState()).running()) BaseUIAnimation::bClickButton = true;
}

engine::Routine ButtonTweens::SetClickState() {
    co_await engine::wait(kGateShut);
    BaseUIAnimation::bClickButton = true;
}

bool ButtonTweens::ClickThen(engine::Component& host, engine::Node* button, std::function<void()> act) {
    if (!BaseUIAnimation::bClickButton) return false;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ClickButton(button);
    if (act) host.startRoutine(actAfterPress(std::move(act)));
    return true;
}

// ------------------------------------------------------------------ living buttons

void ButtonTweens::CreateButton(engine::Node* obj, bool /*bAdEvent*/) {
    ButtonPingpong(obj);
    AddBtnEventTrigger(obj);
}

void ButtonTweens::AddBtnEventTrigger(engine::Node* obj) {
    if (!obj) return;
    auto* trigger = obj->getComponent<engine::ui::EventTrigger>();
    if (!trigger) trigger = obj->addComponent<engine::ui::EventTrigger>();
    const engine::Weak<BaseUIAnimation> self = &service_;
    trigger->add(engine::ui::EventTriggerType::PointerExit, [self, obj](engine::ui::PointerEventData&) {
        if (BaseUIAnimation* s = self.get()) s->ButtonUp(obj);
    });
    trigger->add(engine::ui::EventTriggerType::PointerDown, [self, obj](engine::ui::PointerEventData&) {
        if (BaseUIAnimation* s = self.get()) s->ButtonDown(obj);
    });
}

void ButtonTweens::ButtonPingpong(engine::Node* obj) {
    if (!obj) return;
    scaleTo(obj, 0.98f, 1.02f, kBreath).setEase(Ease::InOutSine);
    scaleTo(obj, 1.02f, 0.98f, kBreath)
        .setEase(Ease::InOutSine)
        .setDelay(kBreath)
        .onComplete(then(&service_, &BaseUIAnimation::ButtonPingpong, obj));
}

void ButtonTweens::ButtonDown(engine::Node* obj) {
    if (!obj) return;
    service_.bbtnDown = true;
    stopTweens(obj);
    obj->setLocalScale({1, 1, 1});
    play(obj, kPressWobble).onComplete(then(&service_, &BaseUIAnimation::ButtonPingpong2, obj));
}

// The held breathing: it goes on while the button is held, and ends at the
// first completion after `bbtnDown` clears, leaving the button where it is.
void ButtonTweens::ButtonPingpong2(engine::Node* obj) {
    if (!obj || !service_.bbtnDown) return;
    stopTweens(obj);
    scaleTo(obj, 0.82f, 0.84f, kBreath).setEase(Ease::InOutSine);
    scaleTo(obj, 0.84f, 0.82f, kBreath)
        .setEase(Ease::InOutSine)
        .setDelay(kBreath)
        .onComplete(then(&service_, &BaseUIAnimation::ButtonPingpong2, obj));
}

void ButtonTweens::ButtonUp(engine::Node* obj) {
    if (!obj || !service_.bbtnDown) return;
    service_.bbtnDown = false;
    stopTweens(obj);
    play(obj, kReleaseBounce).onComplete(then(&service_, &BaseUIAnimation::ButtonPingpong, obj));
    ResetButton(obj);
}

// Brings the button back to rest once more and starts a second breathing loop
// beside the one the bounce started: from then on both run on the button.
void ButtonTweens::ResetButton(engine::Node* obj) {
    if (!obj) return;
    scaleTo(obj, 1, 1, 0.08f)
        .setEase(Ease::OutSine)
        .setDelay(kResetDelay)
        .onComplete(then(&service_, &BaseUIAnimation::ButtonPingpong, obj));
}

void ButtonTweens::CreateButtonEvent(engine::Node* /*obj*/) {}
