#pragma once
// Game resources by path under the resource root, extension optional.
// A path that would leave the root is refused.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path root);
    // A text resource larger than this is refused unread.
    static constexpr std::size_t kMaxTextBytes = std::size_t{64} << 20;

    const std::filesystem::path& root() const { return root_; }

    // The file for a resource path: tried as given, then with each known extension.
    std::optional<std::filesystem::path> resolve(std::string_view path) const;
    std::optional<std::filesystem::path> resolve(std::string_view path, const std::vector<std::string>& extensions) const;
    bool exists(std::string_view path) const { return resolve(path).has_value(); }

    // Logs an error and returns nothing when the resource is missing or unreadable.
    std::optional<std::string> loadText(std::string_view path) const;
    // Like loadText, and also nothing (with a logged error) when the JSON does not parse.
    std::optional<nlohmann::json> loadJson(std::string_view path) const;

    // True when the path stays inside the root (no absolute path, no "..").
    static bool isSafe(std::string_view path);

    // The default root: $BUBBLE_RESOURCES, else resources/ beside the program or in the source tree.
    static std::filesystem::path defaultRoot();

private:
    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
};

}  // namespace engine
