#include "services/InitAndroid.h"

#include <stdexcept>

#include "core/DataManager.h"

void InitAndroid::ReturnshowMarket(const std::string& /*text*/) {
    DataManager::Instance().bShowHaopingLogin = false;
}

// Until the shop's fulfilment is built nothing can be granted, so the purchase
// must not count as fulfilled: the wallet's grouped write undoes its mark.
void InitAndroid::onPaySuccessChina(const std::string& key, const std::string& /*TransactionId*/) {
    throw std::runtime_error("no fulfilment for the pay key \"" + key + "\" yet");
}
