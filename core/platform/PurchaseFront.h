#pragma once
// The purchase front: the store as the selling windows see it. Persistent,
// published in `THIS`; it receives the store's answers as the native object
// "PurchaseFront" and sends its calls to the target "Store".
//
// Buying: every selling window asks through Buy with the product's pay key:
//
//     const engine::Weak<MyWindow> self = this;
//     request = PurchaseFront::Buy("Fivelives", [self](int, PurchaseLedger::Ended) {
//         if (MyWindow* w = self.get()) w->buyButton->setInteractable(true);  // re-arm
//     });
//
// The store is asked for the lower-case product id; the request number comes
// back (0: refused, and the handler has been told already). The handler hears
// of a failure or a cancel only; a completed purchase is fulfilled by its pay
// key, whatever window is open by then, and the window learns of it through
// its fulfilment. Capture the window weakly: it may be gone by then.
//
// Messages (one text each; read by PurchaseMessages):
//   PurchaseCompleted  productId "#" token ["#" marks]   marks: comma-joined,
//                      "test" (a test purchase), "owned" (bought before and
//                      not yet acknowledged, delivered again at start)
//   PurchaseFailed     productId ["#" reason]            reason "UserCancelled": a cancel
//   ProductsFetched    productId "#" localised price, entries joined by "|"
//   SubscriptionLapsed productId
// Calls: "init", "requestPrices" (both on the front's first frame),
// "purchase" [productId, payKey], "acknowledge" [token].
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/JoinList.h"
#include "core/PurchaseLedger.h"
#include "core/Singleton.h"
#include "core/platform/PurchaseMessages.h"
#include "engine/Node.h"
#include "engine/Object.h"

class PurchaseFront : public engine::Component {
public:
    static inline engine::Weak<PurchaseFront> THIS;
    static constexpr const char* kNativeObject = "PurchaseFront";
    static constexpr const char* kStore = "Store";
    using Completion = PurchaseMessages::Completion;
    using Failure = PurchaseMessages::Failure;
    using CompletedHandler = std::function<void(const Completion&)>;
    using FailedHandler = std::function<void(const Failure&)>;
    using ListenerId = int;

    void awake() override;
    void start() override;

    // ---- purchases
    static int Buy(std::string_view payKey, PurchaseLedger::EndedHandler onEnded = {});
    // Buy on behalf of a selling window whose `request` field holds its open
    // request (0: none): one purchase at a time, the field cleared again when
    // the purchase fails or is cancelled.
    template <class Window>
    static void BuyOnce(Window& window, std::string_view payKey) {
        if (window.request != 0) return;
        const engine::Weak<Window> self = &window;
        window.request = Buy(payKey, [self](int, PurchaseLedger::Ended) {
            if (Window* w = self.get()) w->request = 0;
        });
    }
    // Tells the store the purchase of `token` is delivered, so it stops
    // delivering it. The ledger calls it once the fulfilment has committed.
    static void Acknowledge(std::string_view token);

    // The completed and failed events (the completion handler listens while enabled).
    static ListenerId ListenCompleted(CompletedHandler handler);
    static ListenerId ListenFailed(FailedHandler handler);
    static void StopListening(ListenerId id);
    // A subscription ran out; the subscription's owner joins here.
    static inline JoinList<void (*)(const std::string& productId)> SubscriptionLapsed;

    // ---- product metadata
    // The localised price the store gave for a product id; nothing when it gave none.
    static std::optional<std::string> LocalisedPrice(std::string_view productId);

    void PurchaseCompleted(const std::string& text);
    void PurchaseFailed(const std::string& text);
    void ProductsFetched(const std::string& text);
    void OnSubscriptionLapsed(const std::string& text);

private:
    template <class Handler>
    static ListenerId Listen(std::map<ListenerId, Handler> PurchaseFront::*list, Handler handler);

    std::map<std::string, std::string, std::less<>> prices_;
    std::map<ListenerId, CompletedHandler> completed_;
    std::map<ListenerId, FailedHandler> failed_;
    ListenerId nextListener_ = 1;
};
