#include "level/GameUI.h"

#include <algorithm>
#include <string>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/Util.h"
#include "engine/ui/Text.h"
#include "level/PassLevel.h"
#include "presentation/panels/UI.h"

void GameUI::LoadBubbleCount(bool /*binit*/) {
    LevelManager& level = LevelManager::Instance();
    level.iBubbleCount = std::max(level.iBubbleCount, 0);
    if (engine::Node* counter = BubbleCountText.get())
        if (auto* text = counter->getComponent<engine::ui::Text>()) text->setText(std::to_string(level.iBubbleCount));
}

bool GameUI::CheckOpenUI() const { return Util::GetNowOpenUI(); }

engine::Routine GameUI::OpenBuyBubbleUI() {
    const engine::Weak<GameUI> self = this;
    co_await engine::wait(LevelManager::Instance().bflylevel ? 1.1 : 0.6);
    if (!self || PassLevel::bWin) co_return;
    DataManager::Instance().bAutoOpen = true;
    KillNowBuyBubble();
    UI::Instance().OpenPanel(UIPanelType::NowBuyBubbleUI);
}

void GameUI::CutHp(int iHp) {
    iBossHp -= iHp;
    if (iBossHp > 0 || PassLevel::bWin) return;
    PassLevel::bWin = true;
    if (PassLevel* flow = PassLevel::action.get()) flow->FlyOver();
}
