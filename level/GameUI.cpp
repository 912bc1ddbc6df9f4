#include "level/GameUI.h"

#include <algorithm>
#include <string>

#include "core/LevelManager.h"
#include "core/Util.h"
#include "engine/ui/Text.h"

void GameUI::LoadBubbleCount(bool /*binit*/) {
    LevelManager& level = LevelManager::Instance();
    level.iBubbleCount = std::max(level.iBubbleCount, 0);
    if (engine::Node* counter = BubbleCountText.get())
        if (auto* text = counter->getComponent<engine::ui::Text>()) text->setText(std::to_string(level.iBubbleCount));
}

bool GameUI::CheckOpenUI() const { return Util::GetNowOpenUI(); }
