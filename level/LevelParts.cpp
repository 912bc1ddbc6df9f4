#include "level/LevelParts.h"

#include "core/OpenWindows.h"
#include "core/PayManager.h"
#include "level/BuyBubbleUI.h"
#include "level/BuyGangUI.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/LoseUI.h"
#include "level/NowBuyBubbleUI.h"
#include "level/PassLevel.h"
#include "level/PlayUI.h"
#include "level/QuitUI.h"
#include "level/SkillTipUI.h"
#include "level/TipWinUI.h"
#include "level/WinUI.h"
#include "engine/template/ComponentRegistry.h"
#include "level/NextLevelControl.h"
#include "level/Play2Panel.h"
#include "level/PlayPanel.h"
#include "level/PlaySkillSelect.h"
#include "level/SkillTipPanel.h"
#include "level/WinPanmove.h"
#include "presentation/panels/PanelCatalog.h"
#include "presentation/windows/BaseUI.h"
#include "presentation/windows/UIManager.h"

void RegisterLevelParts() {
    // The windows whose being open holds back touch handling elsewhere.
    OpenWindows::Join([] { return bool(BuyBubbleUI::action); });
    OpenWindows::Join([] { return bool(NowBuyBubbleUI::action); });
    OpenWindows::Join([] { return bool(BuyGangUI::action); });
    OpenWindows::Join([] { return bool(TipWinUI::action); });
    OpenWindows::Join([] { return bool(QuitUI::action); });
    OpenWindows::Join([] { return bool(WinUI::action); });
    OpenWindows::Join([] { return bool(PlayUI::action); });
    OpenWindows::Join([] { return bool(LoseUI::action); });
    OpenWindows::Join([] { return bool(SkillTipUI::action); });
    // The game core's view of the display and the goal controller.
    InLevelDisplay::Current = []() -> InLevelDisplay* { return GameUI::action.get(); };
    InLevelGoal::Current = []() -> InLevelGoal* { return PassLevel::action.get(); };
    // The wallet's skill changes show in the level.
    PayManager::ResSkillCount = [](int iSkillType) {
        if (GameUI::action) GameUI::action->ResSkillCount(iSkillType);
    };
    // Closing a guide window moves the level's guide on.
    BaseUI::nextGuide = [] {
        if (GameGuide* guide = GameGuide::Instance.get()) guide->nextGuide();
    };
    // The flower mode's boss level shows its reward in the level.
    UIManager::BossReward = [] {
        if (GameUI* display = GameUI::action.get()) display->BossReward();
    };
    // ---- the level start, its boosters and the win screen
    JoinPanelClass(PanelClassOf<PlayPanel>("PlayPanel", UIPanelType::Play));
    JoinPanelClass(PanelClassOf<Play2Panel>("Play2Panel", UIPanelType::Play2));
    JoinPanelClass(PanelClassOf<Play3Panel>("Play3Panel", UIPanelType::Play3));
    JoinPanelClass(PanelClassOf<SkillTipPanel>("SkillTipPanel", UIPanelType::SkillTip));
    engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
    registry.add<PlaySkillSelect>("PlaySkillSelect");
    registry.add<NextLevelControl>("NextLevelControl");
    registry.add<WinPanmove>("WinPanmove");
}
