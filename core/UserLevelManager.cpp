/*
 * Raises and lowers a stored score from level results, with step sizes read from row "1" of
 * DataManager's user-level table. Gamelose and GameWin share a loss count stored per selected
 * level, so the selected index must still be that of the level just played when either is called.
 * The score is read from the store, clamped and written back on each change; the member is a copy
 * of the last value read or written.
 */
#include "core/UserLevelManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/DataManager.h"
#include "core/Keys.h"
#include "core/LevelManager.h"
#include "core/TestScript.h"
#include "core/Util.h"
#include "core/platform/FirebaseController.h"

namespace {
constexpr int kDefaultScore = 100;

std::string loseKey() { return Keys::PerObject("UserLevelGamelose", LevelManager::Instance().iNowSelectLevelIndex); }
}  // namespace

int UserLevelManager::GetUserLevelScore() {
    UserLevelScore = TestScript::Instance().GetInt(Keys::Plain("UserLevelScore"), kDefaultScore);
    return UserLevelScore;
}

void UserLevelManager::SetUserLevelScore(int score) {
    // The parameter is a change, not a new value: 100 stored and -150 passed give 0. The 64-bit
    // sum cannot overflow before the clamp.
    const long long stored = TestScript::Instance().GetInt(Keys::Plain("UserLevelScore"), kDefaultScore);
    const long long sum = std::clamp<long long>(stored + score, 0, std::numeric_limits<int>::max());
    UserLevelScore = static_cast<int>(sum);
    TestScript::Instance().SetInt(Keys::Plain("UserLevelScore"), UserLevelScore);
}

void UserLevelManager::GameWin() {
    TestScript::Instance().SetInt(loseKey(), 0);
    SetUserLevelScore(-DataManager::Instance().dDataUserLevel.getInt("1", "SL", 0));
}

void UserLevelManager::Gamelose() {
    const std::string key = loseKey();
    const int losses = TestScript::Instance().AddInt(key, 1);
    FirebaseController::ExitLevel(2);
    const ConfigTable& table = DataManager::Instance().dDataUserLevel;
    const int limit = table.getInt("1", "S", 0);
    if (losses < limit) return;
    // With S = 3, Z = 0.5 and SL = 10, the fifth loss since the last win adds 0.5 * 2 * 10 = 10,
    // while the third adds 0.
    const double raise = static_cast<double>(table.getFloat("1", "Z", 0.0f)) * (losses - limit) * table.getInt("1", "SL", 0);
    SetUserLevelScore(static_cast<int>(std::clamp(std::trunc(raise), -1e9, 1e9)));
}

void UserLevelManager::UseAdded() {
    TestScript::Instance().AddInt(Keys::Plain("UseAdded"), 1);
}

int UserLevelManager::GetAdded() const { return TestScript::Instance().GetInt(Keys::Plain("UseAdded"), 0); }

void UserLevelManager::LoginGame() {
    const std::int64_t now = Util::GetNowTime();
    const std::string key = Keys::Plain("LoginGameTime");
    // The old stamp must be read before it is replaced below. A first start has none and uses now,
    // which gives 0 days, as does a clock set back.
    const std::int64_t last = TestScript::Instance().i_HasKey(key) ? TestScript::Instance().GetInt(key, 0) : now;
    day = static_cast<int>(std::max<std::int64_t>(now - last, 0) / 86400);
    DataManager::Instance().SaveUserStamp("LoginGameTime", now);
}

int UserLevelManager::CheckPay() const {
    const TestScript& store = TestScript::Instance();
    if (store.GetInt(Keys::Plain("CheckPay99"), 0) > 0) return -10;
    if (store.GetInt(Keys::Plain("CheckPay49"), 0) > 0) return -5;
    if (store.GetInt(Keys::Plain("CheckPay9"), 0) > 0) return -2;
    return 0;
}
