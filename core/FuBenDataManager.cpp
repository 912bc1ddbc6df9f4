/*
 * Event-mode counters in the player store: a win raises only the stored values, while reading
 * lives refreshes the member.
 */
#include "core/FuBenDataManager.h"

#include "core/DataManager.h"

void FuBenDataManager::AddFuBenProccessAndSuccessConfig() {
    DataManager& data = DataManager::Instance();
    data.AddUserData("FuBenProccessConfig", 1);
    data.AddUserData("SetFuBenProccessSuccessConfig", 1);
}

int FuBenDataManager::GetFuBenLife() {
    FuBenLifeCount = DataManager::Instance().GetUserDataI("FuBenLifeCount");
    return FuBenLifeCount;
}
