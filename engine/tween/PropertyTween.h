#pragma once
// A tween of a float, a vector or a colour through a getter and a setter.
#include <functional>
#include <utility>

#include "engine/Math.h"
#include "engine/tween/Tweener.h"

namespace engine {

inline float tweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 tweenLerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color tweenLerp(Color a, Color b, float t) {
    return {tweenLerp(a.r, b.r, t), tweenLerp(a.g, b.g, t), tweenLerp(a.b, b.b, t), tweenLerp(a.a, b.a, t)};
}
inline float tweenAdd(float a, float b) { return a + b; }
inline Vec3 tweenAdd(Vec3 a, Vec3 b) { return a + b; }
inline Color tweenAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

template <class T>
class PropertyTween : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(Getter get, Setter set, T end, float duration)
        : Tweener(duration), get_(std::move(get)), set_(std::move(set)), given_(end) {}

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    // The end for a start value read at start-up.
    virtual T resolveEnd(const T& start, const T& given) const { return relative_ ? tweenAdd(start, given) : given; }

    void onStartup() override {
        start_ = get_();
        end_ = resolveEnd(start_, given_);
    }

    void apply(float eased) override {
        // The ends are set exactly, so a finished tween leaves no rounding behind.
        if (eased <= 0.0f) set_(start_);
        else if (eased >= 1.0f) set_(end_);
        else set_(tweenLerp(start_, end_, eased));
    }

private:
    Getter get_;
    Setter set_;
    T given_;
    T start_{};
    T end_{};
};

}  // namespace engine
