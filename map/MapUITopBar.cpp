// The map's top bar: the lives box with its refill countdown, the unlimited
// lives box, and the coin and diamond counters that count to a new balance.
#include <algorithm>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/LoveTime.h"
#include "core/UserManager.h"
#include "economy/ChinaShopPanel.h"
#include "engine/ui/Text.h"
#include "map/MapUI.h"

namespace {

void setActive(engine::Node* n, bool on) {
    if (n) n->setActive(on);
}

// The step of a count: an eighth of the difference, at least 1.
int countStep(int diff) {
    const int step = diff / 8;
    return diff >= -7 && diff <= 7 ? 1 : step;
}

void refreshShop() {
    if (ChinaShopPanel* shop = ChinaShopPanel::panel.get()) shop->LoadDataShopUI();
}

}  // namespace

void MapUI::setText(engine::ui::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

void MapUI::showLives(bool infinite) {
    setActive(LoveInfiniteTimeObj.get(), infinite);
    setActive(LoveTimeObj.get(), !infinite);
}

// ------------------------------------------------------------------ lives

void MapUI::LoadLove() {
    DataManager& data = DataManager::Instance();
    // A level start shows the count less one until it leaves the map.
    if (data.StarGameFlage) return;
    setText(LoveText.get(), std::to_string(data.GetUserDataI("DB_LoveCount")));
}

void MapUI::ShowLoveCount(int lives) {
    setText(LoveText.get(), std::to_string(lives));
    // The life being spent starts a refill: a count below the maximum never
    // stands beside the lives-full text.
    if (lives >= DataManager::Instance().iLoveMaxAll) return;
    if (engine::ui::Text* full = TimeFull.get()) full->node().setActive(false);
    if (engine::ui::Text* countdown = TimeCalcText.get()) {
        countdown->node().setActive(true);
        countdown->setText(LoveTime::MinutesSeconds(iRtime > 0 ? iRtime : LevelManager::Instance().ResTime));
    }
}

void MapUI::CalcTime() { iRtime = LoveTime::Recalculate(); }

void MapUI::LoadTime() {
    if (DataManager::Instance().StarGameFlage) return;  // the level start's preview stands
    const bool running = iRtime > 0;
    if (engine::ui::Text* full = TimeFull.get()) full->node().setActive(!running);
    if (engine::ui::Text* countdown = TimeCalcText.get()) {
        countdown->node().setActive(running);
        if (running) countdown->setText(LoveTime::MinutesSeconds(iRtime));
    }
}

void MapUI::LoadLoveInfiniteTime() {
    engine::Node* box = LoveInfiniteTimeObj.get();
    engine::Node* time = box ? box->findChild("Time") : nullptr;
    auto* text = time ? time->getComponent<engine::ui::Text>() : nullptr;
    setText(text, LoveTime::HoursMinutesSeconds(UserManager::Instance().getLoveInfinite()));
}

void MapUI::StartUpdateViewLove() {
    stopRoutine(lives_);
    lives_ = startRoutine(UpdateViewLove());
}

void MapUI::IEUpdateLoveInfinite() {
    stopRoutine(lives_);
    lives_ = startRoutine(UpdateLoveInfinite());
}

engine::Routine MapUI::UpdateViewLove() {
    while (true) {
        co_await engine::wait(1);
        CalcTime();
        LoadTime();
        LoadLove();
        showLives(false);
        if (UserManager::Instance().getLoveInfinite() > 0) break;
    }
    // Hand over in the next frame, once this routine has ended.
    lives_ = startRoutine(UpdateLoveInfinite());
}

engine::Routine MapUI::UpdateLoveInfinite() {
    while (true) {
        co_await engine::wait(1);
        LoadLoveInfiniteTime();
        showLives(true);
        if (UserManager::Instance().getLoveInfinite() <= 0) break;
    }
    lives_ = startRoutine(UpdateViewLove());
}

// ------------------------------------------------------------------ coins and diamonds

void MapUI::LoadGold(bool bUpdate, int bType) { loadBalance(true, bUpdate, bType != 0); }

void MapUI::LoadGB(bool bUpdate, int bType) { loadBalance(false, bUpdate, bType != 0); }

// A balance shown at once, or counted to by its one routine (a refresh restarts it).
void MapUI::loadBalance(bool diamonds, bool bUpdate, bool increase) {
    engine::RoutineHandle& counting = diamonds ? goldCount_ : gbCount_;
    stopRoutine(counting);
    if (bUpdate) {
        counting = startRoutine(diamonds ? IELoadGold(increase) : IELoadGB(increase));
    } else {
        int& shown = diamonds ? OldGold : OldGB;
        shown = DataManager::Instance().GetUserDataI(diamonds ? "DB_GOLD" : "DB_GB");
        setText((diamonds ? GoldText : GBText).get(), std::to_string(shown));
    }
    refreshShop();
}

namespace {

// Counts `shown` towards the stored balance in eighths, one step every 0.1 s.
// The mode says the direction; a target on the other side shows at once.
engine::Routine countTo(const char* key, bool increase, int& shown, engine::Weak<engine::ui::Text> text) {
    co_await engine::wait(0.1);
    const int target = DataManager::Instance().GetUserDataI(key);
    const int step = countStep(increase ? target - shown : shown - target);
    while (true) {
        co_await engine::wait(0.1);
        const bool before = increase ? shown < target : shown > target;
        if (!before) break;
        shown += increase ? step : -step;
        if (engine::ui::Text* t = text.get()) t->setText(std::to_string(shown));
    }
    shown = target;
    if (engine::ui::Text* t = text.get()) t->setText(std::to_string(target));
}

}  // namespace

engine::Routine MapUI::IELoadGold(bool bType) { return countTo("DB_GOLD", bType, OldGold, GoldText); }

engine::Routine MapUI::IELoadGB(bool bType) { return countTo("DB_GB", bType, OldGB, GBText); }
