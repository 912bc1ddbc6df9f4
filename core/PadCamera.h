#pragma once
// Phone or tablet, from the screen's size and density.
#include "engine/Node.h"

class PadCamera : public engine::Component {
public:
    static constexpr double kTabletInches = 7.0;

    // A diagonal under 7 inches is a phone. An unknown density counts as a phone,
    // the layout the game is drawn for.
    static bool isPhone();
    static bool isPhone(int width, int height, float dpi);
    static bool IsIPhone();
};
