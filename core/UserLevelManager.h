#pragma once
// The player-tier bookkeeping: the tier (fixed at 1), a skill score, the
// per-level loss counts that the failure assistance reads, and two small
// usage counters. Values live in the player store (profile prefix).
#include "core/Singleton.h"

class UserLevelManager : public Singleton<UserLevelManager> {
public:
    int UserLevelScore = 100;  // cached "UserLevelScore"
    int day = 0;               // whole days since the previous start of the game

    int GetUserLevel() const { return 1; }
    int GetUserLevelScore();
    // Adds to the stored score, never below 0.
    void SetUserLevelScore(int score);

    // A won level: its loss count back to 0, the score lowered by one step.
    void GameWin();
    // A lost level: its loss count up by one, the score raised once losses pass the tier's limit.
    void Gamelose();

    void UseAdded();
    int GetAdded() const;
    void LoginGame();
    int CheckPay() const;
    void usePay(int /*payNum*/) {}

protected:
    void Init() override {}
};
