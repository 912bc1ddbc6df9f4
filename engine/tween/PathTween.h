#pragma once
// A move through way-points, from wherever the node is when the tween starts.
// The ease runs over the path's length, so the speed is even along it.
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/tween/Tweener.h"

namespace engine {

enum class PathType {
    Linear,      // straight segments
    CatmullRom,  // a smooth curve through every point
};

class PathTween final : public Tweener {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    PathTween(Getter get, Setter set, std::vector<Vec3> waypoints, float duration, PathType type);

    // The point at a fraction of the path's length (after start-up).
    Vec3 pointAt(float fraction) const;
    float length() const { return total_; }

protected:
    void onStartup() override;
    void apply(float eased) override { set_(pointAt(eased)); }

private:
    Vec3 curve(std::size_t segment, float t) const;

    Getter get_;
    Setter set_;
    std::vector<Vec3> waypoints_;
    PathType type_;
    std::vector<Vec3> points_;  // the start, then the way-points
    // Arc-length table: sample i lies at parameter params_[i] (segment + t) and length lengths_[i].
    std::vector<float> params_;
    std::vector<float> lengths_;
    float total_ = 0;
};

}  // namespace engine
