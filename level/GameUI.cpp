#include "level/GameUI.h"

#include <algorithm>

#include "core/LevelManager.h"

void GameUI::LoadBubbleCount(bool /*binit*/) {
    LevelManager& level = LevelManager::Instance();
    level.iBubbleCount = std::max(level.iBubbleCount, 0);
}
