// The level's controls that are not the board's: the low-shots tip's text and
// the buy-shots button, the opener of the out-of-shots offer (GameUI.cpp), the
// pause button, the back key, the developer keys, the bucket booster opener,
// the flower boss level's reward, and the one grant of extra shots.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "core/ChinaPay.h"
#include "core/ConfigTable.h"
#include "core/DataManager.h"
#include "core/DeveloperCommands.h"
#include "core/EnumSceneType.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/SceneManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/GameGuide.h"
#include "level/GuideMaxUIPanel.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "level/PauseUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"
#include "presentation/windows/BaseUI.h"
#include "presentation/windows/UIManager.h"
#include "core/platform/BannerAds.h"

namespace {

engine::Node* sceneRoot(engine::Node& n) {
    engine::Node* root = &n;
    while (root->parent()) root = root->parent();
    return root;
}

// Closes the open older window of a kind; false when none is open.
bool closeWindow(EnumUIType type) {
    UIManager& windows = UIManager::Instance();
    if (!windows.IsOpen(type)) return false;
    if (BaseUI* window = windows.GetUI<BaseUI>(type)) window->CloseUI();
    return true;
}

void allowShooting() {
    if (GameGuide* guide = GameGuide::Instance.get()) guide->isCanShoot = true;
}

// The boss reward table's cells of one row: "type|count" parts joined by "F".
std::vector<std::string_view> rewardCells(std::string_view row) {
    std::vector<std::string_view> cells;
    std::size_t from = 0;
    while (from < row.size()) {
        std::size_t f = row.find('F', from);
        if (f == std::string_view::npos) f = row.size();
        if (f > from) cells.push_back(row.substr(from, f - from));
        from = f + 1;
    }
    return cells;
}

}  // namespace

bool GameUI::EventMode() {
    const InitGame* game = InitGame::Action.get();
    return game && game->gameSceneType == GameSceneType::fuben;
}

void GameUI::StartControls() {
    engine::Node* root = sceneRoot(node());
    const auto bind = [root](engine::Weak<engine::Node>& slot, const char* name) {
        if (!slot) slot = root->findDeep(name);
    };
    bind(BubbleBuyTipText, "BubbleBuyTipText");
    bind(PauseBtnObj, "PauseBtnObj");
    bind(ControlsObj, "GameUIControls");
    if (engine::Node* pause = PauseBtnObj.get())
        if (auto* button = pause->getComponent<engine::ui::Button>()) {
            const engine::Weak<GameUI> self = this;
            button->onClick.add([self] {
                if (GameUI* ui = self.get()) ui->PauseBtn();
            });
        }
}

void GameUI::SetBubbleBuyTipText() {
    if (!bBubbleBuyTipText) return;
    bBubbleBuyTipText = false;
    engine::Node* tip = BubbleBuyTipText.get();
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    if (tip && service)
        service->SetLanguageFont("BubbleBuyTipText", tip->getComponent<engine::ui::Text>(), "", false);
}

void GameUI::CreateNowBuyBubble() {
    if (_BuyBubbleBtnObj) return;
    engine::Node* holder = ControlsObj ? ControlsObj.get() : &node();
    engine::Node* button = engine::TemplateLibrary::of(engine()).instantiate(BuyBubbleBtnObj, holder);
    if (!button) {
        engine::Log::error("GameUI: the buy-shots button \"", BuyBubbleBtnObj, "\" could not be made");
        return;
    }
    _BuyBubbleBtnObj = button;
    button->setActive(true);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->CreateButton(button);
    if (auto* press = button->getComponent<engine::ui::Button>())
        press->onClick.add([] {
            if (ClickBuyBubble10) ClickBuyBubble10();
        });
}

void GameUI::KillNowBuyBubble() {
    if (engine::Node* button = _BuyBubbleBtnObj.get()) engine().destroy(button);
    _BuyBubbleBtnObj = nullptr;
}

void GameUI::GrantBubbles(int n) {
    LevelManager& level = LevelManager::Instance();
    GameUI* ui = action.get();
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    // A count below zero is no shot left, like zero.
    const bool noneLeft = level.iBubbleCount <= 0;
    level.iBubbleCount = noneLeft ? n : level.iBubbleCount + n;
    level.iBubbleUseCount = 0;
    if (PassLevel* flow = PassLevel::action.get()) flow->KillLiuhan();
    if (ui) ui->LoadBubbleCount(true);
    if (noneLeft) {
        // The last shot took the queue with it: it is dealt afresh. A bubble
        // still held (none in play) goes, so that none is left behind unseen by the queue.
        if (board) {
            for (engine::Weak<BubbleObj>* slot : {&board->ready_1, &board->ready_2}) {
                if (BubbleObj* held = slot->get()) board->engine().destroy(&held->node());
                *slot = nullptr;
            }
            board->initReadyBubble(true, false);
        }
        return;
    }
    if (board) board->initReadyBubble(false, false);
    if (ui) ui->KillNowBuyBubble();
}

void GameUI::update(float /*dt*/) {
    engine::InputSystem& input = engine::InputSystem::of(engine());
    UIManager& windows = UIManager::Instance();
    // On level 1 the first touch lets the player shoot, unless the big guide holds it.
    if (input.pointerPressedThisFrame() && LevelManager::Instance().iNowSelectLevelIndex == 1 &&
        !windows.IsOpen(EnumUIType::GuideMaxUI))
        allowShooting();

    const bool back = input.backPressedThisFrame();
    if (back) BackKey(true);
    if constexpr (DeveloperCommands::kBuilt) {
        if (bl && input.keyHeld(engine::Key::L)) {
            bl = false;
            PassLevel::bWin = true;
            UI::Instance().OpenPanel(UIPanelType::TipWin);
        }
        if (b && !back && input.keyHeld(engine::Key::U)) {
            b = false;
            BackKey(false);
        }
    }
}

void GameUI::BackKey(bool fromBackKey) {
    UI& panels = UI::Instance();
    // A guide on top only closes that guide (and lets the player shoot).
    for (const auto& [window, panel] : {std::pair{EnumUIType::GuideMaxUI, UIPanelType::GuideMaxPanel},
                                        std::pair{EnumUIType::GuideMinUI, UIPanelType::GuideMinPanel}}) {
        const bool closed = closeWindow(window);
        if (!fromBackKey && closed) {
            allowShooting();
            if (panels.GetTopPanelType() == panel) panels.ClosePanel(true);
            return;
        }
        if (fromBackKey && panels.GetTopPanelType() == panel) {
            allowShooting();
            // The big guide panel goes through its own close, which runs the tutorial's step when asked.
            if (GuideMaxUIPanel* big = GuideMaxUIPanel::panel.get(); big && panel == UIPanelType::GuideMaxPanel) {
                big->CloseNow();
                return;
            }
            panels.ClosePanel(true);
            return;
        }
    }
    // While the level starts, the pause asked for is kept until play begins:
    // the banner goes at once, as any panel on top would.
    const PassLevel* flow = PassLevel::action.get();
    const bool starting = flow && !flow->bGameStart && !PassLevel::bWin;
    if (fromBackKey && starting &&
        (panels.GetPanelCount() == 0 || panels.GetTopPanelType() == UIPanelType::ReadyGoUI)) {
        if (panels.GetPanelCount() > 0) panels.ClosePanel(true);
        if (!bBackWhileStarting) {
            bBackWhileStarting = true;
            startRoutine(PauseOnceStarted());
        }
        return;
    }
    if (panels.GetPanelCount() > 0) {
        panels.ClosePanel(true);
        return;
    }
    // A won level is not left any more, as the pause button refuses too.
    if (PassLevel::bWin) return;
    if (EventMode()) {
        panels.OpenPanel(UIPanelType::FuBenPausePanel);
        return;
    }
    if (PauseUI* pause = PauseUI::action.get()) pause->clickquit2();
}

engine::Routine GameUI::PauseOnceStarted() {
    for (;;) {
        co_await engine::nextFrame();
        const PassLevel* flow = PassLevel::action.get();
        if (!flow || PassLevel::bWin) {
            bBackWhileStarting = false;
            co_return;
        }
        if (flow->bGameStart && BubbleSpawner::IsWait) break;
    }
    bBackWhileStarting = false;
    // Over the tutorial's tip, if the start opened one; not a second time.
    UI& panels = UI::Instance();
    if (panels.IsOpen(UIPanelType::QuitUI) || panels.IsOpen(UIPanelType::FuBenPausePanel)) co_return;
    if (EventMode()) {
        panels.OpenPanel(UIPanelType::FuBenPausePanel);
        co_return;
    }
    if (PauseUI* pause = PauseUI::action.get()) pause->clickquit2();
}

void GameUI::PauseBtn() {
    if (!BubbleSpawner::IsWait || UI::Instance().GetPanelCount() != 0 || PassLevel::bWin ||
        DataManager::Instance().bUiIsOpen)
        return;
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ButtonClick", false, 300);
    if (!BaseUIAnimation::bClickButton) return;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ClickButton(PauseBtnObj.get());
    if (EventMode()) {
        UI::Instance().OpenPanel(UIPanelType::FuBenPausePanel);
        return;
    }
    // Quitting from here brings the player back to this level's start panel.
    LevelManager::Instance().bRstart = true;
    UI::Instance().OpenPanel(UIPanelType::QuitUI);
    if (BannerAds* banner = BannerAds::THIS.get()) banner->ShowAds();
}

void GameUI::BuyGang(int n) {
    if (Util::GetNowOpenUI() || PassLevel::bWin) return;
    iGangType = n;
    UI::Instance().OpenPanel(UIPanelType::BuyGangUI);
}

bool GameUI::CheckOpenPauseUI() const { return Util::GetNowOpenUI(); }

void GameUI::BossReward() { startRoutine(IEBossReward()); }

engine::Routine GameUI::IEBossReward() {
    co_await engine::wait(2.0);
    const ConfigTable& table = DataManager::Instance().dDataHua6;
    engine::Random& random = engine().random();
    std::vector<std::pair<int, int>> granted;
    for (const char* row : {"1", "2", "3", "4", "5"}) {
        if (!table.contains(row)) {
            engine::Log::error("hua6: no row ", row, "; it pays nothing");
            continue;
        }
        // A row whose threshold cannot be read never pays.
        const int threshold = table.getInt(row, "inumber", 100);
        if (random.rangeInclusive(1, 100) <= threshold) continue;
        const std::string cellsText = table.get(row, "sReward");
        const std::vector<std::string_view> cells = rewardCells(cellsText);
        if (cells.empty()) {
            engine::Log::error("hua6: row ", row, " has no reward cells");
            continue;
        }
        // The draw is among the first four cells, or the fewer the row has.
        const int drawn = random.rangeInclusive(0, static_cast<int>(std::min<std::size_t>(cells.size(), 4)) - 1);
        const auto reward = ChinaPay::ParseRewardCell(cells[static_cast<std::size_t>(drawn)]);
        if (reward.size() != 1) {
            engine::Log::error("hua6: row ", row, " cell ", drawn, " is not type|count; skipped");
            continue;
        }
        const auto [type, count] = reward.front();
        if (ChinaPay* pay = ChinaPay::action.get()) pay->addRewardAll(type, count, &node(), false, "def", "def");
        granted.emplace_back(type, count);
    }
    if (!granted.empty())
        if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ShowProp(granted, &node());
    co_await engine::wait(2.5);
    SceneManager::Instance().ChangeScene(EnumSceneType::HuaScene, GameSceneType::normal);
}
