#pragma once
// The older fail banner (window kind TipFailUI): stands for a second, then
// hands on. On a challenge level the challenge's lose window follows it,
// on any other level the fail panel.
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/windows/BaseUI.h"

class TipFailUI : public BaseUI {
public:
    static constexpr double kShowSeconds = 1.0;
    static constexpr std::string_view kTitlePath = "Panel/TipFailUITitle";
    static inline engine::Weak<TipFailUI> action;

    EnumUIType GetUIType() const override { return EnumUIType::TipFailUI; }
    void OnStart() override;
    // Closes the banner and opens what follows; once.
    void CloseTipFailUI();

private:
    engine::Routine CloseLater();
    bool closing_ = false;
};
