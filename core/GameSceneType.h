#pragma once
// What the game scene plays.
enum class GameSceneType {
    normal = 0,  // a map, challenge or boss level
    fuben = 1,   // a level of the event mode's chain
};
