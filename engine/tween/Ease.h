#pragma once
// Easing curves for tweens. The equations are tweeny's (Robert Penner's), so the
// curves match those of the phone's tweening library by name.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased fraction for a time fraction t. t <= 0 gives exactly 0 and t >= 1
// exactly 1, so a finished tween lands on its end value whatever the curve.
float evaluateEase(Ease ease, float t);

// "OutQuad", "InOutSine", ...: for data files that name a curve.
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace engine
