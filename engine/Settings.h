#pragma once
// Settings: values the game reads but never hard-codes (service hosts, advert
// unit ids, stand-in behaviour). Defaults ship in resources; the player's own
// settings file in the data folder overrides them key by key.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
public:
    Settings() = default;

    // Objects and arrays nest at most this deep in a settings file.
    static constexpr int kMaxDepth = 64;
    // A settings file larger than this is refused unread.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // Merges a JSON object file into the settings; a missing file is fine,
    // a broken or too deeply nested one is reported and ignored.
    void loadFile(const std::filesystem::path& file);
    // `source` names where the values came from in the log lines about them.
    void merge(const nlohmann::json& values, std::string_view source = "the game's code");

    // Keys are dotted paths: "time.host". A value of the wrong type, not a
    // whole number (for getInt) or outside [min, max] is logged, naming the
    // key, its file and the value, and reads as the fallback.
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback = 0, int min = std::numeric_limits<int>::min(),
               int max = std::numeric_limits<int>::max()) const;
    double getDouble(std::string_view key, double fallback = 0, double min = -std::numeric_limits<double>::max(),
                     double max = std::numeric_limits<double>::max()) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    bool has(std::string_view key) const { return lookup(key) != nullptr; }
    void set(std::string_view key, nlohmann::json value);

    const nlohmann::json& all() const { return values_; }

private:
    const nlohmann::json* lookup(std::string_view key) const;
    void recordOrigins(const nlohmann::json& values, const std::string& prefix, const std::string& source);
    std::string origin(std::string_view key) const;
    void refuse(std::string_view key, const nlohmann::json& value, std::string_view wanted,
                std::string_view fallback) const;

    nlohmann::json values_ = nlohmann::json::object();
    std::map<std::string, std::string, std::less<>> origins_;  // dotted key -> where it was set
};

}  // namespace engine
