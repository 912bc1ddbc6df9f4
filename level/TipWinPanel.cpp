/*
 * Shows the win banner and hands over to the board. InitUI sets the title, lays the effect and
 * starts the timer; the timer closes the panel, and OnExit starts the sweep. ShowEffect and
 * StartWinSweep keep no state of their own, so another banner can call them too.
 */
#include "level/TipWinPanel.h"

#include "board/BubbleSpawner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"

const TipWinPanelBase::Table& TipWinPanelBase::Binding() {
    using D = TipWinPanelDetail;
    // Built on the first call and kept. Four entries share one path because each binds a different
    // component of the same title node.
    static const Table table{
        Table::widget("bg/goal_img1", &D::goal_img1_Image),
        Table::widget("bg/TipWinUITitle", &D::TipWinUITitle_Text),
        Table::widget("bg/TipWinUITitle", &D::TipWinUITitle_Gradient),
        Table::widget("bg/TipWinUITitle", &D::TipWinUITitle_Shadow),
        Table::widget("bg/TipWinUITitle", &D::TipWinUITitle_ContentSizeFitter),
        Table::widget("bg", &D::bg_Image),
    };
    return table;
}

void WinBanner::ShowEffect(engine::Node* parent, const char* effect) {
    if (!parent) return;
    engine::Node* made = engine::TemplateLibrary::of(parent->engine()).instantiate(effect, parent);
    if (!made) return;
    made->setLocalPosition({0, 0, 0});
    parent->engine().destroy(made, kEffectSeconds);
}

bool WinBanner::StartWinSweep() {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) {
        engine::Log::warning("TipWin: the board is gone; no win sweep");
        return false;
    }
    board->WinFallBubble();
    return true;
}

void TipWinPanel::InitUI() {
    panel = this;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont("TipWinUITitle", detail.TipWinUITitle_Text.get(), "", false);
    // The effect goes under the banner's parent, not the banner, so closing the banner after 1.3 s
    // does not cut its 8 s short.
    WinBanner::ShowEffect(node().parent(), fx_completeObj);
    startRoutine(CloseAfterShow());
}

engine::Routine TipWinPanel::CloseAfterShow() {
    co_await engine::wait(WinBanner::kShowSeconds);
    // Only the banner itself is closed: whatever stands on top stays.
    if (UI::Instance().GetTopPanelType() == UIPanelType::TipWin) UI::Instance().ClosePanel(true);
}

void TipWinPanel::OnExit() {
    // One sweep per banner, whichever close took it away.
    if (swept_) return;
    // Set before the sweep and kept even when StartWinSweep returns false, so a failed start is
    // not tried again.
    swept_ = true;
    WinBanner::StartWinSweep();
}
