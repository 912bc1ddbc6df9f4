#pragma once
// What the board's set-up reads of the current level, as plain data: the
// palette and the four cell layers, in the order of the level file.
#include <string>
#include <utility>
#include <vector>

#include "core/BUBBLEDATA.h"

struct LevelLayers {
    std::vector<std::pair<std::string, int>> gemSpawnChance;  // (kind key, odds value P)
    std::vector<BUBBLEDATA> LTbubble;  // the bubbles
    std::vector<BUBBLEDATA> LTsub;     // overlays on them
    std::vector<BUBBLEDATA> Lqvsub;    // the flying character of a fly level
    std::vector<BUBBLEDATA> LTDown;    // the magic-ball glows beneath them
};
