#pragma once
// The one facade over the player's preference store. Keys are full keys: the
// caller adds the "168" profile prefix itself (or uses DataManager's wrappers).
#include <string>
#include <string_view>

#include "core/Singleton.h"

class TestScript : public Singleton<TestScript> {
public:
    int GetInt(std::string_view key, int fallback = 0) const;
    // A stored number that drives a loop, a count or a time: outside
    // [min, max] it is logged, naming the key and the value, and read as missing.
    int GetIntInRange(std::string_view key, int min, int max, int fallback = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetString(std::string_view key, std::string_view value);
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    void SetFloat(std::string_view key, float value);

    bool s_HasKey(std::string_view key) const;
    bool i_HasKey(std::string_view key) const;
    bool f_HasKey(std::string_view key) const;

    // The store persists by itself; these are kept for their callers.
    void Save() {}
    void InitData() {}
    void Clear() {}
};
