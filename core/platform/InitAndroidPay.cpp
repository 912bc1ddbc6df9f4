// The fulfilment of a completed real-money purchase: what each pay key is
// worth, its purchase records, the pack chains and the windows it refreshes.
// It runs inside the purchase ledger's grouped write, so every write here goes
// through the store and lands with the token's mark, or not at all. Whatever
// cannot be delivered is found out before the first change.
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/PayManager.h"
#include "core/SubscriptionState.h"
#include "core/TestScript.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "core/platform/AdvertFront.h"
#include "core/platform/FaceBookApi.h"
#include "core/platform/FireBase.h"
#include "core/platform/FirebaseController.h"
#include "core/platform/InitAndroid.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

using Rewards = std::vector<std::pair<int, int>>;
using W = InitAndroid::PayWindows;

constexpr const char* kSubscription = "pack_pass_sub_month";

DataManager& data() { return DataManager::Instance(); }
const ConfigTable& payTable() { return data().dDataChinaPay; }

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A pack is sold as an offer; a daily pass pack is one of the pass's tiers.
bool isPack(int payid, const std::string& key) { return payid > 32 || contains(key, "Bubble_LB"); }
bool isPassPack(int payid) { return payid >= 38 && payid <= 49; }

bool isInLevelGoods(const std::string& key) { return contains(key, "BuyBubble") || contains(key, "BuyGang"); }

ChinaPay& granter() {
    ChinaPay* pay = ChinaPay::action.get();
    // Checked before the first change; a granter lost since is a fault of the caller.
    if (!pay) throw std::runtime_error("no reward granter");
    return *pay;
}

void show(const Rewards& rewards, engine::Node* anchor) {
    if (ChinaPay::ShowProp) ChinaPay::ShowProp(rewards, anchor);
}

engine::Node* slotNode(engine::Node* (*slot)()) { return slot ? slot() : nullptr; }
void run(void (*slot)()) {
    if (slot) slot();
}
bool ask(bool (*slot)()) { return slot && slot(); }

// The reward list of a bundle row, in column order; entries below 1 are left out.
Rewards bundleRewards(const std::string& key) {
    static constexpr std::pair<const char*, int> kColumns[] = {
        {"ilove", 1},  {"igold", 3},  {"skill1", 4}, {"skill2", 5}, {"skill3", 6},
        {"skill4", 8}, {"skill5", 9}, {"skill6", 7}, {"skill7", 17}, {"iLoveInfinite", 10},
    };
    Rewards out;
    for (const auto& [column, type] : kColumns) {
        const int value = payTable().getInt(key, column);
        if (value >= 1) out.emplace_back(type, value);
    }
    return out;
}

// The daily pass's three drawn items, as the pass offer stored them.
Rewards passItems() {
    Rewards out;
    for (int i = 1; i <= 3; ++i) {
        const int id = data().GetUserDataI("DB_SaleAd3_ID" + std::to_string(i));
        const int count = data().GetUserDataI("DB_SaleAd3_Count" + std::to_string(i));
        if (count <= 0) continue;
        switch (id) {
            case 1: out.emplace_back(1, 5 * count); break;
            case 2: out.emplace_back(1, 15 * count); break;
            case 3: out.emplace_back(1, 30 * count); break;
            case 4: out.emplace_back(6, count); break;
            case 5: out.emplace_back(5, count); break;
            case 6: out.emplace_back(7, count); break;
            case 7: out.emplace_back(8, count); break;
            case 8: out.emplace_back(9, count); break;
            case 9: out.emplace_back(17, count); break;
            default: break;
        }
    }
    return out;
}

void closeTopPanel() {
    try {
        run(W::CloseTopPanel);
    } catch (const std::exception& e) {
        engine::Log::warning("InitAndroid.onPaySuccessChina: closing the top panel failed: ", e.what());
    }
}

// Keys whose purchase does not count towards the advert-free slide-in.
bool countsForGooglePayfreeAD(const std::string& key) {
    return key != "Bubble_099_01" && key != "PACKAGE0199" && key != "PACKAGE299";
}

}  // namespace

float InitAndroid::PriceOf(std::string_view key) {
    const std::string k(key);
    float price = payTable().getFloat(k, "iMoney");
    if (DataManager::bChinaIos) price = payTable().getFloat(k, "iMoneyios", price);
    if (InitGame::bEnios) price = payTable().getFloat(k, "iMoneyiosen", price);
    return price;
}

std::string InitAndroid::ResolvePayKey(const std::string& key) {
    if (!(InitGame::bChinaVersion && DataManager::bChinaIos)) return key;
    const char* column = DataManager::bGooglePay ? "googlekey" : InitGame::bEnios ? "ioskeyus" : "ioskey";
    std::string resolved = key;
    for (const auto& [rowKey, row] : payTable()) {
        const std::string* id = row.find(column);
        if (id && *id == resolved) resolved = rowKey;
    }
    return resolved;
}

std::string InitAndroid::CannotDeliver(const std::string& key) {
    if (key == kSubscription) return {};
    const std::string resolved = ResolvePayKey(key);
    if (!payTable().contains(resolved)) return "the pay key has no row in the pay table";
    if (!ChinaPay::action) return "no reward granter";
    if (resolved == "VipPlayer" && !W::RewardVip7) return "the VIP pass is not there";
    if (isInLevelGoods(resolved)) {
        if (!ask(W::InLevel)) return "the level it was bought for has ended";
        if (!W::CanDeliverInLevel || !W::CanDeliverInLevel(resolved) || !W::DeliverInLevel)
            return "the level's window for it is not open";
    }
    return {};
}

void InitAndroid::useMoney(float price) {
    data().SaveUserDate("DB_PayGOLDCount", data().GetUserDataF("DB_PayGOLDCount") + price);
    // Rounded, not truncated: a float price such as 10.45 is a hair below its hundredths.
    FirebaseController::Buy(static_cast<int>(std::lround(static_cast<double>(price) * 100.0)));
}

void InitAndroid::AddGold(int diamonds, float price) {
    data().SaveUserDate("DB_GOLD", data().GetUserDataI("DB_GOLD") + diamonds);
    FirebaseController::AddOrSubStone(diamonds);
    PayManager* wallet = PayManager::action.get();
    if (!InitGame::bChinaVersion && wallet) wallet->LoadGold(1);
    if (ask(W::InLevel)) run(W::CloseOlderShop);
    run(W::OlderShopItemTab);
    if (wallet) {
        wallet->AddPayCountMoney(price);
    } else {
        useMoney(price);
    }
    if (ChinaPay::LoadDataShopUI) ChinaPay::LoadDataShopUI();
}

void InitAndroid::onPaySuccessChina(const std::string& payKey, const std::string& /*TransactionId*/) {
    // Nothing changes before this: a purchase that cannot be delivered now
    // stays unacknowledged and comes back.
    if (const std::string why = CannotDeliver(payKey); !why.empty()) {
        engine::Log::error("InitAndroid.onPaySuccessChina: \"", payKey, "\" cannot be delivered: ", why,
                           "; nothing granted");
        throw std::runtime_error("cannot deliver " + payKey + ": " + why);
    }
    ChinaPay& pay = granter();
    engine::Node* here = &node();

    if (payKey == kSubscription) {
        closeTopPanel();
        // The subscription's welcome gift, paid once per purchase (the ledger's mark).
        pay.addRewardAll(10, 2, here, false);
        pay.addRewardAll(3, 3000, here, false);
        pay.addRewardAll(2, 8000, here, false);
        show({{10, 2}, {3, 3000}, {2, 8000}}, here);
        run(W::OpenSubscriberGift);
        SubscriptionState::Start();
        return;
    }
    if (payKey == "Fivelives" || payKey == "TwoHourUnlimitedLives") {
        // Granted whatever window is open: the player has paid either way.
        const bool five = payKey == "Fivelives";
        engine::Node* lives = slotNode(W::LivesPanelNode);
        pay.addRewardAll(five ? 1 : 10, five ? 5 : 2, lives, false);
        show({{five ? 1 : 10, five ? 5 : 2}}, lives);
        run(W::LivesPanelRefresh);
        FirebaseController::Buy(five ? 99 : 199);
        return;
    }
    if (payKey == "Adsfree") {
        TestScript::Instance().SetInt("IsClearAd", 1);
        // Whichever road brought it: the native one has not switched adverts off yet.
        AdvertFront::RemoveAds();
        if (ask(W::ShopPanelOpen)) {
            run(W::ShopUpdateClearAdBtn);
            FirebaseController::Buy(199);
        }
        return;
    }

    // Goods bought inside a level close their own window once bought:
    // closed before, the out-of-bubbles offer would end the level as lost.
    if (!isInLevelGoods(ResolvePayKey(payKey)) && !ask(W::TopPanelIsShop)) closeTopPanel();
    if (payKey == "VipPlayer") {
        W::RewardVip7(true);
        engine::Clock& clock = engine().clock();
        const engine::CivilTime today = clock.toLocal(clock.utcNow());
        const std::int64_t day = engine::daysFromCivil(today.year, today.month, today.day) + 6;
        const std::string end = engine::Clock::format(engine::civilFromDays(day), "yyyyMMdd");
        data().SaveUserDate("DB_Vip7", end);
        InitGame::bVip7 = true;
        if (FireBase::Action) FireBase::Action->UnityUpFaceBookVip7(end);
        return;
    }
    FaceBookApi* social = FaceBookApi::Action.get();
    if (DataManager::bGooglePay && social) social->FbEvPay(payTable().getFloat(payKey, "iMoneyiosen"), "USD", payKey);
    const std::string key = ResolvePayKey(payKey);
    if (InitGame::bEnios && social) social->FbEvPay(payTable().getFloat(key, "iMoneyiosen"), "USD", key);

    const std::string day = Util::GetNowTime_Day();
    const int payid = payTable().getInt(key, "payid");
    const int iType = payTable().getInt(key, "iType");
    const bool pass = isPassPack(payid);
    UserManager& user = UserManager::Instance();
    if (isPack(payid, key)) {
        if (data().bBuyLi1) user.NextLb1();
        if (data().bBuyLi2) user.NextLb2();
        if (ask(W::ShopPanelOpen)) run(W::ShopResLibao);
        if (pass) {
            data().SaveUserDate("DB_iNowDaySaleAd3" + day, 101);
            user.NextLb2();
        }
    }
    data().SaveUserDate("PayDay" + day, 1);
    data().SaveUserDate("PAY" + key, 1);
    data().SaveUserDate("PAY" + key + day, 1);
    // a later pack of a chain makes earlier ones buyable again.
    if (key == "Bubble_LB8") {
        data().SaveUserDate("PAYBubble_LB5", 0);
        data().SaveUserDate("PAYBubble_LB3", 0);
    } else if (key == "Bubble_LB7") {
        data().SaveUserDate("PAYBubble_LB7", 0);
        data().SaveUserDate("PAYBubble_LB8", 0);
    }
    if (key == "First_Pay") data().SaveUserDate("First_Pay", 1);
    if (key == "Bubble_LB3") data().SaveUserDate("PAYBubble_LB6", 0);
    if (key == "yiyuantehuilibao") pay.CallNovicepacks();
    if (FireBase::Action) FireBase::Action->GAUnityGAEventPay(key, payTable().get(key, "iMoney"));
    // a bundle gets its hours once, as its reward list's entry.
    const bool bundle = iType == 2 || iType == 3;
    if (key != "First_Pay" && !pass && !bundle) user.AddLoveInfinite(payTable().getFloat(key, "iLoveInfinite"));
    // the last real-money purchase, which holds back the lives sale.
    data().SaveUserStamp("DB_SetShowLoveTime1", static_cast<std::int64_t>(Util::GetNowTime()));
    const float price = PriceOf(key);
    data().AddUserData("iMoneyLog", payTable().getInt(key, "iMoney"));
    if (iType != 1) useMoney(price);
    data().SaveUserDate("DB_CHONGZHI", 1);
    if (bundle) {
        const Rewards list = bundleRewards(key);
        engine::Node* boosterShop = iType == 3 ? slotNode(W::BoosterShopNode) : nullptr;
        for (const auto& [type, count] : list) pay.addRewardAll(type, count, boosterShop, false, "pay", "gamebuy");
        if (iType == 3) {
            show(list, boosterShop);
            if (PayManager::action) PayManager::action->LoadSkill(100);
            if (boosterShop) run(W::BoosterShopClose);
        } else {
            engine::Node* anchor = slotNode(ChinaPay::MapUINode);
            if (!anchor) anchor = slotNode(W::OlderShopNode);
            if (!anchor) anchor = slotNode(W::OlderSaleNode);
            show(list, anchor);
        }
    } else if (iType == 4) {
        if (contains(key, "BuyBubble") && data().GetUserDataI("FirstBuyBubble") == 0)
            data().SaveUserDate("FirstBuyBubble", 1);
        W::DeliverInLevel(key);
    } else if (iType == 1) {
        if (data().GetUserDataI("DB_DoublePay") == 0) {
            data().SaveUserDate("DB_DoublePay", 1);
            run(W::OlderShopDiamonds);
            run(W::ItemShopDiamonds);
        }
        const int gold = payTable().getInt(key, "igold");
        if (!pass) AddGold(gold, price);
        engine::Node* map = slotNode(ChinaPay::MapUINode);
        if (pass) {
            Rewards list;
            if (gold >= 1) list.emplace_back(3, gold);
            for (const auto& item : passItems()) list.push_back(item);
            for (const auto& [type, count] : list) pay.addRewardAll(type, count, nullptr, false, "def");
            show(list, map);
        } else {
            pay.addReward3(gold, map, true, false);
        }
    }
    if (ask(W::InLevel)) {
        run(W::CloseOlderSale);
        run(W::CloseOlderShop);
    }
    run(ChinaPay::yiyuanlibaoResUIBtn);
    run(ChinaPay::xinshouResUIBtn);
    run(W::ResHaohuaBtnUI);
    run(W::CloseOlderSale);
    if (DataManager::bGooglePay && engine().platform().kind != engine::PlatformKind::IPhone &&
        countsForGooglePayfreeAD(key))
        data().SaveUserDate("GooglePayfreeAD", 1);
    if (ask(W::ShopPanelOpen)) run(W::ShopResZs);
}
