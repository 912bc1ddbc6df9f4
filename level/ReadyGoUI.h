#pragma once
// The older ready-go window (nothing opens it in this edition): shows the start
// text for 1.5 s and closes itself. It draws no bucket and applies no grants;
// its close starts the play through the older windows' close chain.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/windows/BaseUI.h"

class ReadyGoUI : public BaseUI {
public:
    static inline engine::Weak<ReadyGoUI> action;
    static constexpr double kShowSeconds = 1.5;

    EnumUIType GetUIType() const override { return EnumUIType::ReadyGoUI; }
    void OnStart() override;
    engine::Routine IEClose();
    void CloseReadyGoUI();
};
