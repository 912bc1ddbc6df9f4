/*
 * Passes purchase requests to the store through the native bridge and spreads the store's answers
 * to the ledger and the listeners. One published instance receives the messages and holds the
 * prices and both listener maps, which the static functions reach through THIS. Each incoming text
 * is parsed first and dropped with an error when unreadable; a readable purchase result updates
 * the ledger before any listener hears of it.
 */
#include "core/platform/PurchaseFront.h"

#include "core/Singleton.h"
#include "core/StoreProducts.h"
#include "engine/Engine.h"
#include "engine/Log.h"


void PurchaseFront::awake() {
    // An instance that is not published registers no receivers, so each message is handled once.
    if (!publishPersistent(this, THIS)) return;
    engine::NativeBridge& bridge = engine().bridge();
    bridge.receive(kNativeObject, "PurchaseCompleted", [this](const std::string& s) { PurchaseCompleted(s); }, this);
    bridge.receive(kNativeObject, "PurchaseFailed", [this](const std::string& s) { PurchaseFailed(s); }, this);
    bridge.receive(kNativeObject, "ProductsFetched", [this](const std::string& s) { ProductsFetched(s); }, this);
    // Passing this as the last argument ties every receiver to the component whose pointer its
    // lambda captures.
    bridge.receive(kNativeObject, "SubscriptionLapsed", [this](const std::string& s) { OnSubscriptionLapsed(s); },
                   this);
}

void PurchaseFront::start() {
    // Repeats the check from awake, since an unpublished instance would otherwise initialise the
    // store a second time.
    if (THIS.get() != this) return;
    // The store connects (and delivers what it still owes), then the price list follows.
    engine().bridge().call(kStore, "init");
    engine().bridge().call(kStore, "requestPrices");
}

int PurchaseFront::Buy(std::string_view payKey, PurchaseLedger::EndedHandler onEnded) {
    const std::string productId = StoreProducts::ProductIdOf(payKey);
    if (!PurchaseMessages::IsProductId(productId)) {
        engine::Log::error("PurchaseFront.Buy: \"", payKey, "\" is no pay key; nothing asked of the store");
        // The handler runs before Buy returns. In BuyOnce it sets the window's field to 0, and the
        // returned 0 is then stored there too, leaving the window free to ask again.
        if (onEnded) onEnded(0, PurchaseLedger::Ended::Failed);
        return 0;
    }
    // Noted before the store is called, so even an answer arriving during that call finds its
    // request in the ledger.
    const int request = PurchaseLedger::Instance().NoteRequest(productId, std::move(onEnded));
    engine::Log::info("PurchaseFront.Buy: request ", request, " for ", productId, " (", payKey, ")");
    engine::Engine::get().bridge().call(kStore, "purchase", {productId, std::string(payKey)});
    return request;
}

void PurchaseFront::Acknowledge(std::string_view token) {
    engine::Engine::get().bridge().call(kStore, "acknowledge", {std::string(token)});
}

// The member pointer selects the map, letting both kinds of listener share one id counter. An id
// of 0 means nothing was registered, either because no front is published or because the handler
// is empty.
template <class Handler>
PurchaseFront::ListenerId PurchaseFront::Listen(std::map<ListenerId, Handler> PurchaseFront::*list, Handler handler) {
    PurchaseFront* front = THIS.get();
    if (!front || !handler) return 0;
    const ListenerId id = front->nextListener_++;
    (front->*list)[id] = std::move(handler);
    return id;
}

PurchaseFront::ListenerId PurchaseFront::ListenCompleted(CompletedHandler handler) {
    return Listen(&PurchaseFront::completed_, std::move(handler));
}

PurchaseFront::ListenerId PurchaseFront::ListenFailed(FailedHandler handler) {
    return Listen(&PurchaseFront::failed_, std::move(handler));
}

// Ids are unique across both maps, so erasing from each removes at most the one listener; an
// unknown id or 0 changes nothing.
void PurchaseFront::StopListening(ListenerId id) {
    if (PurchaseFront* front = THIS.get()) {
        front->completed_.erase(id);
        front->failed_.erase(id);
    }
}

std::optional<std::string> PurchaseFront::LocalisedPrice(std::string_view productId) {
    const PurchaseFront* front = THIS.get();
    if (!front) return std::nullopt;
    // The map's std::less<> comparator allows a lookup by string_view without building a string.
    const auto it = front->prices_.find(productId);
    if (it == front->prices_.end()) return std::nullopt;
    return it->second;
}

void PurchaseFront::PurchaseCompleted(const std::string& text) {
    // Never logged whole: it carries the purchase token.
    const std::optional<Completion> completion = PurchaseMessages::ParseCompletion(text);
    if (!completion) {
        engine::Log::error("PurchaseFront: a completion the front cannot read (", text.size(),
                           " characters); nothing granted");
        return;
    }
    // This runs even with no listeners, and for a product the player did not just ask for, such as
    // one delivered again at start.
    PurchaseLedger::Instance().CompleteRequest(completion->productId);
    // A copy: a handler may stop listening while the others run.
    const auto handlers = completed_;
    // Because the copy is what gets walked, a listener removed during this round is still called
    // in it, and one added waits for the next completion.
    for (const auto& [id, handler] : handlers) handler(*completion);
}

void PurchaseFront::PurchaseFailed(const std::string& text) {
    const std::optional<Failure> failure = PurchaseMessages::ParseFailure(text);
    if (!failure) {
        engine::Log::error("PurchaseFront: a purchase failure the front cannot read; ignored");
        return;
    }
    PurchaseLedger::Instance().EndRequest(failure->productId, failure->cancelled ? PurchaseLedger::Ended::Cancelled
                                                                                 : PurchaseLedger::Ended::Failed);
    // Copied for the same reason as in PurchaseCompleted.
    const auto handlers = failed_;
    for (const auto& [id, handler] : handlers) handler(*failure);
}

void PurchaseFront::ProductsFetched(const std::string& text) {
    auto prices = PurchaseMessages::ParsePrices(text);
    if (prices.empty()) {
        engine::Log::error("PurchaseFront: no product price in the store's answer; the old ones are kept");
        return;
    }
    // The whole list is replaced, not merged: a product missing from the new answer loses its
    // earlier price.
    prices_ = std::move(prices);
    engine::Log::info("PurchaseFront: ", prices_.size(), " localised prices");
}

void PurchaseFront::OnSubscriptionLapsed(const std::string& text) {
    if (!PurchaseMessages::IsProductId(text)) {
        engine::Log::error("PurchaseFront: a lapsed subscription the front cannot read; ignored");
        return;
    }
    engine::Log::info("PurchaseFront: the subscription ", text, " has lapsed");
    for (auto lapsed : SubscriptionLapsed.Joined()) lapsed(text);
}
