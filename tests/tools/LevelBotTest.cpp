// The level bot on the shipped level 1: it wins the easy level, the same seed
// plays the same game, and its caps and a short shot count end a play.
#include <gtest/gtest.h>

#include "tools/LevelBot.h"

namespace {

TEST(LevelBot, WinsTheFirstLevelAndReplaysASeedExactly) {
    const LevelBot bot;
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        const BotPlay play = bot.Play(1, seed);
        SCOPED_TRACE(LevelBot::Describe(play));
        EXPECT_TRUE(play.won);
        EXPECT_FALSE(play.capped);
        EXPECT_GT(play.shotsFired, 0);
        EXPECT_GE(play.shotsLeft, 0);
        EXPECT_GT(play.score, 0);
        const BotPlay again = bot.Play(1, seed);
        EXPECT_EQ(LevelBot::Describe(again), LevelBot::Describe(play));
    }
}

TEST(LevelBot, APlayEndsAtItsCapsOrItsLastShot) {
    struct Case {
        const char* what;
        BotOptions options;
        bool won, capped;
        int maxFired;
    };
    BotOptions oneShot;
    oneShot.maxShots = 1;
    BotOptions oneSecond;
    oneSecond.maxSeconds = 1.0;
    BotOptions threeShots;
    threeShots.shots = 3;
    const Case cases[] = {
        {"the shot cap", oneShot, false, true, 1},
        {"the time cap", oneSecond, false, true, 1},
        {"three shots cannot free three elves", threeShots, false, false, 3},
    };
    for (const Case& c : cases) {
        const BotPlay play = LevelBot(c.options).Play(1, 7);
        SCOPED_TRACE(std::string(c.what) + ": " + LevelBot::Describe(play));
        EXPECT_EQ(play.won, c.won);
        EXPECT_EQ(play.capped, c.capped);
        EXPECT_LE(play.shotsFired, c.maxFired);
        EXPECT_LT(play.seconds, 120.0);
    }
}

TEST(LevelBot, PlaysEveryTutorialThroughItsOwnButtonsAndHints) {
    // The guide panels close on their own buttons, the swap, bucket and booster steps move on by
    // taps on the spots their hints show; a step that never moves on would leave the play stuck.
    const LevelBot bot;
    for (const int level : {2, 3, 4, 5, 11, 14, 16, 21, 24, 27, 41, 44, 46, 56}) {
        const BotPlay play = bot.Play(level, 1);
        SCOPED_TRACE("level " + std::to_string(level) + ": " + LevelBot::Describe(play));
        EXPECT_FALSE(play.capped);
        EXPECT_GT(play.shotsFired, 0);
    }
}

}  // namespace
