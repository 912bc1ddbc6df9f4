#pragma once
// Registers the game's scenes with the engine and loads the first one.
namespace engine {
class Engine;
}

void InstallGame(engine::Engine& engine);
