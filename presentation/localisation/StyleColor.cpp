#include "presentation/localisation/StyleColor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/ConfigTable.h"

std::uint8_t StyleChannel(double value) {
    // The table's colours went through the 0..1 scale and back; x / 255 * 255
    // is x, so clamping and rounding the value itself gives the same channel
    // without the float error that would move an exact half.
    const double clamped = std::clamp(value, 0.0, 255.0);
    return static_cast<std::uint8_t>(std::nearbyint(clamped));
}

std::optional<Color32> ParseStyleColor(std::string_view cell) {
    std::array<double, 3> channels{};
    std::size_t count = 0;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= cell.size(); ++i) {
        const bool end = i == cell.size();
        // A "-" right at the start of a number is its sign, not a separator.
        if (!end && (cell[i] != '-' || i == begin)) continue;
        if (count == channels.size()) return std::nullopt;
        const std::optional<float> v = ConfigTable::ToFloat(cell.substr(begin, i - begin));
        if (!v || !std::isfinite(*v)) return std::nullopt;
        channels[count++] = *v;
        begin = i + 1;
    }
    if (count != channels.size()) return std::nullopt;
    return Color32{StyleChannel(channels[0]), StyleChannel(channels[1]), StyleChannel(channels[2]), 255};
}
