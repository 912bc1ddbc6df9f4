#pragma once
// A tween of one value over a fixed time: the eased fraction of the current
// cycle is handed to apply(), backwards on the return leg of a yoyo.
#include <algorithm>

#include "engine/tween/Tween.h"

namespace engine {

class Tweener : public Tween {
public:
    double cycleDuration() const override { return duration_; }

protected:
    explicit Tweener(float duration) : duration_(std::max(0.0f, duration)) {}

    // Sets the value for an eased fraction (0 the start value, 1 the end value).
    virtual void apply(float eased) = 0;

    void renderCycle(int cycle, double local, bool /*rewinding*/) override {
        float t = duration_ > 0 ? static_cast<float>(local / duration_) : 1.0f;
        if (backwardsIn(cycle)) t = 1.0f - t;
        apply(evaluateEase(ease(), t));
    }

private:
    double duration_;
};

}  // namespace engine
