#include "level/LevelParts.h"

#include "board/BubbleSpawner.h"
#include "core/OpenWindows.h"
#include "core/PayManager.h"
#include "engine/template/ComponentRegistry.h"
#include "level/BuyBubbleUI.h"
#include "level/BuyGangUIPanel.h"
#include "level/BuyGangUI.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/GuideMaxUI.h"
#include "level/GuideMaxUIPanel.h"
#include "level/GuideMinUI.h"
#include "level/GuideMinUIPanel.h"
#include "level/finger_slide.h"
#include "level/LosePanel.h"
#include "level/LoseUI.h"
#include "level/NowBuyBubbleUI.h"
#include "level/NowBuyBubbleUIPanel.h"
#include "level/PassLevel.h"
#include "level/PauseUI.h"
#include "level/PlayUI.h"
#include "level/QuitUI.h"
#include "level/QuitUIPanel.h"
#include "level/ReadyGoUI.h"
#include "level/ReadyGoUIPanel.h"
#include "level/SkillTipUI.h"
#include "level/TipFailPanel.h"
#include "level/TipFailUI.h"
#include "level/TipWinPanel.h"
#include "level/TipWinUI.h"
#include "level/WinPanel.h"
#include "level/WinUI.h"
#include "presentation/InLevelFeedback.h"
#include "presentation/ScreenFurniture.h"
#include "engine/template/ComponentRegistry.h"
#include "level/Play2Panel.h"
#include "level/PlayPanel.h"
#include "level/PlaySkillSelect.h"
#include "level/SkillTipPanel.h"
#include "level/WinPanmove.h"
#include "presentation/panels/PanelCatalog.h"
#include "core/platform/InitAndroid.h"
#include "presentation/windows/BaseUI.h"
#include "presentation/windows/CloseFollowUpRules.h"
#include "presentation/windows/UIManager.h"
#include "core/platform/InitAndroid.h"

namespace {

// A panel class of the level joins the panel catalog (and with it the template factory).
template <class Panel, class Binding>
void JoinLevelPanel(std::string_view name, UIPanelType kind) {
    const PanelClassInfo info{name, kind, [] { return Binding::Binding().outline(); },
                              [](engine::Node& node, const engine::TemplateFields&) -> engine::Component* {
                                  return node.addComponent<Panel>();
                              }};
    JoinPanelClass(info);
}

}  // namespace

namespace {

// Runs a step on the object in a slot; false when the object is gone.
template <class C, class Step>
bool onLive(const engine::Weak<C>& slot, Step step) {
    C* object = slot.get();
    if (object) step(*object);
    return object != nullptr;
}

}  // namespace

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
    // The steps that follow a closed window in the level.
    CloseFollowUpRules::WinFallBubble = [] {
        return onLive(BubbleSpawner::Instance, [](BubbleSpawner& board) { board.WinFallBubble(); });
    };
    CloseFollowUpRules::bGameStart = [] {
        return onLive(PassLevel::action, [](PassLevel& flow) { flow.bGameStart = true; });
    };
    CloseFollowUpRules::InitUserSkillAni = [] {
        return onLive(GameUI::action, [](GameUI& display) { display.InitUserSkillAni(); });
    };
    CloseFollowUpRules::initGuide = [] {
        return onLive(GameGuide::Instance, [](GameGuide& guide) { guide.initGuide(); });
    };
    // The pause window's state, and whether the board has set up its level.
    ScreenFurniture::PauseUIbPauseOff = [](engine::Node* window) {
        if (auto* pause = window->getComponent<PauseUI>()) pause->bPause = false;
    };
    ScreenFurniture::PauseUIbQuit = [](engine::Node* window) {
        auto* pause = window->getComponent<PauseUI>();
        // The wave may win the level between the press and the panel.
        return pause && pause->bQuit && !PassLevel::bWin;
    };
    ScreenFurniture::IsWait = [] { return BubbleSpawner::IsWait; };
    // The in-level feedback counts down on the display's shots counter.
    InLevelFeedback::BubbleCountText = []() -> engine::Node* {
        return GameUI::action ? GameUI::action->BubbleCountText.get() : nullptr;
    };
    // The out-of-shots offer's and the fail road's panels and windows, as their templates name them.
    JoinLevelPanel<NowBuyBubbleUIPanel, NowBuyBubbleUIPanelBase>("NowBuyBubbleUIPanel", UIPanelType::NowBuyBubbleUI);
    JoinLevelPanel<TipFailPanel, TipFailPanelBase>("TipFailPanel", UIPanelType::TipFail);
    JoinLevelPanel<LosePanel, LosePanelBase>("LosePanel", UIPanelType::Lose);
    engine::ComponentRegistry& templates = engine::ComponentRegistry::global();
    templates.add<NowBuyBubbleUI>("NowBuyBubbleUI");
    templates.add<BuyBubbleUI>("BuyBubbleUI");
    templates.add<TipFailUI>("TipFailUI");
    templates.add<LoseUI>("LoseUI");
    templates.add<SkillTipUI>("SkillTipUI");
    // The partner advert of the lose placement pays the offer's shots.
    InitAndroid::LoseAdReward = [] {
        NowBuyBubbleUIPanel* offer = NowBuyBubbleUIPanel::panel.get();
        if (!offer || offer->IsClosing()) return;
        GameUI::GrantBubbles(NowBuyBubbleUIPanel::kBubbles);
        offer->BuyOk();
        offer->OnCloseButton();
        if (PassLevel* flow = PassLevel::action.get()) flow->KillLiuhan();
        if (GameUI* display = GameUI::action.get()) {
            display->LoadBubbleCount(true);
            display->KillNowBuyBubble();
        }
    };
    InitAndroid::HideOstrelAd.Join([] {
        if (LosePanel* lose = LosePanel::panel.get()) lose->HideOstrelAd();
    });
    // The bucket booster purchase is a panel of the level, and its older window.
    engine::ComponentRegistry::global().add<BuyGangUI>("BuyGangUI");
    JoinPanelClass({"BuyGangUIPanel", UIPanelType::BuyGangUI, [] { return BuyGangUIPanel::Binding().outline(); },
                    [](engine::Node& n, const engine::TemplateFields&) -> engine::Component* {
                        return n.addComponent<BuyGangUIPanel>();
                    }});
    // ---- the goal flow, the display's effects and the ready-go banner
    engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
    JoinPanelClass({"ReadyGoUIPanel", UIPanelType::ReadyGoUI,
                    [] { return ReadyGoUIPanel::Binding().outline(); },
                    [](engine::Node& n, const engine::TemplateFields&) -> engine::Component* {
                        return n.addComponent<ReadyGoUIPanel>();
                    }});
    registry.add<ReadyGoUI>("ReadyGoUI");
    registry.add<BallFlyObj>("BallFlyObj");
    // ---- the level start, its boosters and the win screen
    JoinPanelClass(PanelClassOf<PlayPanel>("PlayPanel", UIPanelType::Play));
    JoinPanelClass(PanelClassOf<Play2Panel>("Play2Panel", UIPanelType::Play2));
    JoinPanelClass(PanelClassOf<Play3Panel>("Play3Panel", UIPanelType::Play3));
    JoinPanelClass(PanelClassOf<SkillTipPanel>("SkillTipPanel", UIPanelType::SkillTip));
    registry.add<PlaySkillSelect>("PlaySkillSelect");
    registry.add<WinPanmove>("WinPanmove");
    // The partner video's booster shows the start button again.
    InitAndroid::HideOstrelAd.Join([] {
        if (PlayPanel* start = PlayPanel::panel.get()) start->HideOstrelAd();
    });
    // ---- the tutorial's panels, its older windows and the finger's swing
    JoinPanelClass(PanelClassOf<GuideMaxUIPanel>("GuideMaxUIPanel", UIPanelType::GuideMaxPanel));
    JoinPanelClass(PanelClassOf<GuideMinUIPanel>("GuideMinUIPanel", UIPanelType::GuideMinPanel));
    registry.add<GuideMaxUI>("GuideMaxUI");
    registry.add<GuideMinUI>("GuideMinUI");
    registry.add<finger_slide>("finger_slide");
    // ---- the girl's scene components
    registry.add("DeadTime", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* timer = n.addComponent<DeadTime>();
        timer->Time = f.getFloat("Time", timer->Time);
        return timer;
    });
    registry.add<GamePlay>("GamePlay");
    // ---- pause and quit, the older level start, the level-won windows and the win banners
    JoinPanelClass(PanelClassOf<QuitUIPanel>("QuitUIPanel", UIPanelType::QuitUI));
    JoinPanelClass(PanelClassOf<TipWinPanel>("TipWinPanel", UIPanelType::TipWin));
    // The level-won panel binds nothing when it opens; its set-up reads its widgets when invoked.
    JoinPanelClass({"WinPanel", UIPanelType::WinPanel, [] { return std::vector<BoundWidgetSlot>{}; },
                    [](engine::Node& n, const engine::TemplateFields&) -> engine::Component* {
                        return n.addComponent<WinPanel>();
                    }});
    registry.add<PauseUI>("PauseUI");
    registry.add<QuitUI>("QuitUI");
    registry.add<PlayUI>("PlayUI");
    registry.add<WinUI>("WinUI");
    registry.add<TipWinUI>("TipWinUI");
}
