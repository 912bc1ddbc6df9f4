/*
 * Draws integers and floats from one seedable 64-bit Mersenne Twister, so an equal seed and an
 * equal order of calls repeat the sequence.
 */
#include "engine/Random.h"

namespace engine {

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> dist(lo, hi - 1);
    return dist(gen_);
}

int Random::rangeInclusive(int lo, int hi) {
    if (hi < lo) return lo;
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(gen_);
}

float Random::rangeFloat(float lo, float hi) {
    if (hi <= lo) return lo;
    std::uniform_real_distribution<float> dist(lo, hi);
    return dist(gen_);
}

float Random::value() {
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    float v = dist(gen_);
    // Rounding to float can produce exactly 1, so that case wraps to 0.
    return v >= 1.0f ? 0.0f : v;
}

Random& Random::shared() {
    static Random r(std::random_device{}());
    return r;
}

}  // namespace engine
