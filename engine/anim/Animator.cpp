/*
 * Runs a state machine over a controller's data. Each update advances the time in the state and
 * takes at most one transition. Transitions, play and setController all change state through
 * enter, which keeps the time reset, the tween and the listeners together. Parameters and triggers
 * belong to the component, so animators can share one cached controller.
 */
#include "engine/anim/Animator.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
// One driver serves every animator; as a function-local static it is built on first use, whatever
// the order of static initialisation.
Animator::TweenDriver& tweenDriver() {
    static Animator::TweenDriver driver;
    return driver;
}
}  // namespace

void Animator::setTweenDriver(TweenDriver driver) { tweenDriver() = std::move(driver); }

void Animator::awake() {
    // A controller given through setController before awake takes precedence over the path.
    if (controllerPath.empty() || controller_) return;
    if (const AnimatorController* c = AnimationData::of(engine()).controller(controllerPath)) {
        controller_ = c;
        // try_emplace fills in only missing parameters, so a value set before awake survives the
        // controller's default.
        for (const auto& [name, value] : c->parameters) ints_.try_emplace(name, value);
        if (state_.empty() && !c->defaultState.empty()) enter(c->defaultState);
    } else {
        Log::error("Animator: ", node().path(), " has no controller \"", controllerPath, "\"");
    }
}

void Animator::setController(AnimatorController controller) {
    owned_ = std::move(controller);
    controller_ = &owned_;
    for (const auto& [name, value] : owned_.parameters) ints_.try_emplace(name, value);
    if (!owned_.defaultState.empty()) enter(owned_.defaultState);
}

void Animator::setInteger(const std::string& name, int value) { ints_[name] = value; }

int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::setTrigger(const std::string& name) { triggers_.insert(name); }

void Animator::resetTrigger(const std::string& name) { triggers_.erase(name); }

float Animator::normalizedTime() const {
    const AnimatorController::State* s = controller_ ? controller_->state(state_) : nullptr;
    // A state of length 0 counts as finished as soon as any time has passed.
    if (!s || s->length <= 0) return time_ > 0 ? 1.0f : 0.0f;
    return time_ / s->length;
}

void Animator::play(const std::string& state) {
    if (controller_ && !controller_->state(state)) {
        Log::warning("Animator: ", node().path(), " has no state \"", state, "\" to play");
        return;
    }
    enter(state);
}

void Animator::enter(const std::string& state) {
    const std::string previous = state_;
    state_ = state;
    time_ = 0;
    if (controller_)
        if (const AnimatorController::State* s = controller_->state(state); s && !s->tween.is_null() && tweenDriver())
            tweenDriver()(*this, *s);
    onStateChanged.invoke(*this, previous);
}

bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
    using Kind = AnimatorController::Condition::Kind;
    for (const auto& c : t.conditions) {
        const int v = getInteger(c.parameter);
        switch (c.kind) {
            case Kind::IntEquals: if (v != c.value) return false; break;
            case Kind::IntNotEquals: if (v == c.value) return false; break;
            case Kind::IntGreater: if (v <= c.value) return false; break;
            case Kind::IntLess: if (v >= c.value) return false; break;
            case Kind::Trigger: if (!getTrigger(c.parameter)) return false; break;
        }
    }
    // With a length of 2 seconds and an exitTime of 0.75, this holds from 1.5 seconds on.
    if (t.exitTime >= 0 && normalizedTime() < t.exitTime) return false;
    // A transition with nothing to wait for would fire every frame.
    return !t.conditions.empty() || t.exitTime >= 0;
}

void Animator::update(float dt) {
    time_ += dt * speed;
    if (!controller_) return;
    // One transition a frame, the first that holds: from any state, then from this one.
    for (const bool fromAny : {true, false})
        for (const auto& t : controller_->transitions) {
            if ((t.from == "Any") != fromAny) continue;
            // An "Any" transition skips its own target, or it would restart that state each frame
            // while its conditions hold.
            if (fromAny ? t.to == state_ : t.from != state_) continue;
            if (!conditionsHold(t)) continue;
            // Only the transition that fires uses up its triggers, and does so before enter, so
            // one set again by a listener lasts.
            for (const auto& c : t.conditions)
                if (c.kind == AnimatorController::Condition::Kind::Trigger) triggers_.erase(c.parameter);
            enter(t.to);
            return;
        }
}

}  // namespace engine
