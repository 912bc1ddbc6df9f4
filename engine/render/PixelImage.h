#pragma once
// Pixels on the CPU: 32-bit ARGB, straight alpha, row 0 at the top.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    int red(int x, int y) const { return static_cast<int>((at(x, y) >> 16) & 0xFF); }
    int green(int x, int y) const { return static_cast<int>((at(x, y) >> 8) & 0xFF); }
    int blue(int x, int y) const { return static_cast<int>(at(x, y) & 0xFF); }
};

// Reads a PNG (or another picture SDL_image knows); nothing when it cannot.
std::optional<PixelImage> readImageFile(const std::filesystem::path& file);

}  // namespace engine
