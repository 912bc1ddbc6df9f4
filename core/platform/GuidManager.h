#pragma once
// The player id every analytics event carries: a random UUID made once per
// installation and kept under the bare preference "USERGUID_PLAYERPREFS_KEY".
#include <string>

class GuidManager {
public:
    static constexpr const char* USERGUID_PLAYERPREFS_KEY = "USERGUID_PLAYERPREFS_KEY";
    static std::string UserGuid();
};
