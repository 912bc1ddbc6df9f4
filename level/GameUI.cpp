/*
 * Answers whether an older window is open and shows the out-of-shots offer after a delay.
 */
#include "level/GameUI.h"

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/Util.h"
#include "level/PassLevel.h"
#include "presentation/panels/UI.h"

bool GameUI::CheckOpenUI() const { return Util::GetNowOpenUI(); }

engine::Routine GameUI::OpenBuyBubbleUI() {
    // The display can be destroyed during the wait, so members are used only after this check.
    const engine::Weak<GameUI> self = this;
    co_await engine::wait(LevelManager::Instance().bflylevel ? 1.1 : 0.6);
    if (!self || PassLevel::bWin) co_return;
    DataManager::Instance().bAutoOpen = true;
    KillNowBuyBubble();
    UI::Instance().OpenPanel(UIPanelType::NowBuyBubbleUI);
}
