#pragma once
// A button: runs its click list on a click while it is interactable (its own
// flag and every canvas group above it).
#include "engine/ui/ActionList.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
public:
    ActionList<> onClick;
    bool interactable = true;

    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }

    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onPointerClick(PointerEventData& data) override;
    void onPointerEnter(PointerEventData& data) override;
    void onPointerExit(PointerEventData& data) override;
    void onDisable() override;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

// Whether the canvas groups above (and on) the node let its widgets be used.
bool groupsAllowInteraction(const Node& node);

}  // namespace engine::ui
