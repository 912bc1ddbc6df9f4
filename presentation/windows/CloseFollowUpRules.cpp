/*
 * Chooses which window, panel or scene follows a close, written as constant data rather than
 * branching code. Each rule's two functions capture nothing, so they work on the CloseFollowUp
 * they are given and on the singletons. Position is part of the logic: a narrow rule must stand
 * above a broader one that would also match, and a rule that does not stop can change flags which
 * later conditions read. The const on a condition's parameter does not protect the objects behind
 * its references, so conditions must refrain from writing by themselves.
 */
#include "presentation/windows/CloseFollowUpRules.h"

#include <array>
#include <string>

#include "core/DataManager.h"
#include "core/InLevelDisplay.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/SceneManager.h"
#include "core/Util.h"
#include "engine/Log.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/UIManager.h"
#include "presentation/windows/UIPathDefines.h"

// Read afresh on each call, not remembered from the moment of the close, so a change of the scene
// kind during the follow-up affects the rules still to come.
bool CloseFollowUp::inGameScene() const { return data.ChangeSceneType == EnumSceneType::GameScene; }

namespace {

using T = EnumUIType;
using F = const CloseFollowUp&;

// Opening goes through the singleton while conditions read c.windows, so both have to be the same
// manager.
void open(T type) { UIManager::Instance().OpenUI(type); }
void openPanel(UIPanelType type) { UI::Instance().OpenPanel(type); }
void changeScene(EnumSceneType kind) { SceneManager::Instance().ChangeScene(kind, GameSceneType::normal); }

// Runs a step on a scene object, with a log line when a scene change has taken
// the object away during the wait.
void present(CloseFollowUpRules::Step step, const char* what, F c) {
    // An unfilled step is not called, and one that answers false is treated alike: both end in the
    // log line, and the caller carries on with its next step.
    if (step && step()) return;
    engine::Log::warning("IEEnd: ", what, " is gone after ", UIPathDefines::Name(c.closed),
                         " closed; its step is skipped");
}

int stored(const DataManager& data, const std::string& key) { return data.GetUserDataI(key); }

// The array takes its size from the entries, so a rule is added by inserting it at the right
// place. The lambdas must stay without captures, because they are stored as plain function
// pointers.
constexpr std::array kRules = {
    CloseFollowUpRule{"lives sale with nothing to open",
        [](F c) { return c.data.bBuyLiveSale && c.data.EBuyLiveSale == T::None; }, 0,
        [](CloseFollowUp& c) { c.data.bBuyLiveSale = false; }, false},
    CloseFollowUpRule{"lives sale",
        [](F c) { return c.data.bBuyLiveSale; }, 0,
        [](CloseFollowUp& c) {
            // The kind is never None here: the rule above catches that case and clears
            // bBuyLiveSale, which makes this condition false. EBuyLiveSale is reset after the open
            // because it is the argument.
            c.data.bBuyLiveSale = false;
            open(c.data.EBuyLiveSale);
            c.data.EBuyLiveSale = T::None;
        }, true},
    CloseFollowUpRule{"lost level: the lives offer",
        [](F c) { return c.inGameScene() && c.closedIs(T::LoseUI) && c.windows.OtherOpenUI == T::BuyLivesChinaUI; }, 0,
        [](CloseFollowUp&) { openPanel(UIPanelType::BuyLivesChinaUI); }, true},
    CloseFollowUpRule{"lives window in a level",
        [](F c) { return c.inGameScene() && c.closedIs(T::BuyLivesChinaUI); }, 0,
        [](CloseFollowUp& c) { changeScene(c.data.bexitGameScene ? EnumSceneType::MapScene : EnumSceneType::GameScene); },
        true},
    CloseFollowUpRule{"level start left for the map",
        [](F c) { return c.closedIs(T::PlayUI) && c.data.bplayExitMap && c.inGameScene(); }, 0,
        [](CloseFollowUp&) { changeScene(EnumSceneType::MapScene); }, false},
    CloseFollowUpRule{"shop closed while auto-playing",
        [](F c) { return c.closedIs(T::ChinaShopUI) && c.data.bAutoPlayGame; }, 0,
        [](CloseFollowUp&) { open(T::PlayUI); }, true},
    CloseFollowUpRule{"booster shop on to the shop",
        [](F c) { return c.data.bChinaShopUIopen1 && c.closedIs(T::BuySkillUI); }, 0,
        [](CloseFollowUp& c) {
            c.data.bChinaShopUIopen1 = false;
            // Arranges the way back: when ChinaShopUI closes, BaseUI::CloseUI finds this flag and
            // opens the BuySkillUI panel again, unless bAutoPlayGame sends it to PlayUI first.
            c.data.bopenBuySkillUI1 = true;
            open(T::ChinaShopUI);
        }, true},
    CloseFollowUpRule{"level start on to the booster panel",
        [](F c) { return c.closedIs(T::PlayUI) && c.data.bopenBuySkillUI; }, 0,
        [](CloseFollowUp& c) {
            // A PlayUI left for the map can still get here, since the scene-changing rule for it
            // does not stop.
            c.data.bopenBuySkillUI = false;
            openPanel(UIPanelType::BuySkillUI);
        }, true},
    CloseFollowUpRule{"booster shop back to the level start",
        [](F c) { return c.closedIs(T::BuySkillUI) && c.data.bOpenplay1; }, 0,
        [](CloseFollowUp& c) {
            // Not the same flag as Openplay1, which BaseUI::CloseUI uses after the seven-day
            // reward.
            c.data.bOpenplay1 = false;
            open(T::PlayUI);
        }, true},
    CloseFollowUpRule{"milestone window plays the next level",
        [](F c) { return c.closedIs(T::NewTaskUI) && c.data.bNewTaskOpenPlay; }, 0,
        [](CloseFollowUp& c) {
            // The index must be set before PlayUI opens. With 7 stored as the passed level, level
            // 8 is selected.
            c.level.iNowSelectLevelIndex = stored(c.data, "DB_iNowPassLevelID") + 1;
            open(T::PlayUI);
        }, true},
    CloseFollowUpRule{"novice tasks refresh their red dot",
        [](F c) { return c.closedIs(T::NewTask1UI); }, 0,
        [](CloseFollowUp& c) {
            present(CloseFollowUpRules::Resrenwuhongdian, "the novice-task red dot", c);
        }, false},
    CloseFollowUpRule{"chapter reward plays level 3",
        [](F c) { return c.closedIs(T::MapRewardUI) && c.data.bLevel3OpenPlay; }, 0,
        [](CloseFollowUp&) { open(T::PlayUI); }, true},
    CloseFollowUpRule{"sign-in on to the gift-pack offer",
        [](F c) { return c.closedIs(T::SignRewardUI) && c.data.bSigninUICloseOpen && !c.edition.bCloseLBForEnIos; }, 0,
        [](CloseFollowUp& c) {
            // While this flag is set, the seven-day rule below is not reached. Clearing it gives
            // that rule its turn at the next close of SignRewardUI.
            c.data.bSigninUICloseOpen = false;
            openPanel(UIPanelType::SaleAdUI);
        }, true},
    CloseFollowUpRule{"sign-in on to the seven-day reward",
        [](F c) {
            // The checks run left to right and stop at the first that fails, so the online check
            // is made just for a sign-in window whose earlier conditions hold. The last stored key
            // is built from the day, which makes its value count for that day alone.
            return c.closedIs(T::SignRewardUI) && stored(c.data, "DB_Sign7State") == 0 && !c.edition.bEnios &&
                   Util::CheckOnline() && stored(c.data, "DB_SignOK7" + Util::GetNowTime_Day()) == 0 &&
                   !InitGame::bHideSign7Task;
        }, 0,
        [](CloseFollowUp&) { openPanel(UIPanelType::SignReward7UI); }, true},
    CloseFollowUpRule{"level start on to the sale",
        [](F c) { return c.data.bCloseSaleOpenPlayUI && c.closedIs(T::PlayUI) && !c.edition.bCloseLBForEnIos; }, 0,
        [](CloseFollowUp&) { openPanel(UIPanelType::SaleAdUI); }, true},
    CloseFollowUpRule{"sale back to the level start",
        [](F c) { return c.data.bCloseSaleOpenPlayUI && c.closedIs(T::SaleAdUI); }, 0,
        [](CloseFollowUp& c) {
            // On this path bCloseSaleOpenPlayUI stays set, so the next close of SaleAdUI comes
            // back to this rule.
            if (c.data.sale_adKey == "Pay2" && c.data.bSaleAdPay2) {
                open(T::ChinaShopUI);
            } else {
                // Ends the round trip. PlayUI closes, the sale opens with the flag still set, the
                // sale closes and PlayUI returns; were the flag kept, closing PlayUI would lead to
                // the sale again.
                c.data.bCloseSaleOpenPlayUI = false;
                open(T::PlayUI);
            }
        }, true},
    CloseFollowUpRule{"any window on to the sale",
        [](F c) { return c.data.bClosePlayUIOpenSale && !c.edition.bCloseLBForEnIos; }, 0,
        [](CloseFollowUp& c) {
            // The condition names no window, so without this line each later close that got this
            // far would open the sale once more.
            c.data.bClosePlayUIOpenSale = false;
            openPanel(UIPanelType::SaleAdUI);
        }, true},
    // The lose window comes a moment after the one before it has gone.
    CloseFollowUpRule{"the named lose window",
        [](F c) { return c.bOpenOther && c.windows.OtherOpenUI == T::LoseUI; }, 0.1f,
        [](CloseFollowUp& c) { open(c.windows.OtherOpenUI); }, true},
    CloseFollowUpRule{"the named window",
        [](F c) { return c.bOpenOther; }, 0,
        [](CloseFollowUp& c) { open(c.windows.OtherOpenUI); }, true},
    CloseFollowUpRule{"rating on to the win window",
        [](F c) { return c.closedIs(T::RateUsUI); }, 1.0f,
        [](CloseFollowUp&) { open(T::WinUI); }, true},
    CloseFollowUpRule{"win tip starts the win sweep",
        [](F c) { return c.closedIs(T::TipWinUI); }, 0,
        [](CloseFollowUp& c) {
            present(CloseFollowUpRules::WinFallBubble, "the board", c);
        }, false},
    CloseFollowUpRule{"ready-go starts the play",
        [](F c) { return c.closedIs(T::ReadyGoUI); }, 0,
        [](CloseFollowUp& c) {
            // The three steps are reported separately, so a missing one does not hold back the
            // others. The play is started before the boosters and the tutorial are asked to act on
            // it.
            present(CloseFollowUpRules::bGameStart, "the flow controller", c);
            present(CloseFollowUpRules::InitUserSkillAni, "the in-level display", c);
            present(CloseFollowUpRules::initGuide, "the tutorial", c);
        }, false},
    CloseFollowUpRule{"ranking or booster tip on to the win window",
        [](F c) { return c.closedIs(T::FaceBookRankOpenUI) || c.closedIs(T::SkillTipUI); }, 0,
        [](CloseFollowUp&) { open(T::WinUI); }, false},
    CloseFollowUpRule{"lives bought in a level",
        [](F c) { return c.closedIs(T::BuyLivesUI) && c.inGameScene(); }, 0.1f,
        [](CloseFollowUp&) { open(T::PlayUI); }, true},
    CloseFollowUpRule{"restart after quitting",
        [](F c) { return c.closedIs(T::QuitUI) && c.inGameScene() && c.level.bRstart; }, 0,
        [](CloseFollowUp& c) {
            // A restart counts as a failure in the domestic edition alone; PlayUI opens in either
            // case.
            if (c.edition.bChinaVersion) ++c.level.iFailure;
            open(T::PlayUI);
        }, false},
    CloseFollowUpRule{"reward menu opens what it named",
        [](F c) { return c.closedIs(T::RewardBtnUI) && c.data.NextOpenUI != T::None; }, 0,
        [](CloseFollowUp& c) {
            open(c.data.NextOpenUI);
            // Reset after the open, which needs the value. Otherwise the next close of RewardBtnUI
            // would open the same window again.
            c.data.NextOpenUI = T::None;
        }, false},
    CloseFollowUpRule{"redeem code shows its reward",
        [](F c) { return c.closedIs(T::cdkeyUI) && c.data.bcdkeyReward; }, 0,
        [](CloseFollowUp& c) {
            c.data.bcdkeyReward = false;
            open(T::cdKeyRewardUI);
            // Drops any window named earlier, so that a later close of RewardBtnUI does not open
            // it.
            c.data.NextOpenUI = T::None;
        }, false},
    CloseFollowUpRule{"login sale on to the level start",
        [](F c) { return c.closedIs(T::SaleAdUI) && c.data.sale_adKey == "SaleAdUILoginReward"; }, 0,
        [](CloseFollowUp&) { open(T::PlayUI); }, false},
    CloseFollowUpRule{"the rest is the domestic edition's",
        [](F c) { return !c.edition.bChinaVersion; }, 0,
        [](CloseFollowUp&) {}, true},
    CloseFollowUpRule{"sale packs on to the lives offer or the fail tip",
        [](F c) { return c.closedIs(T::SaleAdUI); }, 0,
        [](CloseFollowUp& c) {
            // Reached in the domestic edition alone, because the empty rule above stops the
            // others. A key other than these two opens nothing, yet the follow-up still ends here.
            if (c.data.sale_adKey == "Bubble_LB4" && !c.data.bBuyLB) openPanel(UIPanelType::BuyLivesChinaUI);
            if (c.data.sale_adKey == "Bubble_LB2" && InLevelDisplay::Get()) open(T::TipFailUI);
        }, true},
    CloseFollowUpRule{"lives window back to the level start",
        [](F c) {
            // Inside a level the earlier rule for BuyLivesChinaUI changes the scene and stops, so
            // this one serves closes outside a level.
            return c.closedIs(T::BuyLivesChinaUI) && c.data.OpenPlayForLive == T::PlayUI &&
                   !c.windows.IsOpen(T::ChinaShopUI);
        }, 0,
        [](CloseFollowUp&) { open(T::PlayUI); }, true},
};

}  // namespace

// The span stays valid for the whole run, as the table has static storage.
std::span<const CloseFollowUpRule> CloseFollowUpRules::Table() { return kRules; }
