#pragma once
// Settings: values the game reads but never hard-codes (service hosts, advert
// unit ids, stand-in behaviour). Defaults ship in resources; the player's own
// settings file in the data folder overrides them key by key.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
public:
    Settings() = default;

    // Merges a JSON object file into the settings; a missing file is fine,
    // a broken one is reported and ignored.
    void loadFile(const std::filesystem::path& file);
    void merge(const nlohmann::json& values);

    // Keys are dotted paths: "time.host".
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    bool has(std::string_view key) const { return lookup(key) != nullptr; }
    void set(std::string_view key, nlohmann::json value);

    const nlohmann::json& all() const { return values_; }

private:
    const nlohmann::json* lookup(std::string_view key) const;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
