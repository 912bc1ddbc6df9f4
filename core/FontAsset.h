#pragma once
// A signed-distance-field font asset: the resource "Font/" + name, which
// lists the font faces the text renderer draws that font's texts with.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

struct FontAsset {
    std::string name;  // what a text widget names as its font

    // The asset of that name, or nothing when the resource is missing or is not
    // a font asset (a JSON object with a non-empty "faces" list).
    static std::optional<FontAsset> Load(const engine::Resources& resources, std::string_view name);
    bool operator==(const FontAsset&) const = default;
};
