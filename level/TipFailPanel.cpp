/*
 * Shows the fail banner for a fixed time and then moves on to the Lose panel. InitUI sets the
 * title, starts the timed routine and switches the elf to its sad stand. The routine closes the
 * banner through UI, and OnExit opens what follows.
 */
#include "level/TipFailPanel.h"

#include "level/PassLevel.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"

const TipFailPanelBase::Table& TipFailPanelBase::Binding() {
    using D = TipFailPanelDetail;
    static const Table table{
        Table::widget("bg/Center/goal_img1", &D::goal_img1_Image),
        Table::widget("bg/Center/TipFailUITitle", &D::TipFailUITitle_Text),
        Table::widget("bg/Center/TipFailUITitle", &D::TipFailUITitle_Gradient),
        Table::widget("bg/Center/TipFailUITitle", &D::TipFailUITitle_Shadow),
        Table::widget("bg/Center/TipFailUITitle", &D::TipFailUITitle_ContentSizeFitter),
        Table::widget("bg", &D::bg_Image),
    };
    return table;
}

void TipFailPanel::InitUI() {
    panel = this;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont("TipFailUITitle", detail.TipFailUITitle_Text.get(), "", false);
    startRoutine(CloseAfterShow());
    if (PassLevel* flow = PassLevel::action.get()) flow->SwitchoverElfAni("stand(sad)", false);
}

engine::Routine TipFailPanel::CloseAfterShow() {
    // Only the routine is suspended here; InitUI carries on, so the elf's animation starts while
    // the banner stands.
    co_await engine::wait(kShowSeconds);
    // Only the banner itself is closed: whatever the player opened on top stays.
    if (UI::Instance().GetTopPanelType() == UIPanelType::TipFail) UI::Instance().ClosePanel(true);
}

// Tied to the exit and not to the timer, so closing the banner by another route leads to Lose as
// well.
void TipFailPanel::OnExit() { UI::Instance().OpenPanel(UIPanelType::Lose); }
