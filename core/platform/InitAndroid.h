#pragma once
// The persistent bridge object between the game and the phone's native side,
// published in `action`; it receives the native side's messages as the object
// "InitAndroid". It carries the partner rewarded video and what the core calls.
#include <string>

#include "core/JoinList.h"
#include "core/Singleton.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class InitAndroid : public engine::Component {
public:
    static inline engine::Weak<InitAndroid> action;
    static constexpr const char* kNativeObject = "InitAndroid";
    // Set on its first frame; the start-up waits for it.
    bool InitOver = false;

    void awake() override;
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
    // The purchase ledger calls it once per completed purchase, inside the
    // grouped write that marks the purchase's token; a throw keeps nothing.
    virtual void onPaySuccessChina(const std::string& key, const std::string& TransactionId);

    // ---- the purchase front's hand-over (the token was admitted by the ledger)
    static constexpr double kHandOverSeconds = 0.5;
    // Hands pay key `key` on to fulfilment: the pay-table row must exist; the
    // coin sound plays and `iewindows` fulfils half a second later. False (the
    // token released, nothing granted) when the key has no row or no start-up
    // object can host the wait.
    bool doChainePay(const std::string& key, const std::string& token);
    // The subscription's hand-over: no row, no sound.
    bool doSubMonth(const std::string& key, const std::string& token);
    // The delayed hand-over, hosted on the start-up object so that a scene
    // change does not stop it.
    static engine::Routine iewindows(std::string key, std::string token);

    // ---- the partner rewarded video
    // Starts it at once with `DataManager::bShowAdisVideo`, else opens its offer first.
    void PlayVideoAd();
    // The native side's completion of the partner video (its text is not used):
    // clears "DB_AdCount"; for the start panel's placement one free booster.
    void PLAY_FINISH3(const std::string& text);
    // The partner video's reward in the lose or the map placement.
    void AdReward();
    // Nothing to do in this edition (the store pays for video rewards).
    void CheckPlayVideo() {}

    // Native-bridge calls with no effect in this edition (virtual: tests record them).
    virtual void SetPush(const std::string& /*onOff*/) {}
    virtual void CheckQQqun() {}
    virtual void ClickAddQQun() {}
    virtual void FilebaseLoad() {}
    virtual void openCenterad() {}
    virtual void CloseCenterad() {}
    // The confirmed cloud save; the cloud's own issue builds the upload. Until then it changes nothing.
    virtual void FileBaseSave() {}
    void ExityQvTest() {}

    // What the partner video asks of the windows above the service fronts; each
    // is joined when its feature registers and does nothing until then.
    using Step = void (*)();
    static inline Step OpenOstrelAdOffer = nullptr;  // the partner advert offer panel
    static inline JoinList<Step> HideOstrelAd;        // open start and fail panels hide their advert parts
    static inline Step CloseAdSideButton = nullptr;   // the map's video side button goes
    static inline Step LoseAdReward = nullptr;        // extra bubbles for the out-of-bubbles offer
    static inline Step HomeAdReward = nullptr;        // the map placement's reward
    // The open level-start, fail and win panels hide their rating parts when
    // the rating entries are switched off; each joins when its feature registers.
    static inline JoinList<Step> CloseHaoping;
    // ---- the level start
    // The store's buy-button hook; empty in this edition.
    void checkshowBuyButton() {}
};
