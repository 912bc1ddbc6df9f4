/*
 * Takes the store's purchase results and decides whether each one is fulfilled. A completion
 * passes the origin check, the product lookup and the ledger's admission in that order, and only
 * then reaches the bridge with its pay key and token. The ledger is the shared state: it knows
 * what was requested and admitted, so a repeated delivery of one token is told apart from a new
 * one. A failure is only logged.
 */
#include "economy/InAppPurchaseComplete.h"

#include <string>

#include "core/PurchaseLedger.h"
#include "core/StoreProducts.h"
#include "engine/Log.h"
#include "core/platform/AdvertFront.h"
#include "core/platform/InitAndroid.h"
#include "core/platform/ZavrelFirebaseManager.h"

void InAppPurchaseComplete::awake() { publishPersistent(this, instance); }

void InAppPurchaseComplete::onEnable() {
    // A copy that is not the published instance never listens, so one completion is not handled
    // twice.
    if (instance.get() != this) return;
    // The callbacks hold a weak reference, so an event that arrives after the component is gone
    // does nothing.
    const engine::Weak<InAppPurchaseComplete> self = this;
    completed_ = PurchaseFront::ListenCompleted([self](const PurchaseFront::Completion& c) {
        if (InAppPurchaseComplete* handler = self.get()) handler->PurchaseCompletedHandler(c);
    });
    failed_ = PurchaseFront::ListenFailed([self](const PurchaseFront::Failure& f) {
        if (InAppPurchaseComplete* handler = self.get()) handler->PurchaseFailedHandler(f);
    });
    if (!completed_) engine::Log::error("InAppPurchaseComplete: no purchase front to listen to");
}

void InAppPurchaseComplete::onDisable() {
    PurchaseFront::StopListening(completed_);
    PurchaseFront::StopListening(failed_);
    completed_ = failed_ = 0;
}

void InAppPurchaseComplete::PurchaseCompletedHandler(const PurchaseFront::Completion& product) {
    const std::string& id = product.productId;
    ZavrelFirebaseManager::BuyProductSuccess(id);
    if (product.test) engine::Log::info("InAppPurchaseComplete: ", id, " is a test purchase; fulfilled as any other");

    PurchaseLedger& ledger = PurchaseLedger::Instance();
    // Either reason is enough: an owned product passes even when this run never requested it.
    if (!product.owned && !ledger.WasRequested(id)) {
        engine::Log::error("InAppPurchaseComplete: a completion of ", id,
                           " that this run did not ask for and the store does not report owned; nothing granted");
        return;
    }
    const std::optional<std::string_view> payKey = StoreProducts::PayKeyOf(id);
    if (!payKey) {
        engine::Log::error("InAppPurchaseComplete: ", id, " is no product of this game; nothing granted");
        return;
    }
    // Admission follows the product checks, so an unknown id never enters the ledger.
    switch (ledger.Admit(product.token)) {
        case PurchaseLedger::Entry::Fulfilled:
            engine::Log::warning("InAppPurchaseComplete: ", id, " was fulfilled already; acknowledged again");
            PurchaseFront::Acknowledge(product.token);
            return;
        case PurchaseLedger::Entry::InFlight:
            engine::Log::info("InAppPurchaseComplete: ", id, " is being fulfilled already; this delivery is ignored");
            return;
        case PurchaseLedger::Entry::New: break;
    }
    InitAndroid* bridge = InitAndroid::action.get();
    if (!bridge) {
        engine::Log::error("InAppPurchaseComplete: no bridge object to fulfil ", id, "; the purchase stays open");
        // The token was admitted above, so giving up here has to hand it back.
        ledger.Release(product.token);
        return;
    }
    const std::string key(*payKey);
    // The subscription takes its own route. For the rest doChainePay runs first, and adverts stop
    // only if it returns true for the ads-free product.
    if (id == StoreProducts::kSubscription) {
        bridge->doSubMonth(key, product.token);
    } else if (bridge->doChainePay(key, product.token) && id == StoreProducts::kAdsFree) {
        // Adverts stop at once; the rest of the product follows with its fulfilment.
        AdvertFront::RemoveAds();
    }
}

void InAppPurchaseComplete::PurchaseFailedHandler(const PurchaseFront::Failure& product) {
    engine::Log::info("The purchase of product ", product.productId, " has failed.");
}
