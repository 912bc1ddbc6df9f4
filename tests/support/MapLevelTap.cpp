/*
 * Finds a level's button through the current BtnManager and drives it with pointer input instead
 * of calling its handler. TapLevelButton takes the point from LevelButtonOnScreen and steps the
 * engine itself, so a caller gets the game two frames later.
 */
#include "tests/support/MapLevelTap.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "map/BtnManager.h"
#include "map/LevelBtnScript.h"

namespace testsupport {

bool MapButtonsShown() {
    BtnManager* layer = BtnManager::action.get();
    return layer && !layer->LBtnObj.empty() && layer->LBtnObj.front();
}

bool LevelButtonOnScreen(engine::Engine& engine, int level, engine::Vec2& screen) {
    BtnManager* layer = BtnManager::action.get();
    LevelBtnScript* button = layer ? layer->ButtonOf(level) : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!button || !camera || !button->BtnObj) return false;
    screen = camera->worldToScreenPoint(button->BtnObj->position(), engine::ui::UiSystem::of(engine).screenSize());
    return true;
}

bool TapLevelButton(engine::Engine& engine, int level, float frame) {
    engine::Vec2 at;
    if (!LevelButtonOnScreen(engine, level, at)) return false;
    engine::InputSystem& input = engine::InputSystem::of(engine);
    input.pointerDown(at);
    // Puts the press and the release in different frames; the second step lets the release be
    // processed before returning.
    engine.step(frame);
    input.pointerUp(at);
    engine.step(frame);
    return true;
}

}  // namespace testsupport
