#pragma once
// The player's progress. So far only its constants are here.
#include "core/Singleton.h"

class UserManager : public Singleton<UserManager> {
public:
    // Chapters of the world map.
    static constexpr int iMapCount = 26;
};
