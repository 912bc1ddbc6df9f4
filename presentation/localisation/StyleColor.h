#pragma once
// Colours of the text style table: a cell "r-g-b" of three numbers on the
// 0..255 scale. Each channel is clamped to 0..255 and rounded half to even into
// 8 bits; alpha is always 255. A minus sign at the start of a number (the
// cell's start, or right after a separating "-") belongs to the number.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Math.h"

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;

    engine::Color toColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
};

// The colour of a cell, or nothing when it is not three numbers.
std::optional<Color32> ParseStyleColor(std::string_view cell);

// One channel of 0..255 as the style table stores it (clamped, half to even).
std::uint8_t StyleChannel(double value);
