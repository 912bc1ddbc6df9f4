#pragma once
// The one place that wires the higher layers into the lower ones: registers
// the game's scenes with the engine and loads the first one.
namespace engine {
class Engine;
}

void InstallGame(engine::Engine& engine);

// Joins every subsystem's window and panel kinds to the registries of the
// layers beneath it. InstallGame calls it; so does anything that plays parts of
// the game without installing it. Calling it again changes nothing.
void RegisterGameParts();
// Plays map level `level` as soon as the start-up has finished, through the
// same scene change as the map's level button, so that the play has the
// start-up object and the wallet to record its result on.
void StartAtLevel(engine::Engine& engine, int level);
