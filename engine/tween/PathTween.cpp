/*
 * Moves a value along a path through waypoints at even speed. onStartup reads the start value and
 * measures the path into two parallel tables, curve parameter and distance covered; pointAt then
 * searches the distances to turn a fraction of the length into a point on the curve.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kSamplesPerSegment = 16;
}

PathTween::PathTween(Getter get, Setter set, std::vector<Vec3> waypoints, float duration, PathType type)
    : Tweener(duration), get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)), type_(type) {}

void PathTween::onStartup() {
    const Vec3 start = get_();
    points_.clear();
    points_.push_back(start);
    // Relative waypoints are offsets from the start, not from each other: start x 5 with offsets 1
    // and 2 gives 5, 6, 7.
    for (const Vec3& p : waypoints_) points_.push_back(relative_ ? start + p : p);

    params_.clear();
    lengths_.clear();
    params_.push_back(0);
    lengths_.push_back(0);
    total_ = 0;
    const std::size_t segments = points_.size() - 1;
    // A straight segment is measured exactly by its end point; a curved one is approximated by
    // short chords.
    const int samples = type_ == PathType::Linear ? 1 : kSamplesPerSegment;
    Vec3 previous = start;
    for (std::size_t s = 0; s < segments; ++s) {
        for (int i = 1; i <= samples; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(samples);
            const Vec3 p = curve(s, t);
            total_ += distance(previous, p);
            previous = p;
            // The whole part is the segment and the rest is t within it.
            params_.push_back(static_cast<float>(s) + t);
            lengths_.push_back(total_);
        }
    }
}

// Catmull-Rom for the curved type: t = 0 gives p1 and t = 1 gives p2, with the outer neighbours
// shaping the tangents.
Vec3 PathTween::curve(std::size_t segment, float t) const {
    const std::size_t last = points_.size() - 1;
    const Vec3 p1 = points_[segment];
    const Vec3 p2 = points_[std::min(segment + 1, last)];
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * t;
    // The end points are doubled, so the curve starts and ends on them.
    const Vec3 p0 = points_[segment == 0 ? 0 : segment - 1];
    const Vec3 p3 = points_[std::min(segment + 2, last)];
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vec3 PathTween::pointAt(float fraction) const {
    if (points_.empty()) return {};
    // Without any length there is nothing to divide by, so the start holds until the end.
    if (points_.size() == 1 || total_ <= 0) return fraction >= 1.0f ? points_.back() : points_.front();
    if (fraction <= 0.0f) return points_.front();
    if (fraction >= 1.0f) return points_.back();
    const float want = fraction * total_;
    // With lengths 0, 30, 40 and fraction 0.5, want is 20, i is 1 and k is 20/30, so the point
    // lies two thirds along the first segment.
    const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), want);
    const std::size_t i = std::max<std::size_t>(1, static_cast<std::size_t>(it - lengths_.begin()));
    const float span = lengths_[i] - lengths_[i - 1];
    const float k = span > 0 ? (want - lengths_[i - 1]) / span : 0.0f;
    const float param = params_[i - 1] + (params_[i] - params_[i - 1]) * k;
    // Keeps a parameter rounded up to the path's end inside the last segment.
    const std::size_t segment = std::min(static_cast<std::size_t>(param), points_.size() - 2);
    return curve(segment, param - static_cast<float>(segment));
}

}  // namespace engine
