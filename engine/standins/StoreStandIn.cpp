/*
 * Plays a phone's store. A purchase request is given an outcome; a completed one gets a numbered
 * token, joins the pending list and is written to the state file before its answer is queued with
 * the phone. It stays pending until its token is acknowledged, and an init call delivers pending
 * and owned purchases again. The token counter, the pending list and the owned products are saved;
 * scripted outcomes, prices and the request history live in memory.
 */
#include "engine/standins/StoreStandIn.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>

#include "engine/Log.h"
#include "engine/standins/PhoneStandIns.h"

namespace engine {

namespace {

constexpr const char* kStateFile = "standins-store.json";

std::map<std::string, std::string> stringTable(const Settings& s, std::initializer_list<const char*> path) {
    std::map<std::string, std::string> out;
    const nlohmann::json* node = &s.all();
    std::string name;
    for (const char* part : path) {
        name += (name.empty() ? "" : ".") + std::string(part);
        if (!node->is_object() || !node->contains(part)) return out;
        node = &(*node)[part];
    }
    if (!node->is_object()) {
        Log::error("Store stand-in: ", name, " must be an object of texts");
        return out;
    }
    for (auto it = node->begin(); it != node->end(); ++it) {
        if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
        else Log::error("Store stand-in: ", name, ".", it.key(), " is not a text");
    }
    return out;
}

// The names written here go into the state file and are read back by roadOf, so the two must
// change together.
const char* roadName(StoreStandIn::Road road) {
    switch (road) {
        case StoreStandIn::Road::Front: return "front";
        case StoreStandIn::Road::Both: return "both";
        case StoreStandIn::Road::Native: break;
    }
    return "native";
}

// Any text other than front or both means the native road, in the settings as well as in a saved
// purchase.
StoreStandIn::Road roadOf(const std::string& name) {
    return name == "front" ? StoreStandIn::Road::Front
                           : name == "both" ? StoreStandIn::Road::Both : StoreStandIn::Road::Native;
}

}  // namespace

StoreStandIn::StoreStandIn(PhoneStandIns& phone) : phone_(phone) {
    const Settings& s = phone.engine().settings();
    setDelay(s.getDouble("standins.store.delay", 1.0));
    const std::string outcome = s.getString("standins.store.outcome", "complete");
    // An unrecognised outcome text counts as complete.
    outcome_ = outcome == "fail"     ? Outcome::Fail
               : outcome == "cancel" ? Outcome::Cancel
               : outcome == "never"  ? Outcome::Never
                                     : Outcome::Complete;
    road_ = roadOf(s.getString("standins.store.road", "native"));
    packageName_ = s.getString("standins.store.packageName", "com.desktop.bubbleshooter");
    receiver_ = s.getString("standins.store.receiver", "PayManager");
    frontReceiver_ = s.getString("standins.store.frontReceiver", "PurchaseFront");
    failureReason_ = s.getString("standins.store.failureReason", "BillingUnavailable");
    accountId_ = s.getString("standins.store.accountId", "");
    testPurchases_ = s.getBool("standins.store.testPurchases", false);
    prices_ = stringTable(s, {"standins", "store", "prices"});
    payKeys_ = stringTable(s, {"standins", "store", "payKeys"});
    const std::filesystem::path& dir = phone.engine().dataDir();
    // Without a data folder the path stays empty, which makes load and save return at once: the
    // store then lasts as long as the process.
    if (!dir.empty()) stateFile_ = dir / kStateFile;
    load();
}

std::string StoreStandIn::payKeyFor(const std::string& productId) const {
    if (auto it = payKeys_.find(productId); it != payKeys_.end()) return it->second;
    std::string key = productId;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold. For example, coins_1 becomes Coins_1.
    if (!key.empty()) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    return key;
}

// Entries come out in product id order, as the map is sorted: prices of 1.99 for a and 4.99 for b
// give a#1.99|b#4.99.
std::string StoreStandIn::priceListText() const {
    std::string text;
    for (const auto& [id, price] : prices_) {
        if (!text.empty()) text += "|";
        text += id + "#" + price;
    }
    return text;
}

// Reads the catalogue from the settings on each call. An empty result means there is no catalogue
// to check against, while "missing" means there is one and the product is not in it; handle
// refuses just the second case.
std::string StoreStandIn::kindOf(const std::string& productId) const {
    const std::map<std::string, std::string> catalogue =
        stringTable(phone_.engine().settings(), {"store", "catalogue"});
    if (catalogue.empty()) return {};
    const auto it = catalogue.find(productId);
    return it == catalogue.end() ? std::string("missing") : it->second;
}

// Counts up before use, so a fresh store starts at desktop-1. The counter is saved with the state,
// which keeps a restarted store from handing out a token again.
std::string StoreStandIn::nextToken() {
    lastToken_ = "desktop-" + std::to_string(++tokens_);
    return lastToken_;
}

// On the road Both the two messages go out with the same token, one to each receiver. The marks
// travel in the front message alone; the native one has no place for them.
void StoreStandIn::deliver(const Purchase& p, const std::string& marks, double delay) {
    if (p.road != Road::Front)
        phone_.answer(delay, receiver_, "GoogleCallBack", p.payKey + "#" + packageName_ + "#" + p.productId + "#" + p.token);
    if (p.road != Road::Native)
        phone_.answer(delay, frontReceiver_, "PurchaseCompleted",
                      p.productId + "#" + p.token + (marks.empty() ? "" : "#" + marks));
}

// Records and saves the purchase before queueing its answer, so a game closed during the delay
// gets it again at the next init.
void StoreStandIn::complete(const std::string& product, const std::string& payKey) {
    Purchase p{nextToken(), product, payKey, road_};
    pending_.push_back(p);
    const std::string kind = kindOf(product);
    // Consumables, and everything bought without a catalogue, are not owned and can be bought
    // again.
    if (kind == "permanent" || kind == "subscription") owned_[product] = p.token;
    save();
    const std::string marks = testPurchases_ ? "test" : "";
    deliver(p, marks, delay_);
    if (doubles_ > 0) {
        --doubles_;
        deliver(p, marks, delay_);
    }
}

void StoreStandIn::acknowledge(const std::string& token) {
    const auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Purchase& p) { return p.token == token; });
    // Counts repeated and unknown tokens too. Owned products are left alone, so a permanent one is
    // still delivered at init after its acknowledgement.
    ++acknowledgements_;
    if (it == pending_.end()) return;  // acknowledged again: nothing to do
    pending_.erase(it);
    save();
}

// The owned flag merely adds the mark to the message; the table of owned products is not touched
// here.
std::string StoreStandIn::deliverUnrequested(const std::string& productId, bool owned) {
    Purchase p{nextToken(), productId, payKeyFor(productId), Road::Front};
    pending_.push_back(p);
    save();
    deliver(p, owned ? "owned" : "", delay_);
    return p.token;
}

std::string StoreStandIn::renewSubscription(const std::string& productId) {
    const std::string token = deliverUnrequested(productId, true);
    // The new token replaces the one held before. The second save is needed because
    // deliverUnrequested has already written the file with the old one.
    owned_[productId] = token;
    save();
    Log::info("Store stand-in: the subscription ", productId, " renews");
    return token;
}

void StoreStandIn::lapseSubscription(const std::string& productId) {
    owned_.erase(productId);
    save();
    Log::info("Store stand-in: the subscription ", productId, " lapses");
    phone_.answer(delay_, frontReceiver_, "SubscriptionLapsed", productId);
}

void StoreStandIn::handle(const NativeCall& call) {
    if (call.method == "init") {
        if (!accountId_.empty()) phone_.answer(delay_, receiver_, "SaveGoogleID", accountId_);
        if (!prices_.empty()) phone_.answer(delay_, frontReceiver_, "ProductsFetched", priceListText());
        // A permanent product not yet acknowledged is in both lists under one token; remembering
        // the tokens sent keeps it from going out twice in the same init.
        std::set<std::string> delivered;
        for (const Purchase& p : pending_) {
            // A pending purchase goes out again on the road it was bought on, whatever the road is
            // set to now.
            deliver(p, "owned", delay_);
            delivered.insert(p.token);
        }
        for (const auto& [product, token] : owned_)
            if (!delivered.count(token)) deliver({token, product, payKeyFor(product), Road::Front}, "owned", delay_);
        if (!pending_.empty())
            Log::info("Store stand-in: ", pending_.size(), " purchases not acknowledged are delivered again");
        return;
    }
    if (call.method == "requestPrices") {
        // A store without prices of its own says nothing: the game keeps the table's.
        if (!prices_.empty()) phone_.answer(delay_, receiver_, "CommodityPricesSave", priceListText());
        return;
    }
    if (call.method == "acknowledge") {
        if (call.args.empty() || call.args[0].empty()) Log::error("Store stand-in: an acknowledgement without a token");
        else acknowledge(call.args[0]);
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
    // A scripted outcome is used up by this request even if the catalogue or ownership checks
    // below then turn it into a failure.
    if (!script_.empty()) {
        outcome = script_.front();
        script_.pop_front();
    }
    const std::string kind = kindOf(product);
    std::string reason = failureReason_;
    // These checks replace a completion and nothing else: a scripted cancel of an unknown product
    // still ends as UserCancelled, not ItemUnavailable.
    if (outcome == Outcome::Complete && kind == "missing") {
        outcome = Outcome::Fail;
        reason = "ItemUnavailable";
    } else if (outcome == Outcome::Complete && owned_.count(product)) {
        outcome = Outcome::Fail;
        reason = "ItemAlreadyOwned";
    }
    switch (outcome) {
        case Outcome::Never:
            Log::info("Store stand-in: the purchase of ", product, " is left unanswered");
            return;
        case Outcome::Cancel: reason = "UserCancelled"; [[fallthrough]];
        case Outcome::Fail:
            Log::info("Store stand-in: the purchase of ", product, " ends (", reason, ") in ", delay_, " s");
            phone_.answer(delay_, frontReceiver_, "PurchaseFailed", product + "#" + reason);
            return;
        case Outcome::Complete: break;
    }
    Log::info("Store stand-in: the purchase of ", product, " completes in ", delay_, " s");
    // An empty pay key in the request counts as none given.
    complete(product, call.args.size() > 1 && !call.args[1].empty() ? call.args[1] : payKeyFor(product));
}

// A file that does not exist yet is a normal first start. Fields read with at must be present and
// throw if they are not; a purchase without a road is taken as native.
void StoreStandIn::load() {
    if (stateFile_.empty() || !std::filesystem::exists(stateFile_)) return;
    try {
        std::ifstream in(stateFile_, std::ios::binary);
        const nlohmann::json state = nlohmann::json::parse(in);
        tokens_ = state.value("tokens", 0);
        const nlohmann::json pending = state.value("pending", nlohmann::json::array());
        for (const auto& p : pending)
            pending_.push_back({p.at("token").get<std::string>(), p.at("product").get<std::string>(),
                                p.at("payKey").get<std::string>(), roadOf(p.value("road", "native"))});
        // Held in a local of its own because items() refers to the object while the loop runs.
        const nlohmann::json owned = state.value("owned", nlohmann::json::object());
        for (const auto& [product, token] : owned.items()) owned_[product] = token.get<std::string>();
    } catch (const std::exception&) {
        // The parser's message may quote the file, tokens and all: not logged.
        Log::error("Store stand-in: ", stateFile_.string(), " cannot be read; the store starts empty");
        // Entries read before the error are dropped as well, so the store does not go on with half
        // a list.
        pending_.clear();
        owned_.clear();
    }
}

void StoreStandIn::save() const {
    if (stateFile_.empty()) return;
    nlohmann::json state = {{"tokens", tokens_}, {"pending", nlohmann::json::array()}, {"owned", owned_}};
    for (const Purchase& p : pending_)
        state["pending"].push_back({{"token", p.token}, {"product", p.productId}, {"payKey", p.payKey},
                                    {"road", roadName(p.road)}});
    // Written beside the real file and then renamed over it, so an interrupted write leaves the
    // previous state in place. The inner block closes the stream, and with it flushes the text,
    // before the rename.
    const std::filesystem::path temp = stateFile_.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << state.dump(1);
        if (!out) {
            Log::error("Store stand-in: ", stateFile_.string(), " cannot be written");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, stateFile_, ec);
    if (ec) Log::error("Store stand-in: ", stateFile_.string(), " cannot be replaced: ", ec.message());
}

}  // namespace engine
