#include "core/platform/InitAndroid.h"

#include <stdexcept>

#include "core/ChinaPay.h"
#include "core/CoroutineController.h"
#include "core/DeveloperCommands.h"
#include "core/platform/FireBase.h"
#include "core/platform/PendingRequests.h"
#include "core/platform/RedeemCodes.h"
#include "core/platform/aliyunlog.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/PurchaseLedger.h"
#include "core/SubscriptionState.h"
#include "core/Util.h"
#include "core/sound/SoundController.h"
#include "engine/Engine.h"
#include "engine/Log.h"

void InitAndroid::awake() {
    if (!publishPersistent(this, action)) return;
    // A subscription that ran out while the game was closed ends at start-up.
    SubscriptionState::CheckLapse();
    engine().bridge().receive(
        kNativeObject, "PLAY_FINISH3", [this](const std::string& text) { PLAY_FINISH3(text); }, this);
    engine().bridge().receive(
        kNativeObject, "ReturnshowMarket", [this](const std::string& text) { ReturnshowMarket(text); }, this);
    engine().bridge().receive(kNativeObject, "OstrelKey", [this](const std::string& text) { OstrelKey(text); }, this);
    engine().bridge().receive(kNativeObject, "openTest", [this](const std::string& text) { openTest(text); }, this);
    engine().bridge().receive(
        kNativeObject, "firebasereturn",
        [this](const std::string& text) {
            // Anything but one digit 1 to 4 is no result index.
            firebasereturn(text.size() == 1 && text[0] >= '1' && text[0] <= '4' ? text[0] - '0' : 0);
        },
        this);
}

// ------------------------------------------------------------------ cloud save and load

void InitAndroid::FileBaseSave() {
    DataManager& data = DataManager::Instance();
    if (FireBase* cloud = FireBase::Action.get()) {
        if (data.GetUserDataS("DB_GoogleID").empty()) return;
        cloud->UpdateAllScoreData();
        PendingRequests::Open(RequestKind::CloudResult);
        engine().bridge().call(FireBase::kCloud, "FileBaseSave");
    }
    if (PayWindows::CloseTopPanel) PayWindows::CloseTopPanel();
}

void InitAndroid::FilebaseLoad() {
    if (FireBase* cloud = FireBase::Action.get()) cloud->UnityDownLoadGoogleScore();
}

void InitAndroid::firebasereturn(int index) {
    if (!PendingRequests::Take(RequestKind::CloudResult, "InitAndroid.firebasereturn")) return;
    if (index < 1 || index > 4) {
        engine::Log::warning("InitAndroid.firebasereturn: no result index; nothing shown");
        return;
    }
    CoroutineController::Instance()->startRoutine(IEfirebasereturn(index));
}

engine::Routine InitAndroid::IEfirebasereturn(int index) {
    co_await engine::wait(kNoticeWaitSeconds);
    for (int waits = 0; waits < kNoticeWaits && NoticeWindows::NoticeOpen && NoticeWindows::NoticeOpen(); ++waits)
        co_await engine::wait(kNoticeWaitSeconds);
    static constexpr int kNoticeOf[] = {0, 5, 6, 8, 9};
    DataManager& data = DataManager::Instance();
    data.bNoticePanelType = false;
    data.iNoticePanelType = kNoticeOf[index];
    if (NoticeWindows::OpenNotice) NoticeWindows::OpenNotice();
}

// ------------------------------------------------------------------ redeem answers

void InitAndroid::CheckOstrelKey(const std::string& code) {
    RedeemCodes::Begin();
    engine().bridge().call("Partner", "checkKey", {code});
}

void InitAndroid::OstrelKey(const std::string& answer) {
    if (!RedeemCodes::Answered("InitAndroid.OstrelKey")) return;
    RedeemCodes::ApplyPartnerAnswer(answer);
}

bool InitAndroid::ResCdKey(const std::string& payKey, const std::string& token) {
    PurchaseLedger& ledger = PurchaseLedger::Instance();
    if (token.empty() || ledger.Admit(token) != PurchaseLedger::Entry::New) {
        engine::Log::warning("InitAndroid.ResCdKey: this redeem answer was used already; nothing granted");
        return false;
    }
    const bool done = ledger.Fulfil(token, payKey, [this, &payKey] { onPaySuccessChina(payKey, ""); });
    if (done) aliyunlog::PayLog(payKey, "cdkey");
    return done;
}

void InitAndroid::openTest(const std::string& /*text*/) {
    if (!DeveloperCommands::kBuilt) {
        engine::Log::warning("InitAndroid.openTest: ignored in a release build");
        return;
    }
    DataManager::Instance().bhanguoTestConfig = true;
}

void InitAndroid::ReturnshowMarket(const std::string& /*text*/) {
    DataManager::Instance().bShowHaopingLogin = false;
    for (Step close : CloseHaoping.Joined()) close();
}

bool InitAndroid::doChainePay(const std::string& key, const std::string& token) {
    engine::Log::info("DoChinaPay key = ", key);
    engine::Log::info("key=", key);
    if (!DataManager::Instance().dDataChinaPay.contains(key)) {
        engine::Log::error("InitAndroid.doChainePay: the pay key \"", key,
                           "\" has no row in the pay table; nothing granted, the purchase stays open");
        PurchaseLedger::Instance().Release(token);
        return false;
    }
    InitGame* host = InitGame::Action.get();
    if (!host) {
        engine::Log::error("InitAndroid.doChainePay: no start-up object to wait on; ", key, " stays open");
        PurchaseLedger::Instance().Release(token);
        return false;
    }
    if (SoundController::action) SoundController::action->playNow("ui_coin", false, 300);
    host->startRoutine(iewindows(key, token));
    return true;
}

bool InitAndroid::doSubMonth(const std::string& key, const std::string& token) {
    InitGame* host = InitGame::Action.get();
    if (!host) {
        engine::Log::error("InitAndroid.doSubMonth: no start-up object to wait on; ", key, " stays open");
        PurchaseLedger::Instance().Release(token);
        return false;
    }
    host->startRoutine(iewindows(key, token));
    return true;
}

engine::Routine InitAndroid::iewindows(std::string key, std::string token) {
    co_await engine::wait(kHandOverSeconds);
    PurchaseLedger& ledger = PurchaseLedger::Instance();
    if (!action) {
        engine::Log::error("InitAndroid.iewindows: no purchase fulfilment for ", key, "; the purchase stays open");
        ledger.Release(token);
        co_return;
    }
    ledger.Fulfil(token, key, [&key] {
        // Looked up again: the bridge object may have been replaced during the wait.
        if (!action) throw std::runtime_error("no purchase fulfilment");
        action->onPaySuccessChina(key, "");
    });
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
