/*
 * Changes the flower's health directly in the saved user data.
 */
#include "modes/flower/HuaGame.h"

#include <algorithm>

#include "core/DataManager.h"
#include "engine/Log.h"

void HuaGame::AddJianKangDu(int iJiankang) {
    DataManager& data = DataManager::Instance();
    // Widened so the sum cannot overflow int before the clamp: 80 + 50 = 130 is stored as 100.
    const long long health = static_cast<long long>(data.GetUserDataI("iinitjiankang")) + iJiankang;
    data.SaveUserDate("iinitjiankang", static_cast<int>(std::clamp<long long>(health, 0, 100)));
    // Tests the amount added, not the resulting health.
    if (iJiankang >= 50) data.SaveUserDate("DB_NowHuangChong", 0);
    engine::Log::info("AddJianKangDu--------ok------", iJiankang);
}
