#pragma once
// The in-level goal and flow controller. So far only what the game core and
// the board call on it; the level flow's own code fills these in.
#include <string_view>
#include <vector>

#include "core/InLevelDisplay.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class PassLevel : public InLevelGoal {
public:
    // Set while the game scene's controller exists.
    static inline engine::Weak<PassLevel> action;
    // The won flag (bWin) and the calls of the game core are declared by InLevelGoal.

    // False until the ready-go banner has closed: no shot, booster or bucket tap before.
    bool bGameStart = false;
    // The flying objects that add or take away shots; the board's settle check
    // waits while it holds any.
    engine::Weak<engine::Node> AddAndCutObj;

    // A new level starts not won.
    void awake() override {
        action = this;
        bWin = false;
    }

    // Sets the goal counter and icon from the loaded level.
    void InitMubiao() override {}
    // The goal character's worried face (created once) and the shots-left
    // counter's warning pulse; so far only the pulse.
    void Liuhan() override;
    // The characters' reactions: a shot fired, the queue swapped, an aim begun
    // and an aim abandoned.
    virtual void BubbleFire() {}
    virtual void ChangeBubble() {}
    virtual void BubbleReady() {}
    virtual void CancelFireBubble() {}

    // The girl character's reactions to a resolved shot: a happy one (none when
    // `b`), a lively one (only marked when `b`), and a miss (`b` false) or a hit.
    virtual void GirlAni_happy2(bool /*b*/) {}
    virtual void GirlAni_lively1(bool /*b*/) {}
    virtual void GirlAni_fault(bool /*b*/) {}
    // One bubble's removal has played: counted for the daily tasks.
    virtual void SaveKillBubble() { iKillBubbleCount += 1; }
    int iKillBubbleCount = 0;
    // A bubble that adds or takes away 3 shots was removed (never below 0 shots).
    virtual void AddBushu(engine::Node* bubble);
    virtual void UseBushu(engine::Node* bubble);
    // A freed elf (100 small, 101 big) flies from the bubble to the goal counter.
    // A removed bucket filler sends its charge to bucket `index` (1 to 4).
    virtual void playTianChong(engine::Node* /*bubble*/, int index) { tianChongCalls.push_back(index); }
    std::vector<int> tianChongCalls;
    // So far the counter only counts: at the level's goal the level is won.
    virtual void CreateFlyBubbleObj(engine::Node* bubble, int attributes);
    int iFreedElves = 0;
    // The goal is reached: the board's win sweep starts.
    virtual void FlyOver();
    // A fly level's character reached the top row: its effect flies to the
    // goal icon. So far the calls are only counted.
    virtual void CreateFlyBubbleObj2() { ++iCreateFlyBubbleObj2Calls; }
    int iCreateFlyBubbleObj2Calls = 0;
    // Extra shots were granted: the goal character's worried face goes.
    virtual void KillLiuhan() {}
    // Once the board has settled, the win sequence and the win screen; so far
    // the calls are only counted.
    virtual engine::Routine IECheckWin();
    int iCheckWinCalls = 0;

    // ---- what the fail road asks of the flow
    // The level is over (lost): the flow stops reacting.
    bool bOver = false;
    // The freed elves' pose (the fail banner asks for "stand(sad)").
    virtual void SwitchoverElfAni(std::string_view /*name*/, bool /*loop*/) {}
};
