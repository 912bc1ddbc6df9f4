#include "engine/Settings.h"

#include <fstream>

#include "engine/Log.h"

namespace engine {

void Settings::loadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file);
    try {
        nlohmann::json parsed = nlohmann::json::parse(in);
        if (!parsed.is_object()) {
            Log::error("Settings: ", file.string(), " is not a JSON object; ignored");
            return;
        }
        merge(parsed);
    } catch (const std::exception& e) {
        Log::error("Settings: ", file.string(), " is not valid JSON (", e.what(), "); ignored");
    }
}

void Settings::merge(const nlohmann::json& values) { values_.merge_patch(values); }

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
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

int Settings::getInt(std::string_view key, int fallback) const {
    const auto* v = lookup(key);
    return v && v->is_number() ? v->get<int>() : fallback;
}

double Settings::getDouble(std::string_view key, double fallback) const {
    const auto* v = lookup(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const auto* v = lookup(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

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
        node = &(*node)[part];
        start = dot + 1;
    }
}

}  // namespace engine
