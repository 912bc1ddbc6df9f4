#pragma once
// A showcase scene of the media layer (widgets, texts in every script the game
// uses, drawn bubbles, placeholders): the screenshot test draws it, and the
// game shows it in its window with --demo-scene.
namespace engine {

class Engine;

inline constexpr const char* kMediaDemoScene = "MediaDemo";
inline constexpr const char* kMediaDemoTemplate = "Prefabs/Test/MediaDemo";

// Registers the scene (and its small behaviour) with the engine.
void registerMediaDemoScene(Engine& engine);

}  // namespace engine
