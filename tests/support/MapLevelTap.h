#pragma once
// A player's tap on a level button of the map page shown: pressed and
// released over the button's centre on the screen, a frame apart.
#include "engine/Engine.h"
#include "engine/Math.h"

namespace testsupport {

// The map page shows its level buttons.
bool MapButtonsShown();
// The screen point of a level's button on the page shown; false when the
// page has no such button.
bool LevelButtonOnScreen(engine::Engine& engine, int level, engine::Vec2& screen);
// Taps the button; false when the page has none for the level.
bool TapLevelButton(engine::Engine& engine, int level, float frame = 0.01f);

}  // namespace testsupport
