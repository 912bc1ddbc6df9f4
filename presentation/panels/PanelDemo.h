#pragma once
// A showcase of the panels: the level-start panel slides in with the
// language panel as its follow-up, and a short script taps their buttons
// (squash, click sound, handler) before handing over to the player. The game
// shows it with --demo-panels; the screenshot checks draw it.
namespace engine {
class Engine;
}

inline constexpr const char* kPanelDemoScene = "PanelDemo";
inline constexpr const char* kPanelDemoTemplate = "Prefabs/Test/PanelDemo";

void registerPanelDemoScene(engine::Engine& engine);
