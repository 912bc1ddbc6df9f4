#pragma once
// Configuration tables, run-time flags and the prefixed player-value wrappers.
#include <string>
#include <string_view>

#include "core/Singleton.h"

class DataManager : public Singleton<DataManager> {
public:
    // Profile prefix of every player value.
    static inline const std::string SDBNO = "168";

    void SaveUserDate(std::string_view name, int value);
    void SaveUserDate(std::string_view name, std::string_view value);
    void SaveUserDate(std::string_view name, const char* value) { SaveUserDate(name, std::string_view(value)); }
    void SaveUserDate(std::string_view name, float value);
    int GetUserDataI(std::string_view name) const;
    float GetUserDataF(std::string_view name) const;
    std::string GetUserDataS(std::string_view name) const;
};
