#include "map/MapEntryPage.h"

#include <algorithm>

#include "core/LevelManager.h"
#include "core/UserManager.h"

int MapEntryPage::Choose() {
    LevelManager& level = LevelManager::Instance();
    UserManager& user = UserManager::Instance();
    user.LoadNowPassLevelNumber();
    // A restart from the quit panel sets all its page corrections at once; a
    // plain quit clears bRstart2, bRstart4 and bRstart5, so those tell a restart.
    const bool restart = level.bRstart2 || level.bRstart4 || level.bRstart5;
    level.bRstart2 = level.bRstart4 = level.bRstart5 = level.bRstart6 = false;
    int page = 0;
    if (level.bFirstInMap) {
        page = user.iNowMapID;
    } else {
        int id = level.iNowSelectLevelIndex;
        // After a win the map opens on the next level's chapter.
        if (!level.bExit && !level.bLoseGame) ++id;
        id = std::min(id, LevelManager::iMaxLevelID);
        page = user.GetMapForLevelID(id) - 1;
        // After a restart, the chapter of the level played.
        if (restart && id >= 5) page = user.GetMapForLevelID(id - 1) - 1;
    }
    return std::clamp(page, 0, UserManager::iMapCount - 1);
}
