#pragma once
// The level's tutorial. So far only what the board and the older windows call
// on it; the tutorial's own code fills these in.
#include "engine/Node.h"
#include "engine/Object.h"

class MuTong;

class GameGuide : public engine::Component {
public:
    // Set while a level's tutorial controller exists.
    static inline engine::Weak<GameGuide> Instance;

    // False while a tutorial step forbids shooting.
    bool isCanShoot = true;
    // The four bottom buckets (the board's buckets 1 to 4).
    engine::Weak<MuTong> MT1, MT2, MT4, MT5;

    void awake() override { Instance = this; }

    // Starts the level's tutorial at its first step.
    virtual void initGuide() {}
    // Advances the tutorial of the level being played to its next step.
    virtual void nextGuide() {}
    // The player swapped the ready bubbles.
    virtual void changeBubble() {}
    // A shot was fired.
    virtual void shootBubble() {}
    // ---- the buckets and the booster buttons tell the tutorial
    // A bucket filled up by its catches; its booster was used; a bucket that
    // is not full was tapped (its purchase opens); a booster button was pressed.
    virtual void SkillOk() {}
    virtual void useSkill() {}
    virtual void OpenSkillUI() {}
    virtual void usedownSkill() {}
};
