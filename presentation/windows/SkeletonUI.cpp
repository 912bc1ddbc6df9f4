#include "presentation/windows/SkeletonUI.h"

#include "engine/ui/Button.h"
#include "presentation/BaseUIAnimation.h"

void SkeletonUI::OnStart() {
    engine::Node* close = node().find("Panel/CloseBtn");
    auto* button = close ? close->getComponent<engine::ui::Button>() : nullptr;
    if (!button) return;
    button->onClick.add([this, close] {
        // The older windows' click gate: one tap at a time, acted on after the press animation.
        if (!BaseUIAnimation::bClickButton) return;
        if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ClickButton(close);
        startRoutine(CloseAfterPress());
    });
}

engine::Routine SkeletonUI::CloseAfterPress() {
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    CloseUI();
}
