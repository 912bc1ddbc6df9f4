#pragma once
// The purchase front's completion handler: persistent, published in
// `instance`, listening to the front's completed and failed events while
// enabled. A completed product id is turned back into its pay key and handed
// to the bridge object, which fulfils it half a second later.
//
// A completion is taken only for a product asked for in this run, or one the
// store reports owned and unacknowledged (a purchase an earlier run did not
// finish). What cannot be fulfilled (an unknown id, a key without a row) is
// logged with its product id, grants nothing and stays unacknowledged, so the
// store delivers it again at the next start.
#include "core/Singleton.h"
#include "core/platform/PurchaseFront.h"
#include "engine/Node.h"
#include "engine/Object.h"

class InAppPurchaseComplete : public engine::Component {
public:
    static inline engine::Weak<InAppPurchaseComplete> instance;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void PurchaseCompletedHandler(const PurchaseFront::Completion& product);
    void PurchaseFailedHandler(const PurchaseFront::Failure& product);

private:
    PurchaseFront::ListenerId completed_ = 0;
    PurchaseFront::ListenerId failed_ = 0;
};
