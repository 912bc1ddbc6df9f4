#pragma once
// The one facade over the player's preference store. Keys are full keys: the
// caller adds the "168" profile prefix itself (or uses DataManager's wrappers).
#include <string>
#include <string_view>

#include "core/Singleton.h"

class TestScript : public Singleton<TestScript> {
public:
    // Read by the key's row in core/Keys: a number out of its range is logged
    // and read as missing, a flag reads 1 for any stored value but 0.
    int GetInt(std::string_view key, int fallback = 0) const;
    // A narrower range for one reader: outside [min, max] it is logged, naming
    // the key and the value, and read as missing.
    int GetIntInRange(std::string_view key, int min, int max, int fallback = 0) const;
    void SetInt(std::string_view key, int value);
    // Adds to a counter or balance, saturating at the ends of its range; the new value.
    int AddInt(std::string_view key, long long delta);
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
