#pragma once
// The win banner (kind TipWin): "level complete" with an effect, shown for
// 1.3 s; when it has closed the board's win sweep starts, which leads to the
// win screen.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/localisation/Gradient.h"
#include "presentation/panels/BoundPanel.h"

struct TipWinPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> goal_img1_Image;
    W<engine::ui::Text> TipWinUITitle_Text;
    W<Gradient> TipWinUITitle_Gradient;
    W<engine::ui::Shadow> TipWinUITitle_Shadow;
    W<engine::ui::ContentSizeFitter> TipWinUITitle_ContentSizeFitter;
    W<engine::ui::Image> bg_Image;
};

class TipWinPanelBase : public BoundPanel<TipWinPanelBase, TipWinPanelDetail> {
public:
    static const Table& Binding();
};

// What the two win banners share: the title, the completion effect for 8 s,
// and the sweep that follows them.
namespace WinBanner {
constexpr double kShowSeconds = 1.3;
constexpr float kEffectSeconds = 8;
constexpr const char* kEffect = "Prefabs/Effect/fx_complete";
// The completion effect under `parent` at its origin, gone after 8 s.
void ShowEffect(engine::Node* parent, const char* effect);
// The board's win sweep; false (logged) when the board is gone.
bool StartWinSweep();
}  // namespace WinBanner

class TipWinPanel : public TipWinPanelBase {
public:
    static inline engine::Weak<TipWinPanel> panel;
    const char* fx_completeObj = WinBanner::kEffect;

    void InitUI() override;
    void OnExit() override;

private:
    engine::Routine CloseAfterShow();
    bool swept_ = false;
};
