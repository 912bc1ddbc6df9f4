#include "core/FuBenDataManager.h"

#include "core/DataManager.h"

void FuBenDataManager::AddFuBenProccessAndSuccessConfig() {
    DataManager& data = DataManager::Instance();
    data.SaveUserDate("FuBenProccessConfig", data.GetUserDataI("FuBenProccessConfig") + 1);
    data.SaveUserDate("SetFuBenProccessSuccessConfig", data.GetUserDataI("SetFuBenProccessSuccessConfig") + 1);
}

int FuBenDataManager::GetFuBenLife() {
    FuBenLifeCount = DataManager::Instance().GetUserDataI("FuBenLifeCount");
    return FuBenLifeCount;
}
