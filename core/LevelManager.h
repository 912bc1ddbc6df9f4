#pragma once
// The level being played. So far only its constants are here.
#include "core/Singleton.h"

class LevelManager : public Singleton<LevelManager> {
public:
    // Highest map level id.
    static constexpr int iMaxLevelID = 600;
    // Levels and the language and flower tables from a web address instead of
    // the resources: off in this edition, and nothing switches it on.
    static constexpr bool bWwwDataFlag = false;

protected:
    void Init() override {}
};
