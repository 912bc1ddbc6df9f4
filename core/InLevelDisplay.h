#pragma once
// What the level reader, the shot counter and the won level's bookkeeping
// ask of the level's display and goal controller. Both live above the game
// core, in level/: `GameUI` derives from InLevelDisplay and `PassLevel` from
// InLevelGoal, and the level fills each `Current` with its open-instance slot
// when it registers. Until then, or while no game scene is up, `Get` is empty
// and the calls are skipped.
#include "engine/Node.h"
#include "engine/Object.h"

class InLevelDisplay : public engine::Component {
public:
    static inline InLevelDisplay* (*Current)() = nullptr;
    static InLevelDisplay* Get() { return Current ? Current() : nullptr; }

    // The two goal icons: elves to free, and the fly-level goal.
    engine::Weak<engine::Node> mubiaoiCon1;
    engine::Weak<engine::Node> mubiaoiCon2;

    virtual void CheckBossLevel() {}
    virtual void InitStarData() {}
    virtual void LoadBubbleCount(bool /*binit*/) {}
    virtual void ShowTipBubbleObj() {}
    virtual void CreateNowBuyBubble() {}
    virtual void PlaySkillAniRandmo() {}
};

class InLevelGoal : public engine::Component {
public:
    static inline InLevelGoal* (*Current)() = nullptr;
    static InLevelGoal* Get() { return Current ? Current() : nullptr; }

    // The level's goal is met: shooting, offers, bucket charging and combos stop.
    static inline bool bWin = false;

    virtual void InitMubiao() {}
    virtual void Liuhan() {}
    // Saves the daily-task progress of the won level.
    virtual void SaveUserTask() {}
};
