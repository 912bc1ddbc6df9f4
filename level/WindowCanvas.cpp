/*
 * Looks up the level camera through the display that is running now.
 */
#include "level/WindowCanvas.h"

#include "engine/Node.h"
#include "level/GameUI.h"

engine::Node* WindowCanvas::LevelCamera() {
    GameUI* display = GameUI::action.get();
    return display ? display->mainCamera.get() : nullptr;
}
