#pragma once
// The older small guide window (kind GuideMinUI): a hint over the board; on a
// boss level the first press anywhere lets the player shoot and closes it.
#include "engine/Object.h"
#include "presentation/windows/BaseUI.h"

class GuideMinUI : public BaseUI {
public:
    static inline engine::Weak<GuideMinUI> action;

    EnumUIType GetUIType() const override { return EnumUIType::GuideMinUI; }
    void OnStart() override { action = this; }
    void InitUI() {}
    // On a boss level the first press anywhere lets the player shoot and closes the window.
    void update(float deltaTime) override;

private:
    bool closing_ = false;
};
