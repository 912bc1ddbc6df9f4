#pragma once
// The vertical two-colour gradient the window templates put on plain texts.
// So far it keeps its two colours; the text styling gives it its look.
#include <cstdint>

#include "engine/Node.h"

class Gradient : public engine::Component {
public:
    struct Color32 {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
    };
    Color32 topColor;
    Color32 bottomColor{0, 0, 0, 255};
};
