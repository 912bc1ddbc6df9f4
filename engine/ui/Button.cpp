/*
 * Tracks a button's pressed and hovered state and runs its click list. Permission is checked
 * afresh at the click, so a button switched off after the press runs nothing.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Canvas.h"

namespace engine::ui {

bool groupsAllowInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        bool stop = false;
        for (const auto& c : n->components()) {
            const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            if (!g->interactable) return false;
            // Acts after the whole node is scanned, so another group on it can still refuse.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

bool Button::isInteractable() const { return interactable && groupsAllowInteraction(node()); }

void Button::onPointerDown(PointerEventData&) {
    if (isInteractable()) pressed_ = true;
}

void Button::onPointerUp(PointerEventData&) { pressed_ = false; }

void Button::onPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

void Button::onPointerEnter(PointerEventData&) { hovered_ = true; }

void Button::onPointerExit(PointerEventData&) { hovered_ = false; }

void Button::onDisable() {
    // Handlers are gathered from enabled components, so a disabled button would miss its up and
    // exit events.
    pressed_ = false;
    hovered_ = false;
}

}  // namespace engine::ui
