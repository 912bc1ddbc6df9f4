#pragma once
// The in-level goal and flow controller. So far only what the game core and
// the board call on it; the level flow's own code fills these in.
#include "engine/Node.h"
#include "engine/Object.h"

class PassLevel : public engine::Component {
public:
    // Set while the game scene's controller exists.
    static inline engine::Weak<PassLevel> action;
    // The level's goal is met: shooting, offers, bucket charging and combos stop.
    static inline bool bWin = false;

    // False until the ready-go banner has closed: no shot, booster or bucket tap before.
    bool bGameStart = false;

    void awake() override { action = this; }

    // Sets the goal counter and icon from the loaded level.
    virtual void InitMubiao() {}
    // The goal character's worried face (created once) and the shots-left
    // counter's warning pulse; so far only the pulse.
    virtual void Liuhan();
    // Saves the daily-task progress of the won level.
    virtual void SaveUserTask() {}
    // The characters' reactions: a shot fired, the queue swapped, an aim begun
    // and an aim abandoned.
    virtual void BubbleFire() {}
    virtual void ChangeBubble() {}
    virtual void BubbleReady() {}
    virtual void CancelFireBubble() {}
};
