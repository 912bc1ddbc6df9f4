#pragma once
// The game scene: the board of one level with its camera, queue and shooter,
// and the level flow's objects around it. Built from the template
// "Prefabs/Game/GameScene" for the level LevelManager has selected.
namespace engine {
class Engine;
}

class GameScene {
public:
    static constexpr const char* kSceneName = "GameScene";
    static constexpr const char* kTemplate = "Prefabs/Game/GameScene";

    // Makes the scene's behaviours known to the templates and registers the scene.
    static void Register(engine::Engine& engine);
};
