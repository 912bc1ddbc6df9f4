#include "level/GameUI.h"

#include <algorithm>

#include "core/LevelManager.h"
#include "core/Util.h"

void GameUI::LoadBubbleCount(bool /*binit*/) {
    LevelManager& level = LevelManager::Instance();
    level.iBubbleCount = std::max(level.iBubbleCount, 0);
}

bool GameUI::CheckOpenUI() const { return Util::GetNowOpenUI(); }

void GameUI::ShowScore(int score, engine::Node* /*obj*/, bool /*isMuTong*/, bool /*bShow*/, float /*dtime*/,
                       bool /*bPos*/) {
    iScore += std::min(score, 9999);
}
