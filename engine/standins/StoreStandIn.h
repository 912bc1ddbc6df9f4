#pragma once
// The store of the phone, on the desktop.
//
// Calls (target "Store"):
//   "purchase" [productId] or [productId, payKey]: a purchase request.
//   "requestPrices": asks for the localised price list.
//   "init": the store connects; it reports the account id when one is set.
// Answers, after "standins.store.delay" seconds (1 by default):
//   completed, "native" road: <receiver>.GoogleCallBack with
//       payKey "#" packageName "#" productId "#" token
//   completed, "front" road: <frontReceiver>.PurchaseCompleted with productId
//   failed (either road):    <frontReceiver>.PurchaseFailed with productId "#" reason
//   prices:                  <receiver>.CommodityPricesSave with productId "#" price, joined by "|"
//   account:                 <receiver>.SaveGoogleID with the account id
// The pay key is the one given with the request, else "standins.store.payKeys"
// (product id to pay key), else the product id with its first letter capitalised.
//
// Settings "standins.store.": delay, outcome ("complete", "fail" or "never"),
// road ("native", "front" or "both"), packageName, receiver ("PayManager"),
// frontReceiver ("PurchaseFront"), failureReason, accountId (none: logged out),
// prices (product id to price text), payKeys.
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {

class PhoneStandIns;
struct NativeCall;

class StoreStandIn {
public:
    enum class Outcome { Complete, Fail, Never };
    enum class Road { Native, Front, Both };

    explicit StoreStandIn(PhoneStandIns& phone);
    void handle(const NativeCall& call);

    // ---- scripting
    void setOutcome(Outcome outcome) { outcome_ = outcome; }
    // Outcomes for the next requests, in order, before the standing outcome applies again.
    void scriptNext(Outcome outcome) { script_.push_back(outcome); }
    void setDelay(double seconds) { delay_ = seconds < 0 ? 0 : seconds; }
    void setRoad(Road road) { road_ = road; }
    void setPrice(const std::string& productId, const std::string& price) { prices_[productId] = price; }
    void setAccountId(std::string id) { accountId_ = std::move(id); }
    // Every product id asked for, in order.
    const std::vector<std::string>& requests() const { return requests_; }
    std::string payKeyFor(const std::string& productId) const;
    std::string priceListText() const;

private:
    PhoneStandIns& phone_;
    Outcome outcome_ = Outcome::Complete;
    std::deque<Outcome> script_;
    Road road_ = Road::Native;
    double delay_ = 1.0;
    std::string packageName_;
    std::string receiver_;
    std::string frontReceiver_;
    std::string failureReason_;
    std::string accountId_;
    std::map<std::string, std::string> prices_;
    std::map<std::string, std::string> payKeys_;
    std::vector<std::string> requests_;
    int tokens_ = 0;
};

}  // namespace engine
