/*
 * Changes the stored balances of diamonds, coins and boosters, and turns the store's messages into
 * grants. The purchase methods charge through ExpendGDP or UseGB, and some of them then refresh
 * the displays through optional hooks. A store purchase runs from GoogleCallBack, which checks the
 * message and has the ledger admit its token, to DoPay one frame later, which lets the ledger run
 * ResultPay at most once for that token. Balances are read from and written to DataManager on each
 * change, so no copy of them is held here.
 */
#include "core/PayManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/LevelManager.h"
#include "core/PurchaseLedger.h"
#include "core/SkillTimeList.h"
#include "core/StoreProducts.h"
#include "core/Singleton.h"
#include "core/TestScript.h"
#include "core/TextSplit.h"
#include "core/UserLevelManager.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "core/platform/FaceBookApi.h"
#include "core/platform/FirebaseController.h"
#include "core/platform/InitAndroid.h"
#include "core/platform/PurchaseFront.h"
#include "core/sound/SoundController.h"

namespace {

DataManager& data() { return DataManager::Instance(); }

// Limits a 64-bit sum to the int range, so a balance at 2147483647 stays there when more is added
// instead of wrapping to a negative number.
int saturate(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The delta is 64 bits wide, so the sum is formed without overflow before it is limited.
void addTo(std::string_view name, long long delta) { data().SaveUserDate(name, saturate(data().GetUserDataI(name) + delta)); }

std::string skillName(int id) { return "DB_Skill_Count_" + std::to_string(id); }

}  // namespace

void PayManager::awake() {
    // An instance that is not published as the shared one registers no handlers, so it does not
    // receive the store's messages.
    if (!publishPersistent(this, action)) return;
    engine::NativeBridge& bridge = engine().bridge();
    bridge.receive(kNativeObject, "GoogleCallBack", [this](const std::string& s) { GoogleCallBack(s); }, this);
    bridge.receive(kNativeObject, "CommodityPricesSave", [this](const std::string& s) { CommodityPricesSave(s); }, this);
    bridge.receive(kNativeObject, "SaveGoogleID", [this](const std::string& s) { SaveGoogleID(s); }, this);
    bridge.receive(kNativeObject, "ResultVideo", [this](const std::string& s) { ResultVideo(s); }, this);
    bridge.receive(kNativeObject, "sign", [this](const std::string& s) { sign(s); }, this);
}

void PayManager::start() {
    // Only the published instance reports itself ready and loads the money total.
    if (action.get() != this) return;
    InitOver = true;
    Static_fPayGOLDCount = data().GetUserDataF("DB_PayGOLDCount");
}

// ---- diamonds and coins

void PayManager::ExpendGDP(int iMoney, GDPType type, int /*iCount*/, int /*iSkillType*/, bool playmap3) {
    // A price of 0 or less charges nothing and also skips the pass task, the analytics report and
    // the sound.
    if (iMoney <= 0) return;
    addTo("DB_GOLD", -static_cast<long long>(iMoney));
    FirebaseController::AddOrSubStone(-iMoney);
    UserManager::Instance().SetPassTask("Use_diamond", iMoney);
    // Buying lives stays silent even when the caller asks for the sound.
    if (type != GDPType::BUYLOVE && playmap3 && SoundController::action)
        SoundController::action->playNow("ui_coin", false, 300);
}

void PayManager::AwardAddGold(int iGold, std::string_view /*sRemark*/) {
    addTo("DB_GOLD", iGold);
    engine::Log::info("AwardAddGold=", iGold);
    FirebaseController::AddOrSubStone(iGold);
}

// Adds the coins first and then charges the diamonds. The displays are not refreshed here, so a
// caller that shows balances has to call LoadGold itself.
void PayManager::AddGB(int iGodl, int iGB) {
    addTo("DB_GB", iGB);
    ExpendGDP(iGodl, GDPType::BUYGB, iGB, 0, true);
}

// The purchase methods here call this only with a coin price of 1 or more, the same test that
// picks coins over diamonds.
void PayManager::UseGB(int GB) {
    UserManager::Instance().SetPassTask("USE_GB", GB);
    addTo("DB_GB", -static_cast<long long>(GB));
}

// ---- boosters

void PayManager::AddSkill(int iType, int iCount, std::string_view /*remark*/) {
    // On the domestic edition the counts 100 and 200 are codes: one booster
    // usable for 24 hours or for 2 hours.
    if (InitGame::bChinaVersion && (iCount == 100 || iCount == 200)) {
        // The end is an absolute time, so the copy runs down while the game is closed as well.
        const std::int64_t end = Util::GetNowTime() + (iCount == 100 ? 86400 : 7200);
        // Appending keeps the timed copies already held, each with its own end. The permanent
        // count is untouched and no analytics report is made for a timed copy.
        SkillTimeList::Write(iType, SkillTimeList::Append(SkillTimeList::Read(iType), end));
        return;
    }
    // Here the count is a plain quantity: outside the domestic edition 100 really adds 100
    // boosters.
    addTo(skillName(iType), iCount);
    FirebaseController::AddOrSubProp(iType, iCount);
}

void PayManager::DeleteSkill(int iType) {
    UserManager& user = UserManager::Instance();
    const bool soft = iType < 4;  // boosters bought with coins; 4 and up with diamonds
    user.SetPassTask1(soft ? "Use_gbdj" : "Use_zsdj", 1);
    const std::string firstUse = (soft ? "FirstUse_gbdj" : "FirstUse_zsdj") + std::to_string(iType);
    // The mark is written on the first use of this booster only, so later uses cause no further
    // write.
    if (data().GetUserDataI(firstUse) == 0) data().SaveUserDate(firstUse, 1);
    // Counts the use whether a timed copy, a permanent copy or neither is taken off below.
    addTo("DB_UseDaoju" + std::to_string(iType), 1);

    // Timed copies go before permanent ones.
    if (InitGame::bChinaVersion) {
        const std::int64_t now = Util::GetNowTime();
        std::string list = SkillTimeList::Read(iType);
        // The test accepts an entry only when it has an end and more than the margin is left until
        // then, so a copy about to expire is passed over. One call uses up one copy at most,
        // because a removal ends the method.
        if (SkillTimeList::RemoveFirst(list, [now](std::optional<std::int64_t> end) {
                return end && *end - now > SkillTimeList::kMarginSeconds;
            })) {
            SkillTimeList::Write(iType, list);
            return;
        }
    }
    const std::string name = skillName(iType);
    // The permanent count goes down only from 1 or more, so this method does not push it below 0.
    if (data().GetUserDataI(name) >= 1) {
        addTo(name, -1);
        FirebaseController::AddOrSubProp(iType, -1);
    }
}

// Permanent and timed copies are added in 64 bits and then limited to the int range.
int PayManager::GetSkillCount(int iType) const {
    return saturate(static_cast<long long>(data().GetUserDataI(skillName(iType))) + GetSkillTimeCount(iType));
}

int PayManager::GetSkillTimeCount(int iType) const {
    // Other editions do not read the timed list, in step with AddSkill, which writes it on the
    // domestic edition only.
    if (!InitGame::bChinaVersion) return 0;
    return SkillTimeList::CountLive(SkillTimeList::Read(iType), Util::GetNowTime());
}

// ---- purchases paid in the game's currencies

void PayManager::BuySkill(int iSkillType, int iMoney, int GB, int iNunb) {
    // A coin price of 1 or more wins and the diamond price is then ignored. With iMoney 30 and GB
    // 500 the charge is 500 coins; with GB 0 it is 30 diamonds.
    if (GB >= 1) UseGB(GB);
    else ExpendGDP(iMoney, GDPType::BUYSKILL, iNunb, iSkillType, true);
    AddSkill(iSkillType, iNunb);
    // The displays are refreshed after both the charge and the grant, so they show the final
    // numbers.
    LoadGold(0);
    LoadSkill(iSkillType);
}

void PayManager::BuyDaoju(int iGodl) { ExpendGDP(iGodl, GDPType::BUGDAOJU, 1, 0, true); }

// Only charges and refreshes; the prize is not granted here. The false turns off the coin sound
// for a diamond payment.
void PayManager::PayZhuanpan(int iMoney, int GB, int iNunb) {
    if (GB >= 1) UseGB(GB);
    else ExpendGDP(iMoney, GDPType::ZHUANPAN, iNunb, 0, false);
    LoadGold(0);
}

void PayManager::BuyBuqian(int iMoney) {
    ExpendGDP(iMoney, GDPType::BUYBUQIANDAO, 1, 1, true);
    LoadGold(0);
}

void PayManager::BuyLove(int iMoney, int iLove) {
    UserLevelManager::Instance().UseAdded();
    ExpendGDP(iMoney, GDPType::BUYLOVE, iLove, 0, true);
    if (InitGame::bChinaVersion) {
        // Both editions refill by the full maximum iLoveMaxAll; iLove does not decide how many
        // lives are given.
        LevelManager::Instance().AddLove(data().iLoveMaxAll);
    } else {
        data().SaveUserDate("DB_LoveCount", data().iLoveMaxAll);
        // A deadline of 0 means that no refill runs, which has to go together with a full count.
        data().SaveUserDate("DB_FullLoveTime", 0);
    }
    LoadLove();
}

// Charges only: the bubbles are not added here and the displays are not refreshed.
void PayManager::BuyBubble(int iMoney, int iBubble) {
    UserLevelManager::Instance().UseAdded();
    ExpendGDP(iMoney, GDPType::BUYBUBBLE, iBubble, 0, true);
}

// Nothing calls this in this edition; the bucket it would charge belongs to
// the board, which charges its purchasable bucket itself.
void PayManager::BuyGang(int iGangType, int iMoney, int iNunb) { ExpendGDP(iMoney, GDPType::BUYGANG, iNunb, iGangType, true); }

void PayManager::DarePay(int iMoney) { ExpendGDP(iMoney, GDPType::Dare, 1, 0, true); }

void PayManager::Addlvye(int iCount) {
    addTo("DB_LvyeZhuanpan", iCount);
    if (CheckGuang) CheckGuang();
}

// ---- display refreshes

void PayManager::LoadGold(int bType) {
    if (MapLoadGold) MapLoadGold(bType);
    if (RefreshGold) RefreshGold();
}

void PayManager::LoadSkill(int iSkillType) {
    if (ResSkillCount) ResSkillCount(iSkillType);
}

void PayManager::LoadLove() {
    if (MapLoadLove) MapLoadLove();
}

// ---- native messages

std::string PayManager::PayKeyForProduct(std::string_view productId) {
    // Without this test an empty id would match a product row whose "googlekey" cell is empty.
    if (productId.empty()) return {};
    // The subscription has no row: it is fulfilled under its own id.
    if (productId == StoreProducts::kSubscription) return std::string(productId);
    // The product table is searched first, so its row wins over a pay table key that would match
    // too.
    for (const auto& [key, row] : data().dDataChinaPay) {
        const std::string* id = row.find("googlekey");
        if (id && *id == productId) return key;
    }
    for (const auto& [key, row] : data().dDataPayGold) {
        // Only the table key is lowered, not the product id. A key "Gold_A" matches the id
        // "gold_a", but an id with capital letters finds nothing here.
        std::string lower = key;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == productId) return key;
    }
    return {};
}

bool PayManager::IsTokenFulfilled(std::string_view token) { return PurchaseLedger::IsFulfilled(token); }

void PayManager::GoogleCallBack(const std::string& callback) {
    // The message is never logged whole: it carries the purchase token.
    const std::vector<std::string_view> fields = SplitText(callback, '#');
    // The order is pay key, package, product, token. A '#' inside one of the values changes the
    // field count and refuses the message.
    if (fields.size() != 4) {
        engine::Log::error("PayManager.GoogleCallBack: a purchase message of ", fields.size(),
                           " fields instead of 4; nothing granted");
        return;
    }
    const std::string payKey(fields[0]);
    const std::string packageName(fields[1]);
    const std::string productId(fields[2]);
    const std::string token(fields[3]);

    const std::string ownPackage = engine().settings().getString(kPackageSetting);
    // Tested before the comparison, because an empty setting would equal an empty package name in
    // the message.
    if (ownPackage.empty()) {
        engine::Log::error("PayManager.GoogleCallBack: the setting \"", kPackageSetting, "\" is empty; nothing granted");
        return;
    }
    if (packageName != ownPackage) {
        engine::Log::error("PayManager.GoogleCallBack: a purchase for the package \"", packageName,
                           "\", not this game's; nothing granted");
        return;
    }
    // What is granted follows from the product bought, never from the message's own pay key.
    const std::string derived = PayKeyForProduct(productId);
    if (derived.empty()) {
        engine::Log::error("PayManager.GoogleCallBack: unknown product \"", productId, "\"; nothing granted");
        return;
    }
    if (payKey != derived) {
        engine::Log::error("PayManager.GoogleCallBack: pay key \"", payKey, "\" does not belong to product \"",
                           productId, "\"; nothing granted");
        return;
    }
    // Empty tokens would share one ledger mark, so the first purchase without a token would block
    // the later ones.
    if (token.empty()) {
        engine::Log::error("PayManager.GoogleCallBack: purchase of \"", productId, "\" without a token; nothing granted");
        return;
    }
    // Admit also marks a new token as in flight, so it comes after the checks that can refuse the
    // message. From here DoPay has to end that state, through Release or Fulfil.
    switch (PurchaseLedger::Instance().Admit(token)) {
        case PurchaseLedger::Entry::Fulfilled:
            engine::Log::warning("PayManager.GoogleCallBack: purchase of \"", productId,
                                 "\" was already fulfilled; acknowledged again, nothing granted");
            // The store has delivered the purchase again although it was granted, so only the
            // acknowledgement is repeated.
            PurchaseFront::Acknowledge(token);
            return;
        case PurchaseLedger::Entry::InFlight:
            engine::Log::info("PayManager.GoogleCallBack: purchase of \"", productId,
                              "\" is being fulfilled already; this delivery is ignored");
            return;
        case PurchaseLedger::Entry::New: break;
    }
    startRoutine(DoPay(derived, token));
    engine::Log::info("PayManager.GoogleCallBack: payKey=", payKey, " productId=", productId,
                      " packageName=", packageName);
}

// The strings are taken by value because the routine goes on after GoogleCallBack and its local
// strings are gone.
engine::Routine PayManager::DoPay(std::string payKey, std::string token) {
    engine::Log::info("   ====  DoPay ======");
    co_await engine::nextFrame();
    PurchaseLedger& ledger = PurchaseLedger::Instance();
    if (!InitAndroid::action) {
        engine::Log::error("PayManager.DoPay: no purchase fulfilment for \"", payKey,
                           "\"; the purchase stays open for a later delivery");
        // Releasing the token lets a later delivery be admitted as new; otherwise it would be
        // ignored as already in flight.
        ledger.Release(token);
        co_return;
    }
    ledger.Fulfil(token, payKey, [&] {
        // ResultPay only logs and returns when the fulfilment object is gone, which the ledger
        // would take for success. Throwing makes the fulfilment fail, so the purchase stays open.
        if (!InitAndroid::action) throw std::runtime_error("no purchase fulfilment");
        ResultPay(payKey);
    });
}

void PayManager::ResultPay(const std::string& key) {
    if (!InitAndroid::action) {
        engine::Log::error("PayManager.ResultPay: no purchase fulfilment for \"", key, "\"");
        return;
    }
    InitAndroid::action->onPaySuccessChina(key, "");
}

void PayManager::CommodityPricesSave(const std::string& str) {
    engine::Log::info(" 2132133333       ", str);
    std::unordered_map<std::string, std::string> prices;
    for (std::string_view entry : SplitText(str, '|')) {
        const std::vector<std::string_view> parts = SplitText(entry, '#');
        // Entries have the form id#price and are separated by '|'. The first malformed one ends
        // the reading but keeps what came before: "a#1|b|c#3" yields only the price of a.
        if (parts.size() < 2 || parts[0].empty()) break;
        std::string id(parts[0]);
        // A repeated id ends the reading too, so the first price given for it stands.
        if (prices.count(id)) break;
        prices.emplace(std::move(id), std::string(parts[1]));
    }
    // A message that yields no price keeps the list the store sent before.
    if (prices.empty()) {
        engine::Log::error("PayManager.CommodityPricesSave: no price in the message; the old list is kept");
        return;
    }
    // The new list replaces the old one whole, so a product absent from the message no longer has
    // a price.
    data().CommodityPricesDic = std::move(prices);
    for (const auto& [id, price] : data().CommodityPricesDic)
        engine::Log::info("Qv  CommodityPricesSave=", id, "|", price);
}

void PayManager::SaveGoogleID(const std::string& uid) {
    // Writing an empty id would wipe the account id saved earlier.
    if (uid.empty()) {
        engine::Log::warning("PayManager.SaveGoogleID: an empty account id; the stored one is kept");
        return;
    }
    data().SaveUserDate("DB_GoogleID", uid);
}

void PayManager::ResultVideo(const std::string& index) {
    engine::Log::info("ResultVideo   ====  ", index);
    if (index == "999999") {
        engine::Log::info("ResultVideo   2====  ", index);
        engine::Log::info("ResultVideo  3 ====  ");
    } else {
        engine::Log::info("ResultVideo");
    }
}

// ---- purchase buttons and the money total

void PayManager::Pay(const std::string& key) {
    const long long last = data().GetUserDataI("DB_PayLastTime");
    const long long now = Util::GetNowTime();
    // A second press within 5 s does nothing (a press stamped in the future,
    // after the clock was set back, does not lock the button).
    if (last > 0 && now - last >= 0 && now - last < 5) return;
    const ConfigTable& table = data().dDataPayGold;
    if (!table.contains(key)) {
        engine::Log::error("PayManager.Pay: \"", key, "\" is not in the pay table \"PayGold\"");
        return;
    }
    const float price = table.getFloat(key, "iMoney", 0.0f);
    const int amount = table.getInt(key, "iGold", 0);
    if (FaceBookApi::Action) FaceBookApi::Action->LogInitiatedCheckoutEvent(key, key, amount, 1, key, price);
    // Stamped only after the key was found, so a press with an unknown key does not start the 5
    // seconds.
    data().SaveUserDate("DB_PayLastTime", saturate(now));
}

void PayManager::AddPayCountMoney(float fmoney) {
    // Read from storage and not from the field, so the sum is right even before start has loaded
    // the field.
    const float total = data().GetUserDataF("DB_PayGOLDCount");
    // Reported in hundredths. Rounding matters because 4.99 as a float is slightly less, and
    // cutting off would report 498 instead of 499.
    FirebaseController::Buy(static_cast<int>(std::lround(static_cast<double>(fmoney) * 100.0)));
    Static_fPayGOLDCount = total + fmoney;
    data().SaveUserDate("DB_PayGOLDCount", Static_fPayGOLDCount);
}

std::string PayManager::SetVk_User_ltvData_props(int index, int num) const {
    std::array<int, 7> slots = {1, 1, 1, 11, 1, 1, 1};
    // The index counts from 1. Index 2 with num 5 gives "1/5/1/11/1/1/1"; an index outside 1 to 7
    // leaves the preset values.
    if (index >= 1 && index <= 7) slots[static_cast<std::size_t>(index - 1)] = num;
    std::string text;
    for (std::size_t k = 0; k < slots.size(); ++k) text += (k ? "/" : "") + std::to_string(slots[k]);
    engine::Log::info(text);
    return text;
}

// ---- the seven-day sign-in offer

bool PayManager::CheckOpenSign() {
    TestScript& store = TestScript::Instance();
    if (data().GetUserDataI("DB_iNowPassLevelID") <= 10) return false;
    // A player without a stored count is taken to be on the first of the seven days.
    if (store.GetInt(Keys::Plain("DB_iqiandao7Count"), 1) > 7) return false;
    if (store.GetInt(Keys::PerDay("DB_SignOK7"), 0) != 0) return false;
    const std::string openedToday = Keys::PerDay("DB_SignOKDay1");
    if (store.GetInt(openedToday, 0) != 0) return false;
    // The mark is set before the panel opens, and also when no panel hook is filled.
    store.SetInt(openedToday, 1);
    if (OpenQiandao7Panel) OpenQiandao7Panel();
    return true;
}

void PayManager::OpenSignOrPlay() {
    if (CheckOpenSign()) {
        // The sign-in offer takes precedence: the start panel is not opened now and the flag is
        // left in DataManager instead.
        data().bOpenPlayforSign = true;
    } else if (!GetPanelCount || GetPanelCount() == 0) {
        if (OpenPlayPanel) OpenPlayPanel();
    }
}
