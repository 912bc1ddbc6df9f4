#include "core/platform/FaceBookApi.h"

#include "core/DataManager.h"
#include "engine/Log.h"

void FaceBookApi::start() {
    if (!publishPersistent(this, Action)) return;
    if (UserId.empty()) UserId = DataManager::Instance().GetUserDataS("DB_FaceBookID");
    InitOver = true;
}

void FaceBookApi::FackBookLogin() {
    lastPermissions = {"public_profile", "email"};
    engine::Log::info("FackBookLogin01");
}

void FaceBookApi::FackBookLoginOut() { DataManager::Instance().SaveUserDate("DB_FaceBookID", ""); }
