#pragma once
// The board's and the level's tests play levels whose ids the tutorial
// teaches on (1, 5, 101, ...) as plain levels: the scene's tutorial
// controller gives way to one that never starts a step, holding the same
// buckets and hints. The tutorial's own tests keep the real one.
#include "engine/Engine.h"
#include "level/GameGuide.h"

namespace testsupport {

class QuietGuide : public GameGuide {
public:
    void initGuide() override {}
    void nextGuide() override {}
    void changeBubble() override {}
    void shootBubble() override {}
    void SkillOk() override {}
    void useSkill() override {}
    void OpenSkillUI() override {}
    void usedownSkill() override {}
};

// Puts a quiet tutorial controller in place of the scene's; nothing without one.
inline void QuietTutorial() {
    GameGuide* guide = GameGuide::Instance.get();
    if (!guide || dynamic_cast<QuietGuide*>(guide)) return;
    auto* quiet = guide->node().addComponent<QuietGuide>();
    quiet->MT1 = guide->MT1;
    quiet->MT2 = guide->MT2;
    quiet->MT4 = guide->MT4;
    quiet->MT5 = guide->MT5;
    quiet->shouzhi = guide->shouzhi;
    quiet->jiantou = guide->jiantou;
    quiet->isCanShoot = guide->isCanShoot;
    engine::Engine::get().destroy(guide);
    GameGuide::Instance = quiet;
}

}  // namespace testsupport
