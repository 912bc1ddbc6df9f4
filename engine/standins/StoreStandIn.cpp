#include "engine/standins/StoreStandIn.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/standins/PhoneStandIns.h"

namespace engine {

namespace {

std::map<std::string, std::string> stringTable(const Settings& s, const char* key) {
    std::map<std::string, std::string> out;
    const nlohmann::json* node = &s.all();
    for (const char* part : {"standins", "store", key}) {
        if (!node->is_object() || !node->contains(part)) return out;
        node = &(*node)[part];
    }
    if (!node->is_object()) {
        Log::error("Store stand-in: standins.store.", key, " must be an object of texts");
        return out;
    }
    for (auto it = node->begin(); it != node->end(); ++it) {
        if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
        else Log::error("Store stand-in: standins.store.", key, ".", it.key(), " is not a text");
    }
    return out;
}

}  // namespace

StoreStandIn::StoreStandIn(PhoneStandIns& phone) : phone_(phone) {
    const Settings& s = phone.engine().settings();
    setDelay(s.getDouble("standins.store.delay", 1.0));
    const std::string outcome = s.getString("standins.store.outcome", "complete");
    outcome_ = outcome == "fail" ? Outcome::Fail : outcome == "never" ? Outcome::Never : Outcome::Complete;
    const std::string road = s.getString("standins.store.road", "native");
    road_ = road == "front" ? Road::Front : road == "both" ? Road::Both : Road::Native;
    packageName_ = s.getString("standins.store.packageName", "com.desktop.bubbleshooter");
    receiver_ = s.getString("standins.store.receiver", "PayManager");
    frontReceiver_ = s.getString("standins.store.frontReceiver", "PurchaseFront");
    failureReason_ = s.getString("standins.store.failureReason", "UserCancelled");
    accountId_ = s.getString("standins.store.accountId", "");
    prices_ = stringTable(s, "prices");
    payKeys_ = stringTable(s, "payKeys");
}

std::string StoreStandIn::payKeyFor(const std::string& productId) const {
    if (auto it = payKeys_.find(productId); it != payKeys_.end()) return it->second;
    std::string key = productId;
    if (!key.empty()) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    return key;
}

std::string StoreStandIn::priceListText() const {
    std::string text;
    for (const auto& [id, price] : prices_) {
        if (!text.empty()) text += "|";
        text += id + "#" + price;
    }
    return text;
}

void StoreStandIn::handle(const NativeCall& call) {
    if (call.method == "init") {
        if (!accountId_.empty()) phone_.answer(delay_, receiver_, "SaveGoogleID", accountId_);
        return;
    }
    if (call.method == "requestPrices") {
        phone_.answer(delay_, receiver_, "CommodityPricesSave", priceListText());
        return;
    }
    if (call.method != "purchase") {
        Log::warning("Store stand-in: unknown call ", call.method);
        return;
    }
    if (call.args.empty() || call.args[0].empty()) {
        Log::error("Store stand-in: a purchase without a product id is ignored");
        return;
    }
    const std::string& product = call.args[0];
    requests_.push_back(product);
    Outcome outcome = outcome_;
    if (!script_.empty()) {
        outcome = script_.front();
        script_.pop_front();
    }
    switch (outcome) {
        case Outcome::Never:
            Log::info("Store stand-in: the purchase of ", product, " is left unanswered");
            return;
        case Outcome::Fail:
            Log::info("Store stand-in: the purchase of ", product, " fails in ", delay_, " s");
            phone_.answer(delay_, frontReceiver_, "PurchaseFailed", product + "#" + failureReason_);
            return;
        case Outcome::Complete: break;
    }
    Log::info("Store stand-in: the purchase of ", product, " completes in ", delay_, " s");
    if (road_ != Road::Front) {
        const std::string payKey = call.args.size() > 1 && !call.args[1].empty() ? call.args[1] : payKeyFor(product);
        const std::string token = "desktop-" + std::to_string(++tokens_);
        phone_.answer(delay_, receiver_, "GoogleCallBack", payKey + "#" + packageName_ + "#" + product + "#" + token);
    }
    if (road_ != Road::Native) phone_.answer(delay_, frontReceiver_, "PurchaseCompleted", product);
}

}  // namespace engine
