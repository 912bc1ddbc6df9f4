#include "services/InitAndroid.h"

#include "core/DataManager.h"

void InitAndroid::ReturnshowMarket(const std::string& /*text*/) {
    DataManager::Instance().bShowHaopingLogin = false;
}
