/*
 * Turns the tween data of an animator state into a scale tween on the animator's node. The driver
 * does nothing until installAnimatorStateTweens hands it to Animator; after that it reads the
 * target scale, applies an optional start scale and starts the tween through TweenSystem.
 */
#include "engine/tween/AnimatorStateTween.h"

#include <optional>

#include "engine/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// Empty unless the value is an array of exactly two numbers.
std::optional<Vec2> pairOf(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
    return Vec2{value[0].get<float>(), value[1].get<float>()};
}

}  // namespace

void driveAnimatorStateTween(Animator& animator, const AnimatorController::State& state) {
    const nlohmann::json& data = state.tween;
    Node& node = animator.node();
    const auto to = data.is_object() && data.contains("scale") ? pairOf(data["scale"]) : std::nullopt;
    if (!to) {
        Log::warning("Animator: the tween of state \"", state.name, "\" on ", node.path(),
                     " needs \"scale\": [x, y]; nothing moves");
        return;
    }
    // Read before "from" is applied; its z goes into both start and end, so only x and y move.
    const Vec3 scale = node.localScale();
    if (data.contains("from"))
        if (const auto from = pairOf(data["from"])) node.setLocalScale({from->x, from->y, scale.z});
    // A "duration" that is not a number is ignored and the state's length stands.
    float duration = state.length;
    if (data.contains("duration") && data["duration"].is_number()) duration = data["duration"].get<float>();
    Ease ease = Ease::OutQuad;
    if (data.contains("ease") && data["ease"].is_string()) {
        if (const auto named = easeFromName(data["ease"].get<std::string>())) ease = *named;
        else Log::warning("Animator: state \"", state.name, "\" names an unknown ease; out-quad is used");
    }
    TweenSystem::of(animator.engine()).scale(&node, Vec3{to->x, to->y, scale.z}, duration).setEase(ease);
}

void installAnimatorStateTweens() { Animator::setTweenDriver(driveAnimatorStateTween); }

}  // namespace engine
