/*
 * Receives the native side's messages and turns them into grants, notices and panel changes. A
 * request that expects an answer is recorded before it is sent: a cloud save in PendingRequests, a
 * code in RedeemCodes, a partner video as a stored mark. The matching handler drops an answer that
 * has no such record. Purchases carry a ledger token instead, and pass from doChainePay or
 * doSubMonth through the delayed iewindows to onPaySuccessChina. Video rewards are written in one
 * preference group with the state that stops a second payment.
 */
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
#include "core/ConfigTable.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/LevelManager.h"
#include "core/PurchaseLedger.h"
#include "core/SubscriptionState.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "core/sound/SoundController.h"
#include "engine/Engine.h"
#include "engine/Log.h"

void InitAndroid::awake() {
    // A second instance stops here and registers no handlers, so the published object stays the
    // one that answers the bridge.
    if (!publishPersistent(this, action)) return;
    // A subscription that ran out while the game was closed ends at start-up.
    SubscriptionState::CheckLapse();
    engine().bridge().receive(
        kNativeObject, "PLAY_FINISH3", [this](const std::string& text) { PLAY_FINISH3(text); }, this);
    engine().bridge().receive(
        kNativeObject, "ReturnshowMarket", [this](const std::string& text) { ReturnshowMarket(text); }, this);
    engine().bridge().receive(kNativeObject, "OstrelKey", [this](const std::string& text) { OstrelKey(text); }, this);
    engine().bridge().receive(kNativeObject, "openTest", [this](const std::string& text) { openTest(text); }, this);
    // Text "3" becomes index 3, while "12" or an empty text becomes 0. The handler is still called
    // with 0, because firebasereturn then uses up the waiting request instead of leaving it open
    // for a later message.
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
        // Leaves before a request is opened, so no answer is awaited for an upload that was never
        // sent.
        if (data.GetUserDataS("DB_GoogleID").empty()) return;
        cloud->UpdateAllScoreData();
        // Opened before the bridge call, so that an answer arriving during the call already finds
        // its request.
        PendingRequests::Open(RequestKind::CloudResult);
        engine().bridge().call(FireBase::kCloud, "FileBaseSave");
    }
    // Reached without a FireBase object too: the panel closes although nothing was sent.
    if (PayWindows::CloseTopPanel) PayWindows::CloseTopPanel();
}

void InitAndroid::FilebaseLoad() {
    if (FireBase* cloud = FireBase::Action.get()) cloud->UnityDownLoadGoogleScore();
}

void InitAndroid::firebasereturn(int index) {
    // Taking the request consumes it, so a repeated answer stops here. It comes before the range
    // check, which means an unusable index also ends the wait.
    if (!PendingRequests::Take(RequestKind::CloudResult, "InitAndroid.firebasereturn")) return;
    if (index < 1 || index > 4) {
        engine::Log::warning("InitAndroid.firebasereturn: no result index; nothing shown");
        return;
    }
    // Hosted on the coroutine controller; the routine is static and uses nothing of this object.
    CoroutineController::Instance()->startRoutine(IEfirebasereturn(index));
}

engine::Routine InitAndroid::IEfirebasereturn(int index) {
    co_await engine::wait(kNoticeWaitSeconds);
    // Ends as soon as no notice is open, and an unset hook counts as none. After ten rounds the
    // result is shown even if the earlier notice is still up.
    for (int waits = 0; waits < kNoticeWaits && NoticeWindows::NoticeOpen && NoticeWindows::NoticeOpen(); ++waits)
        co_await engine::wait(kNoticeWaitSeconds);
    // Indexed directly by the result: 3 gives notice type 8. Entry 0 only fills the place, since
    // firebasereturn lets through 1 to 4.
    static constexpr int kNoticeOf[] = {0, 5, 6, 8, 9};
    DataManager& data = DataManager::Instance();
    data.bNoticePanelType = false;
    // The open hook takes no argument, so the type travels through DataManager and must be written
    // before the hook runs.
    data.iNoticePanelType = kNoticeOf[index];
    if (NoticeWindows::OpenNotice) NoticeWindows::OpenNotice();
}

// ------------------------------------------------------------------ redeem answers

void InitAndroid::CheckOstrelKey(const std::string& code) {
    // Begun before the call, so that OstrelKey accepts even an immediate answer.
    RedeemCodes::Begin();
    engine().bridge().call("Partner", "checkKey", {code});
}

void InitAndroid::OstrelKey(const std::string& answer) {
    if (!RedeemCodes::Answered("InitAndroid.OstrelKey")) return;
    RedeemCodes::ApplyPartnerAnswer(answer);
}

bool InitAndroid::ResCdKey(const std::string& payKey, const std::string& token) {
    PurchaseLedger& ledger = PurchaseLedger::Instance();
    // The token is what makes a redeem answer count once. An empty one could not be told from
    // another, so it is refused like one the ledger already knows.
    if (token.empty() || ledger.Admit(token) != PurchaseLedger::Entry::New) {
        engine::Log::warning("InitAndroid.ResCdKey: this redeem answer was used already; nothing granted");
        return false;
    }
    // The grant takes the same path as a bought product; PayLog records it as "cdkey" only when
    // the ledger reports it fulfilled.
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
    // Checked before the sound and the wait, so a key without a row gives the player no sign of
    // success. Every early exit releases the token, because iewindows, which would otherwise
    // settle it, is never started.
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

// Has no table check like the one in doChainePay: CannotDeliver accepts the subscription key
// before it looks at the pay table, so a missing row does not block it.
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

// Key and token are taken by value because the routine outlives the caller's strings: they are
// used only after the wait.
engine::Routine InitAndroid::iewindows(std::string key, std::string token) {
    co_await engine::wait(kHandOverSeconds);
    PurchaseLedger& ledger = PurchaseLedger::Instance();
    // The object may have gone during the wait. Releasing here avoids entering the ledger's
    // fulfilment with nobody to grant the product.
    if (!action) {
        engine::Log::error("InitAndroid.iewindows: no purchase fulfilment for ", key, "; the purchase stays open");
        ledger.Release(token);
        co_return;
    }
    // The throw matters: it tells the ledger that nothing was delivered, whereas a plain return
    // would let the token be marked as paid.
    ledger.Fulfil(token, key, [&key] {
        // Looked up again: the bridge object may have been replaced during the wait.
        if (!action) throw std::runtime_error("no purchase fulfilment");
        action->onPaySuccessChina(key, "");
    });
}

void InitAndroid::PlayVideoAd() {
    if (DataManager::Instance().bShowAdisVideo) {
        PlayVideoAdOK();
        return;
    }
    if (OpenOstrelAdOffer) OpenOstrelAdOffer();
}

void InitAndroid::PlayVideoAdOK() {
    // Marked before the call: an answer that comes back at once finds it.
    DataManager::Instance().SaveUserDate(kPendingKey, 1);
    engine().bridge().call(kPartnerTarget, kPartnerPlay);
}

// Reads the stored mark, so a video handed over before a restart can still be paid after it. A
// value of 0, written on payment, means nothing is waiting.
bool InitAndroid::PartnerVideoPending() const { return DataManager::Instance().GetUserDataI(kPendingKey) == 1; }

// The flags are independent: with two set, both entries' counts rise by one. The day is part of
// the key, so a new day starts a new count without any reset.
void InitAndroid::SetAdCount() {
    DataManager& data = DataManager::Instance();
    const std::string day = Util::getInterNetTime();
    if (data.bAdRewardHome) data.AddUserData("DB_OpenADReward_Home" + day, 1);
    if (data.bAdRewardLose) data.AddUserData("DB_OpenADReward_Lose" + day, 1);
    if (data.bAdRewardPlay) data.AddUserData("DB_OpenADReward_Play" + day, 1);
}

// The limit is exclusive: with kPartnerVideosADay at 3, a count of 2 still allows the offer and 3
// refuses it. The two entries have separate counts, so using up one leaves the other open.
bool InitAndroid::bPlayUIOpen(bool bisplay) const {
    const DataManager& data = DataManager::Instance();
    const std::string day = Util::getInterNetTime();
    if (bisplay)
        return UserManager::Instance().iNowPassLevelID >= 6 &&
               data.GetUserDataI("DB_OpenADReward_Play" + day) < kPartnerVideosADay;
    return LevelManager::Instance().iFailure >= 2 &&
           data.GetUserDataI("DB_OpenADReward_Lose" + day) < kPartnerVideosADay;
}

void InitAndroid::CheckPlayVideo(bool bisplay) {
    if (DataManager::bGooglePay) return;
    (void)bPlayUIOpen(bisplay);
}

void InitAndroid::PLAY_FINISH3(const std::string& /*text*/) {
    engine::Log::info("Qv-PLAY_FINISH3");
    DataManager& data = DataManager::Instance();
    // A message the game did not ask for, or a second one for the same video, pays nothing.
    if (!PartnerVideoPending()) {
        engine::Log::warning("InitAndroid.PLAY_FINISH3: no partner video is waiting for its reward; ignored");
        return;
    }
    // The mark goes in one commit with the grant: a kill in between neither pays twice nor loses it.
    const bool paid = engine().prefs().group([&] {
        data.SaveUserDate("DB_AdCount", 0);
        // Cleared inside the group, so that a second completion message fails the pending check
        // above.
        data.SaveUserDate(kPendingKey, 0);
        AdReward(false);
    });
    if (!paid) engine::Log::error("InitAndroid.PLAY_FINISH3: the reward could not be stored; the video stays pending");
    // The start panel's own steps come from its hide: start button and lives back.
    for (Step hide : HideOstrelAd.Joined()) hide();
    // Cleared only now because SetAdCount, called through AdReward, reads it; cleared earlier, the
    // start panel's daily count would not rise.
    data.bAdRewardPlay = false;
}

// Runs inside the preference group of PLAY_FINISH3, so the counts and the booster selection are
// stored together with the cleared mark.
void InitAndroid::AdReward(bool /*bvideo*/) {
    SetAdCount();
    if (CloseAdSideButton) CloseAdSideButton();
    // Draws 0 to 50 pay booster 2 and 51 to 99 pay booster 1, which is 51 chances in 100 against
    // 49.
    PayPartnerBooster(engine().random().range(0, 100));
    if (DataManager::Instance().bAdRewardLose && LoseAdReward) LoseAdReward();
}

// A draw of 30 gives booster 2: reward type 5 is granted once and "DB_Skill_Select_2" is set. A
// draw of 80 gives type 4 and "DB_Skill_Select_1".
void InitAndroid::PayPartnerBooster(int draw) {
    const int booster = BoosterOfDraw(draw);
    // Boosters 1 and 2 are reward types 4 and 5.
    if (ChinaPay* pay = ChinaPay::action.get()) pay->addRewardAll(booster + 3, 1, nullptr, false, "def", "def");
    DataManager::Instance().SaveUserDate("DB_Skill_Select_" + std::to_string(booster), 1);
}

// ---- the video reward ladder

int InitAndroid::LadderIndex() {
    const DataManager& data = DataManager::Instance();
    // Tests for the key itself, so that only a player without a stored rung starts at 1. A stored
    // 0 is returned as it is, and voidvideoReward rejects it.
    if (!engine::Engine::get().prefs().hasKey(Keys::Plain("DB_VideoIndex"))) return 1;
    return data.GetUserDataI("DB_VideoIndex");
}

std::optional<InitAndroid::Rung> InitAndroid::LadderRung(int index, bool quiet) {
    const ConfigTable& table = DataManager::Instance().dDatavideoReward;
    const std::string key = std::to_string(index);
    const std::string* reward = table.find(key, "sReward");
    const std::string* wait = table.find(key, "itime");
    // The reward is written as type, bar, count: "3|50" has its bar at position 1 and gives type 3
    // and count 50. A missing cell, a missing bar or a failed number leaves -1 or 0, which the
    // check below refuses. A type of 0 and a wait of 0 are both accepted.
    const std::size_t bar = reward ? reward->find('|') : std::string::npos;
    const int type = bar != std::string::npos ? ConfigTable::ToInt(reward->substr(0, bar)).value_or(-1) : -1;
    const int count = bar != std::string::npos ? ConfigTable::ToInt(reward->substr(bar + 1)).value_or(0) : 0;
    const int seconds = wait ? ConfigTable::ToInt(*wait).value_or(-1) : -1;
    if (type < 0 || count <= 0 || seconds < 0) {
        if (!quiet)
            engine::Log::error("InitAndroid: videoReward row ", key, " has no usable reward and wait (",
                           reward ? *reward : std::string("none"), ", ", wait ? *wait : std::string("none"), ")");
        return std::nullopt;
    }
    // The reward pointer cannot be null here, since a positive count needs a bar found in it.
    return Rung{type, count, seconds, reward->substr(bar + 1)};
}

void InitAndroid::PlayVideoVk(bool /*bShop*/) {
    voidvideoReward();
    DataManager::Instance().SaveUserStamp("DB_showBannerVkTime", Util::GetNowTime());
}

void InitAndroid::SetNextRewardTime() {
    // Reads the rung currently stored, so it must run before the index moves on. With a wait of
    // 600 at time 1000 it stores 1600; an unusable rung adds 0, which makes the next time now.
    const std::optional<Rung> rung = LadderRung(LadderIndex());
    DataManager::Instance().SaveUserStamp("DB_VideoNextTime", Util::GetNowTime() + (rung ? rung->wait : 0));
}

void InitAndroid::voidvideoReward() {
    DataManager& data = DataManager::Instance();
    const int index = LadderIndex();
    std::optional<Rung> rung;
    // Tested before the table is read, so a damaged index never reaches LadderRung. The reset lets
    // the next advert pay rung 1.
    if (index < 1 || index > kLadderRungs) {
        engine::Log::error("InitAndroid.voidvideoReward: stored rung ", index, " is not 1 to 9; nothing paid, back to rung 1");
        data.SaveUserDate("DB_VideoIndex", 1);
    } else if ((rung = LadderRung(index))) {
        // The open map is preferred as the anchor, and the level is asked only when there is no
        // map.
        engine::Node* anchor = LadderWindows::MapAnchor ? LadderWindows::MapAnchor() : nullptr;
        if (!anchor && LadderWindows::LevelAnchor) anchor = LadderWindows::LevelAnchor();
        // Grant, wait and next rung land together: a kill cannot pay a rung twice or lose it.
        const bool stored = engine().prefs().group([&] {
            if (ChinaPay* pay = ChinaPay::action.get())
                pay->addRewardAll(rung->type, rung->count, anchor, false, "free", "advideo", 0);
            // Kept before the index write: SetNextRewardTime looks the rung up again, and after
            // the write it would store the next rung's wait instead of this one's.
            SetNextRewardTime();
            // Rung 4 moves to 5, and rung 9 returns to 1.
            data.SaveUserDate("DB_VideoIndex", index == kLadderRungs ? 1 : index + 1);
        });
        if (!stored) engine::Log::error("InitAndroid.voidvideoReward: rung ", index, " could not be stored");
        // With neither map nor level open it is shown unanchored rather than lost.
        if (stored && ChinaPay::ShowProp) ChinaPay::ShowProp({{rung->type, rung->count}}, anchor);
        if (LadderWindows::CloseLadder) LadderWindows::CloseLadder();
    } else {
        // A broken row: nothing to pay, but the ladder does not stay stuck on it.
        data.SaveUserDate("DB_VideoIndex", index == kLadderRungs ? 1 : index + 1);
        if (LadderWindows::CloseLadder) LadderWindows::CloseLadder();
    }
    // Runs after each of the three outcomes, once the index has been written, so the shop's cell
    // can show the new rung.
    if (LadderWindows::RefreshShopCell) LadderWindows::RefreshShopCell();
}
