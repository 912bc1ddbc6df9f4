#include "core/platform/InitAndroid.h"

#include <stdexcept>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"

void InitAndroid::awake() {
    if (!publishPersistent(this, action)) return;
    engine().bridge().receive(
        kNativeObject, "PLAY_FINISH3", [this](const std::string& text) { PLAY_FINISH3(text); }, this);
    engine().bridge().receive(
        kNativeObject, "ReturnshowMarket", [this](const std::string& text) { ReturnshowMarket(text); }, this);
}

void InitAndroid::ReturnshowMarket(const std::string& /*text*/) {
    DataManager::Instance().bShowHaopingLogin = false;
    for (Step close : CloseHaoping.Joined()) close();
}

// Until the shop's fulfilment is built nothing can be granted, so the purchase
// must not count as fulfilled: the wallet's grouped write undoes its mark.
void InitAndroid::onPaySuccessChina(const std::string& key, const std::string& /*TransactionId*/) {
    throw std::runtime_error("no fulfilment for the pay key \"" + key + "\" yet");
}

void InitAndroid::PlayVideoAd() {
    if (DataManager::Instance().bShowAdisVideo) {
        engine().bridge().call("Partner", "playVideo");
        return;
    }
    if (OpenOstrelAdOffer) OpenOstrelAdOffer();
}

void InitAndroid::PLAY_FINISH3(const std::string& /*text*/) {
    engine::Log::info("Qv-PLAY_FINISH3");
    DataManager& data = DataManager::Instance();
    data.SaveUserDate("DB_AdCount", 0);
    if (!data.bAdRewardPlay) return;
    const std::string played = "DB_OpenADReward_Play" + Util::GetNowTime_Day();
    data.SaveUserDate(played, data.GetUserDataI(played) + 1);
    // Booster 2 (reward type 5) about half the time, else booster 1 (type 4).
    const bool third = engine().random().range(0, 100) < 51;
    if (ChinaPay* pay = ChinaPay::action.get()) pay->addRewardAll(third ? 5 : 4, 1);
    data.SaveUserDate(third ? "DB_Skill_Select_2" : "DB_Skill_Select_1", 1);
    for (Step hide : HideOstrelAd.Joined()) hide();
    data.bAdRewardPlay = false;
}

void InitAndroid::AdReward() {
    if (CloseAdSideButton) CloseAdSideButton();
    const DataManager& data = DataManager::Instance();
    if (data.bAdRewardLose) {
        if (LoseAdReward) LoseAdReward();
    } else if (data.bAdRewardHome) {
        if (HomeAdReward) HomeAdReward();
    }
}
