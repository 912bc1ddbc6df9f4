#pragma once
// The older win banner (window kind TipWinUI): "level complete" with an
// effect for 1.3 s, or until a touch anywhere but on the banner; the window
// framework's follow-up then starts the board's win sweep. It closes once,
// whichever of the tap, the timer or `CloseTipWinUI` comes first.
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "presentation/windows/BaseUI.h"

namespace engine::ui {
class Text;
}

class TipWinUI : public BaseUI {
public:
    static inline engine::Weak<TipWinUI> action;
    // A touch on an object whose name holds "TipWinUI" is a touch on the banner.
    static constexpr std::string_view kTitlePath = "Panel/TipWinUITitle";

    const char* fx_completeObj = "Prefabs/Effect/fx_complete";
    engine::Weak<engine::ui::Text> TipWinUITitle;

    EnumUIType GetUIType() const override { return EnumUIType::TipWinUI; }
    void OnStart() override;
    void update(float dt) override;
    // Closes the banner; the later triggers do nothing.
    void CloseTipWinUI();

private:
    engine::Routine CloseLater();
    bool closing_ = false;
};
