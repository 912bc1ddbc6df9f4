/*
 * Guards the win record with one flag shared through DataManager.
 */
#include "level/WinRecord.h"

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "engine/Log.h"

bool WinRecord::RecordOnce(const char* who) {
    DataManager& data = DataManager::Instance();
    if (data.isUpdateWinData) {
        engine::Log::info(who, ": the win is recorded already");
        return false;
    }
    InitGame* host = InitGame::Action.get();
    if (!host) {
        engine::Log::error(who, ": no start-up object to record the win on");
        return false;
    }
    // Set only once the host is found, so a call that fails here can be repeated later.
    data.isUpdateWinData = true;
    host->WInData();
    return true;
}
