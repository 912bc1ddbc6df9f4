#pragma once
// One cell of a level layer, as the level file gives it ("x" is the row, "y" the column).
#include <string>

struct BUBBLEDATA {
    std::string key;  // row key of the bubble kind table "Bubble" (for overlays, the overlay's key)
    int row = 0;
    int col = 0;
    int s = 0;
    int i = 0;
};
