#pragma once
// The persistent bridge object between the game and the phone's native side,
// published in `action`. So far it carries what the core calls on it.
#include <string>

#include "engine/Node.h"
#include "core/Singleton.h"
#include "engine/Object.h"

class InitAndroid : public engine::Component {
public:
    static inline engine::Weak<InitAndroid> action;
    // Set on its first frame; the start-up waits for it.
    bool InitOver = false;

    void awake() override { publishPersistent(this, action); }
    void start() override {
        if (publishPersistent(this, action)) InitOver = true;
    }

    // The native side's answer on return from the store rating page (its text is
    // not used): rating entries are switched off.
    void ReturnshowMarket(const std::string& text);

    // On the return from the background: the advert decision after a stay away.
    // It has no effect yet; the advert issue decides here.
    virtual void showBannerVkHouTai() {}

    // The purchase fulfilment: grants the real-money product of pay key `key`.
    // The wallet calls it once per completed purchase.
    virtual void onPaySuccessChina(const std::string& key, const std::string& TransactionId);

    // ---- the level start
    // The store's buy-button hook; empty in this edition.
    void checkshowBuyButton() {}
};
