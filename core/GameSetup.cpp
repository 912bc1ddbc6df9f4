#include "core/GameSetup.h"

#include "engine/Engine.h"

void InstallGame(engine::Engine& engine) {
    // The first scene holds the persistent start-up object and the title.
    engine.registerScene("InitGame", [](engine::Engine&) {});
    engine.loadScene("InitGame");
}
