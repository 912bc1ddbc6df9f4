#include "core/GameSetup.h"

#include "core/InitGame.h"
#include "engine/Engine.h"

void InstallGame(engine::Engine& engine) {
    // The first scene holds the persistent start-up object and the title.
    engine.registerScene("InitGame", [](engine::Engine& e) { e.createNode("InitGame")->addComponent<InitGame>(); });
    engine.loadScene("InitGame");
}
