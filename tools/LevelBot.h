#pragma once
// A bot that plays a map level in the headless game scene on the manual clock,
// as a player would: it waits for the board to be ready, aims at the shot that
// removes or drops the most (judged on a copy of the board by the board's own
// rules, with a little randomness), swaps the ready bubbles when the second one
// does better, uses a bucket booster once it is charged, and shoots through the
// pointer. Every play is bounded by a cap on shots and on frames, so no level
// can hold it up.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BotOptions {
    int maxShots = 150;                 // shots fired before the play is given up
    double maxSeconds = 900.0;          // game seconds before the play is given up
    std::optional<int> shots;           // the level's shot count replaced by this one
    float jitter = 0.6f;                // the randomness added to each shot's worth
    bool draw = false;                  // the headless renderer draws every frame
};

struct BotPlay {
    bool won = false;
    bool capped = false;   // ended by the shot or frame cap, or the scene never came up
    // Ended neither won nor lost: capped, or stuck with shots left and nothing
    // to fire. The level or the game has a fault; it is no loss.
    bool undecided = false;
    int shotsFired = 0;
    int shotsLeft = 0;     // the shots the level still had when its goal was met
    int score = 0;         // the level score once the win has played out (or at the loss)
    double seconds = 0;    // game time of the play
    std::int64_t frames = 0;
};

class LevelBot {
public:
    explicit LevelBot(BotOptions options = {}) : options_(options) {}

    // One seeded play of the map level `levelId` on an engine of its own. The
    // same level, seed and options always play the same way.
    BotPlay Play(int levelId, std::uint64_t seed) const;

    // The play as one line of text: won, shots fired, shots left, score, capped.
    static std::string Describe(const BotPlay& play);

private:
    BotOptions options_;
};
