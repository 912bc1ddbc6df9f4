#pragma once
// The store of the phone, on the desktop.
//
// Calls (target "Store"):
//   "purchase" [productId] or [productId, payKey]: a purchase request.
//   "acknowledge" [token]: the game has delivered that purchase.
//   "requestPrices": asks for the localised price list.
//   "init": the store connects: it reports the account id when one is set,
//       the localised prices to the front, and delivers again, marked
//       "owned", every completed purchase not yet acknowledged and every
//       permanent product or subscription owned.
// Answers, after "standins.store.delay" seconds (1 by default):
//   completed, "native" road: <receiver>.GoogleCallBack with
//       payKey "#" packageName "#" productId "#" token
//   completed, "front" road: <frontReceiver>.PurchaseCompleted with
//       productId "#" token ["#" marks], marks "test" and/or "owned"
//   failed (either road):    <frontReceiver>.PurchaseFailed with productId "#" reason
//   cancelled:               the same with the reason "UserCancelled"
//   prices:                  <receiver>.CommodityPricesSave with productId "#" price, joined by "|"
//                            (and, at "init", <frontReceiver>.ProductsFetched likewise)
//   account:                 <receiver>.SaveGoogleID with the account id
//   lapsed subscription:     <frontReceiver>.SubscriptionLapsed with productId
// The pay key is the one given with the request, else "standins.store.payKeys"
// (product id to pay key), else the product id with its first letter capitalised.
// With a catalogue ("store.catalogue": product id to "consumable", "permanent"
// or "subscription") a product outside it fails ("ItemUnavailable") and one
// already owned fails ("ItemAlreadyOwned").
//
// Purchases not yet acknowledged, owned products and the token counter are
// kept in "standins-store.json" in the data folder, so they outlive a restart
// as a phone's store does. No token is ever written to the log.
//
// Settings "standins.store.": delay, outcome ("complete", "fail", "cancel" or
// "never"), road ("native", "front" or "both"), packageName, receiver
// ("PayManager"), frontReceiver ("PurchaseFront"), failureReason
// ("BillingUnavailable"), accountId (none: logged out), prices (product id to
// price text), payKeys, testPurchases (false: completions carry the "test" mark).
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

class PhoneStandIns;
struct NativeCall;

class StoreStandIn {
public:
    enum class Outcome { Complete, Fail, Cancel, Never };
    enum class Road { Native, Front, Both };

    struct Purchase {
        std::string token;
        std::string productId;
        std::string payKey;
        Road road = Road::Native;
    };

    explicit StoreStandIn(PhoneStandIns& phone);
    void handle(const NativeCall& call);

    // ---- scripting
    void setOutcome(Outcome outcome) { outcome_ = outcome; }
    // Outcomes for the next requests, in order, before the standing outcome applies again.
    void scriptNext(Outcome outcome) { script_.push_back(outcome); }
    // The next completed purchase is delivered twice (the same token, one after the other).
    void scriptDoubleDelivery() { ++doubles_; }
    void setDelay(double seconds) { delay_ = seconds < 0 ? 0 : seconds; }
    void setRoad(Road road) { road_ = road; }
    void setTestPurchases(bool test) { testPurchases_ = test; }
    void setPrice(const std::string& productId, const std::string& price) { prices_[productId] = price; }
    void setAccountId(std::string id) { accountId_ = std::move(id); }
    // A completion nobody asked for, with a new token, on the front road
    // (owned: marked as a purchase the store still holds). Returns its token.
    std::string deliverUnrequested(const std::string& productId, bool owned = false);
    // The subscription renews (a new purchase, marked owned) or lapses.
    std::string renewSubscription(const std::string& productId);
    void lapseSubscription(const std::string& productId);

    // ---- what the store holds
    // Every product id asked for, in order.
    const std::vector<std::string>& requests() const { return requests_; }
    const std::vector<Purchase>& unacknowledged() const { return pending_; }
    const std::map<std::string, std::string>& owned() const { return owned_; }  // product id -> token
    int acknowledgements() const { return acknowledgements_; }
    std::string lastToken() const { return lastToken_; }
    std::string payKeyFor(const std::string& productId) const;
    std::string priceListText() const;

private:
    std::string kindOf(const std::string& productId) const;  // "" when there is no catalogue
    void complete(const std::string& product, const std::string& payKey);
    void deliver(const Purchase& purchase, const std::string& marks, double delay);
    std::string nextToken();
    void acknowledge(const std::string& token);
    void load();
    void save() const;

    PhoneStandIns& phone_;
    Outcome outcome_ = Outcome::Complete;
    std::deque<Outcome> script_;
    int doubles_ = 0;
    Road road_ = Road::Native;
    double delay_ = 1.0;
    bool testPurchases_ = false;
    std::string packageName_;
    std::string receiver_;
    std::string frontReceiver_;
    std::string failureReason_;
    std::string accountId_;
    std::map<std::string, std::string> prices_;
    std::map<std::string, std::string> payKeys_;
    std::vector<std::string> requests_;
    std::vector<Purchase> pending_;
    std::map<std::string, std::string> owned_;
    std::filesystem::path stateFile_;
    std::string lastToken_;
    int acknowledgements_ = 0;
    int tokens_ = 0;
};

}  // namespace engine
