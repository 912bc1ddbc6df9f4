#pragma once
// One shot played through the board rules at once, without timing: the
// shooter's fire test (an aim flatter than the game fires leaves the board as
// it is), the landing prediction, the hand-off into the grid, the group with its combo and
// score, the fall of what no longer hangs, the end-of-shot colour refresh. For
// tests, level design and debugging. The reactions of special neighbours,
// element skills and the sword's and elf's own removals are the resolver's and
// are not played here; a sword only reports its hit cell.
#include <string>
#include <string_view>
#include <vector>

#include "board/rules/ClusterResolution.h"
#include "board/rules/LandingPrediction.h"
#include "board/rules/SupportSearch.h"
#include "engine/Random.h"

struct ShotReport {
    // Whether the shooter's fire test lets the shot go; a refused shot changes nothing.
    bool fired = false;
    LandingPrediction prediction;
    Cell landed{};  // (-1, -1) when the shot was not placed
    std::vector<RemovalRecord> replaced;  // a "G" or pass-through bubble taken from the landing cell
    ClusterOutcome cluster;
    FallOutcome fall;
    int score = 0;  // what the shot added to the level score
    int combo = 0;
    int noKill = 0;
};

class ShotSimulator {
public:
    ShotSimulator(BubbleBoard& board, engine::Random& random) : board_(board), random_(random) {}

    // Shoots a bubble of kind `key` from `start` along `direction` (board frame).
    const ShotReport& Shoot(engine::Vec2 start, engine::Vec2 direction, std::string_view key);

    // The unit direction of an angle in degrees, 0 to the right, 90 straight up.
    static engine::Vec2 DirectionFromAngle(float degrees);
    // A few lines telling what a shot did.
    static std::string Describe(const ShotReport& report);

private:
    BubbleBoard& board_;
    engine::Random& random_;
    ClusterSearch search_;
    SupportSearch support_;
    ShotReport report_;
};
