/*
 * Finds a resource file under the root and loads it as text or JSON. The path is first checked as
 * written, then a candidate is checked again once its links are resolved, and loading reads it
 * under a size cap. loadJson builds on loadText and that on resolve, so a failure at any of these
 * stages ends as an empty optional.
 */
#include "engine/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/RegularFile.h"

namespace engine {

namespace {
// Order decides when several files share a name: with map.txt and map.json present, "map" finds
// map.txt.
const std::vector<std::string> kExtensions = {".txt", ".json", ".csv", ".bytes", ".png", ".jpg",
                                              ".wav", ".ogg", ".mp3", ".ttf",  ".otf"};

// Compares whole path components, so /data/res2 is not inside /data/res, though a plain string
// prefix test would say so.
bool isInside(const std::filesystem::path& root, const std::filesystem::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c)
        if (c == candidate.end() || *r != *c) return false;
    return true;
}
}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    // Candidates are compared in resolved form, so the root is resolved too; otherwise a root
    // reached through a link would contain none of its own files.
    canonicalRoot_ = std::filesystem::weakly_canonical(root_, ec);
    if (ec) canonicalRoot_ = root_;
}

bool Resources::isSafe(std::string_view path) {
    if (path.empty()) return false;
    if (path.front() == '/' || path.front() == '\\' || path.find('\0') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(path)};
    // Only a whole component counts: "a/../b" is refused, while "a..b" is an ordinary name.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> Resources::resolve(std::string_view path) const {
    return resolve(path, kExtensions);
}

std::optional<std::filesystem::path> Resources::resolve(std::string_view path,
                                                        const std::vector<std::string>& extensions) const {
    if (!isSafe(path)) {
        Log::error("Resources: refused the path \"", path, "\": it leaves the resource folder");
        return std::nullopt;
    }
    std::error_code ec;
    auto accept = [&](const std::filesystem::path& candidate) -> std::optional<std::filesystem::path> {
        // A candidate that does not exist is passed over without a log line, since resolve tries
        // several names.
        if (!std::filesystem::is_regular_file(candidate, ec)) return std::nullopt;
        // A link inside the folder must not point outside it either.
        auto real = std::filesystem::weakly_canonical(candidate, ec);
        if (ec || !isInside(canonicalRoot_, real)) {
            Log::error("Resources: refused \"", candidate.string(), "\": it resolves outside the resource folder");
            return std::nullopt;
        }
        return candidate;
    };
    const std::filesystem::path base = root_ / std::string(path);
    if (auto found = accept(base)) return found;
    for (const auto& ext : extensions) {
        std::filesystem::path withExt = base;
        // Appends to the name instead of replacing an extension: "level.1" becomes "level.1.txt".
        withExt += ext;
        if (auto found = accept(withExt)) return found;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    auto file = resolve(path);
    if (!file) {
        Log::error("Resources: missing resource \"", path, "\"");
        return std::nullopt;
    }
    // The file can vanish or change after resolve found it, so the read reports its own failures.
    const FileRead read = readRegularFile(*file, kMaxTextBytes);
    if (!read.text) {
        Log::error("Resources: cannot read \"", file->string(), "\" (", read.missing ? "missing" : read.error, ")");
        return std::nullopt;
    }
    std::string text = std::move(*read.text);
    // Text assets may carry a byte-order mark; the game never wants it.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.erase(0, 3);
    return text;
}

std::optional<nlohmann::json> Resources::loadJson(std::string_view path) const {
    auto text = loadText(path);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const std::exception& e) {
        Log::error("Resources: \"", path, "\" is not valid JSON: ", e.what());
        return std::nullopt;
    }
}

std::filesystem::path Resources::defaultRoot() {
    if (const char* env = std::getenv("BUBBLE_RESOURCES"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the program's folder towards the filesystem root, which is itself not tried:
        // a program in /src/game/build finds /src/game/resources if that holds Data.
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (std::filesystem::is_directory(dir / "resources" / "Data", ec)) return dir / "resources";
    }
#ifdef BUBBLE_SOURCE_DIR
    return std::filesystem::path(BUBBLE_SOURCE_DIR) / "resources";
#else
    return "resources";
#endif
}

}  // namespace engine
