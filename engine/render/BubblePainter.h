#pragma once
// Procedural pictures, painted on the CPU into 32-bit ARGB pixels (straight
// alpha): bubbles by colour and kind, and the placeholders that stand in for
// sprite files that are missing.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/BubbleLook.h"
#include "engine/render/PixelImage.h"

namespace engine {

// The base colour of a bubble colour (opaque).
Color bubbleBaseColor(BubbleColor color);

// A square picture of the bubble, size pixels wide.
PixelImage paintBubble(BubbleLook look, int size);

// A rounded panel in a colour taken from the name, with a darker rim; the
// caller writes the initials on it.
PixelImage paintPlaceholder(std::string_view name, int width, int height);
Color placeholderColor(std::string_view name);

// "Img/ui/btn_close_2" gives "BC": the first letters of the first two words of
// the file name (one word gives its first two letters).
std::string placeholderInitials(std::string_view path);

}  // namespace engine
