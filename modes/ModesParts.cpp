#include "modes/ModesParts.h"

#include "core/FlowerScreen.h"
#include "core/LevelManager.h"
#include "core/OpenWindows.h"
#include "core/PayManager.h"
#include "core/UserManager.h"
#include "modes/dare/DareWinUI.h"
#include "core/FuBenDataManager.h"
#include "modes/event/FuBenManager.h"
#include "modes/flower/HuaGame.h"
#include "modes/flower/HuaHelpUIPanel.h"
#include "modes/flower/HuaShopUI.h"
#include "presentation/RewardPopOut.h"
#include "presentation/windows/BaseUI.h"
#include "presentation/windows/UIManager.h"

void RegisterModesParts() {
    // The windows whose being open holds back touch handling elsewhere.
    OpenWindows::Join([] { return bool(HuaShopUI::action); });
    OpenWindows::Join([] { return bool(HuaHelpUIPanel::panel); });
    // The level reader names an event level from the event mode's state.
    LevelManager::CurrentEventLevel = [](EventLevelSource& out) {
        const FuBenDataManager* state = FuBenDataManager::THIS.get();
        if (!state) return false;
        out.folder = state->FuBenConfigString;
        out.step = state->FuBenProccessConfigString;
        return true;
    };
    // The player's flower coins and fertiliser reach the flower mode.
    UserManager::InitHuaBi = [] {
        if (HuaShopUI::action) HuaShopUI::action->InitHuaBi();
    };
    UserManager::ichengzhang = [] { return HuaGame::action ? HuaGame::action->ichengzhang : HuaGame::ichengzhangLast; };
    // The wallet's coins show in the event mode.
    PayManager::RefreshGold = [] {
        if (FuBenManager::THIS) FuBenManager::THIS->RefreshGold();
    };
    // Closing the flower shop moves the flower mode's guide on.
    BaseUI::ShowGuide = [](int step) {
        if (HuaGame* hua = HuaGame::action.get()) hua->ShowGuide(step);
    };
    // The flower mode's boss reward heals the flower.
    UIManager::AddJianKangDu = [](int amount) { HuaGame::AddJianKangDu(amount); };
    // Grants and reward pop-outs reach the flower screen.
    FlowerScreen::Up = [] { return bool(HuaGame::action); };
    FlowerScreen::AddShui = [](int amount) {
        if (HuaGame* hua = HuaGame::action.get()) hua->AddShui(amount);
    };
    FlowerScreen::AddFei = [](int amount) {
        if (HuaGame* hua = HuaGame::action.get()) hua->AddFei(amount);
    };
    FlowerScreen::InitHua = [](bool bres) {
        if (HuaGame* hua = HuaGame::action.get()) hua->InitHua(bres);
    };
    // Reward pop-outs show over the challenge win window and stay put on the event screen.
    RewardPopOut::DareWinUINode = []() -> engine::Node* {
        return DareWinUI::action ? &DareWinUI::action->node() : nullptr;
    };
    RewardPopOut::FuBenManagerUp = [] { return bool(FuBenManager::THIS); };
}
