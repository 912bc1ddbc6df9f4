/*
 * Runs the win banner window until a tap or the timer closes it. OnStart sets canvas, title and
 * effect, then starts CloseLater, while update watches for touches; both ways meet in
 * CloseTipWinUI, where closing_ lets the first one through.
 */
#include "level/TipWinUI.h"

#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "level/TipWinPanel.h"
#include "level/WindowCanvas.h"
#include "presentation/BaseUIAnimation.h"

void TipWinUI::OnStart() {
    action = this;
    SetCanvasCamera(WindowCanvas::LevelCamera(), CanvasOnCamera::Plane);
    engine::Node* title = node().find(std::string(kTitlePath));
    TipWinUITitle = title ? title->getComponent<engine::ui::Text>() : nullptr;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont("TipWinUITitle", TipWinUITitle.get(), "", false);
    WinBanner::ShowEffect(node().parent(), fx_completeObj);
    startRoutine(CloseLater());
}

void TipWinUI::update(float /*dt*/) {
    engine::InputSystem& input = engine::InputSystem::of(engine());
    if (!input.pointerPressedThisFrame() || closing_) return;
    engine::Node* hit = engine::ui::UiSystem::of(engine()).raycast(input.pointerPosition());
    // A touch that hits nothing also closes. The name is matched by substring, so a hit on
    // "TipWinUITitle" counts as the banner and leaves it open.
    if (!hit || hit->name().find("TipWinUI") == std::string::npos) CloseTipWinUI();
}

engine::Routine TipWinUI::CloseLater() {
    co_await engine::wait(WinBanner::kShowSeconds);
    CloseTipWinUI();
}

void TipWinUI::CloseTipWinUI() {
    if (closing_) return;
    closing_ = true;
    // The framework's follow-up starts the win sweep once the banner has gone.
    CloseUI(false, false, false);
}
