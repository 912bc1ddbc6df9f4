#include "level/WindowCanvas.h"

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "level/GameUI.h"

engine::Node* WindowCanvas::LevelCamera() {
    GameUI* display = GameUI::action.get();
    return display ? display->mainCamera.get() : nullptr;
}

void WindowCanvas::OnCamera(engine::Node* window, engine::Node* camera) {
    if (!window || !camera) return;
    if (auto* canvas = window->getComponent<engine::ui::Canvas>()) {
        canvas->screenSpaceCamera = true;
        canvas->worldCamera = camera;
    }
}
