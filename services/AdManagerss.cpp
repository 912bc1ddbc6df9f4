/*
 * Pays out advert rewards and shows them in the award window. LoveAward and SkillAward each check
 * a daily count, grant the reward and end in ShowAdAwardUI, which opens the window and starts a
 * routine that fills it once it has registered itself. Granting comes first, so a window that
 * fails to open does not take the reward back. SavePayLog separately turns a paid price into a
 * stored level number.
 */
#include "services/AdManagerss.h"

#include <cstdlib>
#include <string>

#include "core/DataManager.h"
#include "core/EnumUIType.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/Util.h"
#include "core/sound/MusicController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "map/MapUI.h"
#include "presentation/windows/UIManager.h"
#include "services/AdAwardUI.h"

void AdManagerss::awake() {
    if (!action) {
        action = this;
        engine().keepAcrossLoads(&node());
    }
}

void AdManagerss::start() {
    // A later copy takes the slot over.
    action = this;
    engine().keepAcrossLoads(&node());
    InitOver = true;
}

void AdManagerss::LoveAward() {
    DataManager& data = DataManager::Instance();
    // The day is part of the key, so each day has a count of its own.
    const std::string key = "DB_ShowLoveAd" + Util::GetNowTime_Day();
    if (data.GetUserDataI(key) >= iLoveMaxAdCount) return;
    data.AddUserData(key, 1);
    LevelManager::Instance().AddLove(1);
    if (MapUI* map = MapUI::action.get()) map->LoadLove();
    ShowAdAwardUI(AdAwardUI::kLife, 1);
}

void AdManagerss::SkillAward() {
    DataManager& data = DataManager::Instance();
    const std::string key = "DB_ShowSkillaward" + Util::GetNowTime_Day();
    if (data.GetUserDataI(key) >= iSkillMaxAdCount) return;
    // The use is counted before the draw, so every draw takes one from the day's limit, whatever
    // it pays.
    data.AddUserData(key, 1);
    data.SaveUserStamp("DB_ShowSkillawardCD", Util::GetNowTime() + 10800);
    PaySkillDraw(engine().random().range(0, 100));
}

// The first bound that fits wins: up to 5 gives booster 1, 6 to 15 booster 4, 16 to 30 three
// diamonds, 31 to 60 two, and above that one. A draw of 12 fails the first test and pays booster
// 4.
void AdManagerss::PaySkillDraw(int draw) {
    PayManager* wallet = PayManager::action.get();
    auto booster = [this, wallet](int id) {
        if (wallet) wallet->AddSkill(id, 1, "Ad");
        else engine::Log::error("AdManagerss: no wallet for the booster award ", id);
        ShowAdAwardUI(id, 1);
    };
    if (draw <= 5) booster(1);
    else if (draw <= 15) booster(4);
    else if (draw <= 30) AddGoldforAd(3);
    else if (draw <= 60) AddGoldforAd(2);
    else AddGoldforAd(1);
}

void AdManagerss::AddGoldforAd(int iAddGold) {
    PayManager* wallet = PayManager::action.get();
    if (wallet) wallet->AwardAddGold(iAddGold, "AdVideo");
    ShowAdAwardUI(AdAwardUI::kDiamonds, iAddGold);
    if (wallet) wallet->LoadGold(0);
}

void AdManagerss::ShowAdAwardUI(int iType, int iCount) {
    UIManager::Instance().OpenUI(EnumUIType::AdAwardUI);
    // The opening rules may have refused the window; the routine finds that out by waiting in
    // vain.
    startRoutine(fillAwardWindow(iType, iCount));
}

// Polls because AdAwardUI::action is set in the window's OnStart, which need not have run when
// OpenUI returns. The window is looked for before the deadline is tested, so one that appears by
// the last poll is still filled.
engine::Routine AdManagerss::fillAwardWindow(int type, int count) {
    const double giveUp = engine().time() + kAwardWindowWait;
    co_await engine::wait(kAwardWindowPoll);
    while (true) {
        if (AdAwardUI* window = AdAwardUI::action.get()) {
            window->SetType(type, count);
            co_return;
        }
        if (engine().time() >= giveUp) break;
        co_await engine::wait(kAwardWindowPoll);
    }
    engine::Log::error("AdManagerss.ShowAdAwardUI: the award window did not open; award ", type, " x ", count,
                       " is granted but not shown");
}

void AdManagerss::SavePayLog(std::string_view sMoney, std::string_view /*text*/) {
    char* end = nullptr;
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string money(sMoney);
    const double m = std::strtod(money.c_str(), &end);
    // An end pointer that has not moved means no number was read. Text after a number is accepted,
    // so "4.99 USD" counts as 4.99.
    if (end == money.c_str()) engine::Log::warning("AdManagerss.SavePayLog: \"", money, "\" is not a price; taken as 0");
    DataManager& data = DataManager::Instance();
    const int passed = data.GetUserDataI("DB_iNowPassLevelID");
    // Adds 10 for a price above 1, otherwise 5, to the passed level or 18, whichever is higher. A
    // price of 4.99 with level 30 passed stores 40; 0.99 with level 3 passed stores 23.
    data.SaveUserDate("DB_ADFreeLevel", (m > 1 ? 10 : 5) + (passed > 18 ? passed : 18));
}

void AdManagerss::PlatformShowVideo() {
    if (MusicController* music = MusicController::action.get()) music->PlayAdCloseMp3();
}

bool AdManagerss::checkPayState() const { return DataManager::Instance().bPayState; }
