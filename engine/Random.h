#pragma once
// One seedable random source. Game rules use both range forms, so both are explicit.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : gen_(seed) {}

    void seed(std::uint64_t seed) { gen_.seed(seed); }

    // Integer in [lo, hi). An empty range (hi <= lo) yields lo.
    int range(int lo, int hi);
    // Integer in [lo, hi]. A reversed range yields lo.
    int rangeInclusive(int lo, int hi);
    // Float in [lo, hi].
    float rangeFloat(float lo, float hi);
    // Float in [0, 1).
    float value();

    std::mt19937_64& generator() { return gen_; }

    // The process-wide source the game draws from; tests reseed it.
    static Random& shared();

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
