/*
 * Accepts a font name only if its resource parses to the expected shape; the entries of "faces"
 * are not inspected, and the result holds just the name.
 */
#include "core/FontAsset.h"

#include "engine/Resources.h"

std::optional<FontAsset> FontAsset::Load(const engine::Resources& resources, std::string_view name) {
    const std::string path = "Font/" + std::string(name);
    if (!resources.exists(path)) return std::nullopt;
    const std::optional<nlohmann::json> json = resources.loadJson(path);
    if (!json || !json->is_object()) return std::nullopt;
    const auto faces = json->find("faces");
    if (faces == json->end() || !faces->is_array() || faces->empty()) return std::nullopt;
    return FontAsset{std::string(name)};
}
