/*
 * Hooks the close button up so that a click goes through the shared press handling before the
 * window closes; a template without the button gets no handler.
 */
#include "presentation/windows/SkeletonUI.h"

#include "engine/ui/Button.h"
#include "presentation/BaseUIAnimation.h"

void SkeletonUI::OnStart() {
    engine::Node* close = node().find("Panel/CloseBtn");
    auto* button = close ? close->getComponent<engine::ui::Button>() : nullptr;
    if (!button) return;
    button->onClick.add([this, close] { BaseUIAnimation::ClickThen(*this, close, [this] { CloseUI(); }); });
}
