/*
 * Keeps one JSON tree of settings, filled by merging files and setting single values, and reads it
 * by dotted keys. loadFile checks a file in full before merging it, so a refused file leaves the
 * earlier values as they were. The typed getters share lookup: an absent key gives the fallback
 * silently, while a value of the wrong type or range also logs a warning that names its source.
 */
#include "engine/Settings.h"

#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/Log.h"
#include "engine/RegularFile.h"

namespace engine {

namespace {
// The value as the log shows it: its JSON text, at most 80 characters.
std::string shown(const nlohmann::json& value) {
    // Invalid UTF-8 in a value is replaced; the default handler would throw from inside the
    // warning.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return text;
}
}  // namespace

void Settings::loadFile(const std::filesystem::path& file) {
    // Settings are small; a FIFO or device in place of the file is refused, never waited on.
    const FileRead read = readRegularFile(file, kMaxFileBytes);
    if (read.missing) return;
    if (!read.text) {
        Log::error("Settings: cannot read ", file.string(), " (", read.error, "); ignored");
        return;
    }
    const std::string& in = *read.text;
    try {
        // The merge walks the tree recursively: a file nested past the cap is
        // refused while it is read, before any deep tree is built.
        bool tooDeep = false;
        nlohmann::json parsed = nlohmann::json::parse(
            in, [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
                // The root starts at depth 0, so kMaxDepth nested levels pass and the next one
                // sets the flag.
                if ((event == nlohmann::json::parse_event_t::object_start ||
                     event == nlohmann::json::parse_event_t::array_start) &&
                    depth >= kMaxDepth) {
                    tooDeep = true;
                    return false;
                }
                // Returning false drops the value, so once the cap is passed nothing more is added
                // to the tree.
                return !tooDeep;
            });
        if (tooDeep) {
            Log::error("Settings: ", file.string(), " nests deeper than ", kMaxDepth, " levels; ignored");
            return;
        }
        if (!parsed.is_object()) {
            Log::error("Settings: ", file.string(), " is not a JSON object; ignored");
            return;
        }
        merge(parsed, file.string());
    } catch (const std::exception& e) {
        Log::error("Settings: ", file.string(), " is not valid JSON (", e.what(), "); ignored");
    }
}

void Settings::merge(const nlohmann::json& values, std::string_view source) {
    // Objects merge member by member, null removes a member and other values replace:
    // {"a":1,"b":2} with {"a":null,"b":3} leaves {"b":3}.
    values_.merge_patch(values);
    recordOrigins(values, "", std::string(source));
}

// Records parents as well as leaves: {"audio":{"volume":5}} notes both "audio" and "audio.volume".
void Settings::recordOrigins(const nlohmann::json& values, const std::string& prefix, const std::string& source) {
    if (!values.is_object()) return;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        origins_[key] = source;
        recordOrigins(it.value(), key, source);
    }
}

std::string Settings::origin(std::string_view key) const {
    if (auto it = origins_.find(key); it != origins_.end()) return it->second;
    return "the settings";
}

void Settings::refuse(std::string_view key, const nlohmann::json& value, std::string_view wanted,
                      std::string_view fallback) const {
    Log::warning("Settings: ", key, " from ", origin(key), " is ", shown(value), ", not ", wanted, "; using ",
                 fallback);
}

// Walks one object per dotted part: "audio.volume" finds "audio" at the top, then "volume" in it.
// A missing part or a parent that is no object gives null. The pointer leads into values_, so it
// must not be kept across a merge or set.
const nlohmann::json* Settings::lookup(std::string_view key) const {
    const nlohmann::json* node = &values_;
    std::size_t start = 0;
    while (start <= key.size()) {
        const std::size_t dot = key.find('.', start);
        const std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return node;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const auto* v = lookup(key);
    if (!v) return std::string(fallback);
    if (v->is_string()) return v->get<std::string>();
    refuse(key, *v, "a string", Log::join('"', fallback, '"'));
    return std::string(fallback);
}

int Settings::getInt(std::string_view key, int fallback, int min, int max) const {
    const auto* v = lookup(key);
    if (!v) return fallback;
    // The parser stores non-negative whole numbers as unsigned. A negative bound cannot simply be
    // cast for that comparison, since -1 would become 18446744073709551615, so the signs of min
    // and max are tested first.
    if (v->is_number_integer()) {
        // Both signed and unsigned readings are exact: compare before narrowing.
        const bool inRange =
            v->is_number_unsigned()
                ? max >= 0 && v->get<std::uint64_t>() <= static_cast<std::uint64_t>(max) &&
                      (min <= 0 || v->get<std::uint64_t>() >= static_cast<std::uint64_t>(min))
                : v->get<std::int64_t>() >= min && v->get<std::int64_t>() <= max;
        if (inRange)
            return static_cast<int>(v->get<std::int64_t>());
    } else if (v->is_number_float()) {
        const double d = v->get<double>();
        // 3.0 is taken as 3 and 3.5 is refused. The range test comes before the cast, which is
        // undefined for values int cannot hold.
        if (d == std::floor(d) && d >= min && d <= max) return static_cast<int>(d);
    }
    refuse(key, *v, Log::join("a whole number from ", min, " to ", max), std::to_string(fallback));
    return fallback;
}

double Settings::getDouble(std::string_view key, double fallback, double min, double max) const {
    const auto* v = lookup(key);
    if (!v) return fallback;
    // Whole numbers are accepted too; NaN fails both comparisons and ends in the fallback.
    if (v->is_number() && v->get<double>() >= min && v->get<double>() <= max) return v->get<double>();
    refuse(key, *v, Log::join("a number from ", min, " to ", max), Log::join(fallback));
    return fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const auto* v = lookup(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    refuse(key, *v, "true or false", fallback ? "true" : "false");
    return fallback;
}

// Builds the path as it goes, and a plain value in the way gives place to an object: setting "a.b"
// to 1 in {"a":5} leaves {"a":{"b":1}}.
void Settings::set(std::string_view key, nlohmann::json value) {
    nlohmann::json* node = &values_;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = key.find('.', start);
        const std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!node->is_object()) *node = nlohmann::json::object();
        if (dot == std::string_view::npos) {
            (*node)[part] = std::move(value);
            return;
        }
        // A missing part is inserted as null here, which the next pass turns into an object.
        node = &(*node)[part];
        start = dot + 1;
    }
}

}  // namespace engine
