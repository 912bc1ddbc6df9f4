#pragma once
// A tween of a z rotation in degrees.
#include <cmath>

#include "engine/tween/PropertyTween.h"

namespace engine {

enum class RotateMode {
    Fast,           // the short way round: 0 to 270 turns -90 degrees
    FastBeyond360,  // the literal way: 0 to 720 turns twice
};

class RotateTween final : public PropertyTween<float> {
public:
    RotateTween(Getter get, Setter set, float end, float duration, RotateMode mode)
        : PropertyTween<float>(std::move(get), std::move(set), end, duration), mode_(mode) {}

protected:
    float resolveEnd(const float& start, const float& given) const override {
        if (relative_ || mode_ == RotateMode::FastBeyond360) return relative_ ? start + given : given;
        float delta = std::fmod(given - start, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        if (delta <= -180.0f) delta += 360.0f;
        return start + delta;
    }

private:
    RotateMode mode_;
};

}  // namespace engine
