// The seven-day VIP pass: its last day is stored; each day of the pass pays
// one reward, the first with the purchase.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Vip7Pass.h"

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Util.h"
#include "core/platform/FireBase.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

// Counting the purchase day itself, a pass bought on 20240110 ends on 20240116, which makes seven
// paid days.
constexpr int kPassExtraDays = 6;  // the day of purchase and six more

// Day number of a real calendar day "yyyyMMdd"; nothing for any other text.
std::optional<std::int64_t> dayNumber(std::string_view text) {
    // Length and digits are checked first, so the std::stoi calls below get nothing but digits and
    // cannot throw.
    if (text.size() != 8) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    const int year = std::stoi(std::string(text.substr(0, 4)));
    const int month = std::stoi(std::string(text.substr(4, 2)));
    const int day = std::stoi(std::string(text.substr(6, 2)));
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > engine::daysInMonth(year, month))
        return std::nullopt;
    // As day numbers, dates subtract correctly across months: 20240201 minus 20240131 is 1.
    return engine::daysFromCivil(year, month, day);
}

std::int64_t today() { return *dayNumber(Util::DeviceDay()); }

std::string dayText(std::int64_t number) {
    return engine::Clock::format(engine::civilFromDays(number), "yyyyMMdd");
}

// Sends whatever last day is stored at the moment of the call, so callers save "DB_Vip7" first.
void upload() {
    if (FireBase* cloud = FireBase::Action.get())
        cloud->UnityUpFaceBookVip7(DataManager::Instance().GetUserDataS("DB_Vip7"));
}

// Clears both things that let CheckVip7 return early, the flag and the day's check mark, so the
// next online call does the full check again.
void wentOffline(DataManager& data) {
    InitGame::bVip7 = false;
    if (InitGame* game = InitGame::Action.get()) game->GetTimeNetTime();
    data.SaveUserDate("DB_NowDayCheckVip7" + Util::GetNowTime_Day(), 0);
}

}  // namespace

void DataManager::RewardVip7(bool force) {
    const std::string claimed = "DB_RewardCheckVip7" + Util::GetNowTime_Day();
    // A purchase passes force and is paid even when this day's claim is already set.
    if (!force && GetUserDataI(claimed) == 1) return;
    ChinaPay* pay = ChinaPay::action.get();
    if (!pay) {
        engine::Log::error("DataManager.RewardVip7: no reward granter; today's VIP reward waits");
        return;
    }
    engine::Node* anchor = Vip7RewardAnchor ? Vip7RewardAnchor() : nullptr;
    // The claim and the goods land together: a stop in between keeps neither.
    const bool done = engine::Engine::get().prefs().group([&] {
        pay->addRewardAll(10, 4, anchor, false);
        pay->addRewardAll(3, 500, anchor, false);
        pay->addRewardAll(2, 3000, anchor, false);
        SaveUserDate(claimed, 1);
    });
    // When the group fails, no goods are displayed and the flag keeps its value.
    if (!done) return;
    if (ChinaPay::ShowProp) ChinaPay::ShowProp({{10, 4}, {3, 500}, {2, 3000}}, anchor);
    InitGame::bVip7 = true;
}

void DataManager::CheckVip7Reward() {
    if (!Util::CheckOnline()) {
        wentOffline(*this);
        return;
    }
    // Depends on the flag that CheckVip7 sets, so that check has to run earlier.
    if (GetUserDataI("DB_RewardCheckVip7" + Util::GetNowTime_Day()) != 1 && InitGame::bVip7) RewardVip7(false);
}

void DataManager::CheckVip7() {
    if (!Util::CheckOnline()) {
        wentOffline(*this);
        return;
    }
    const std::string checked = "DB_NowDayCheckVip7" + Util::GetNowTime_Day();
    // The mark alone does not end the check: while the pass counts as off, each call goes through
    // it again.
    if (InitGame::bVip7 && GetUserDataI(checked) == 1) return;
    if (FireBase* cloud = FireBase::Action.get()) cloud->UnityCheckVip7();
    SaveUserDate(checked, 1);
    const std::string end = GetUserDataS("DB_Vip7");
    if (end.empty()) {
        InitGame::bVip7 = false;
        return;
    }
    const std::optional<std::int64_t> last = dayNumber(end);
    if (!last) {
        engine::Log::error("DataManager.CheckVip7: the stored last day of the VIP pass is no day; the pass is off");
        InitGame::bVip7 = false;
        return;
    }
    const std::int64_t left = *last - today();
    if (left > kPassExtraDays) {
        // A last day further ahead than a purchase today could give: the clock
        // went back. Those days were not bought; the pass waits for the clock.
        engine::Log::warning("DataManager.CheckVip7: the VIP pass ends more than six days ahead; the clock went back");
        // The stored day is kept, so the pass returns once the clock is within six days of it.
        InitGame::bVip7 = false;
        return;
    }
    // The last day itself still counts: with an end of 20240116, left is 0 on the 16th and -1 on
    // the 17th.
    InitGame::bVip7 = left >= 0;
    if (InitGame::bVip7) upload();
}

void DataManager::FacdBookCheckVip7(const std::string& endDay) {
    const std::optional<std::int64_t> last = dayNumber(endDay);
    if (!last) {
        engine::Log::error("DataManager.FacdBookCheckVip7: the cloud's VIP date is no day \"yyyyMMdd\"; ignored");
        return;
    }
    const std::int64_t now = today();
    if (*last < now) {
        InitGame::bVip7 = false;
        SaveUserDate("DB_Vip7", "");
        return;
    }
    // A cloud day too far ahead is cut to the longest possible pass: on 20240110, 20240120 is
    // stored as 20240116 and sent back to the cloud.
    if (*last - now > kPassExtraDays) {
        SaveUserDate("DB_Vip7", dayText(now + kPassExtraDays));
        upload();
    } else {
        SaveUserDate("DB_Vip7", dayText(*last));
    }
    InitGame::bVip7 = true;
    CheckVip7();
}

// The new last day counts from today and replaces the stored one instead of extending it, which
// keeps it within the six-day limit of CheckVip7. Without a reward granter no claim is written
// here, so CheckVip7Reward can still pay later that day.
void DataManager::BuyVip7() {
    RewardVip7(true);
    SaveUserDate("DB_Vip7", dayText(today() + kPassExtraDays));
    InitGame::bVip7 = true;
    upload();
}

void CheckVip7Daily() {
    if (!Util::CheckOnline()) {
        InitGame::bVip7 = false;
        return;
    }
    DataManager& data = DataManager::Instance();
    // The order matters: this call settles the flag, and the reward below is paid only while it is
    // set.
    data.CheckVip7();
    data.CheckVip7Reward();
}
