#pragma once
// The persistent bridge object between the game and the phone's native side,
// published in `action`; it receives the native side's messages as the object
// "InitAndroid". It carries the partner rewarded video and what the core calls.
#include <optional>
#include <string>
#include <string_view>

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

    // The price a purchase counts, in dollars: the English-store column.
    static float PriceOf(std::string_view key);
    // Adds a real-money price to the money counter and reports it.
    void useMoney(float price);
    // Diamonds bought: the wallet, the report, the open shops' balances and the money counter.
    void AddGold(int diamonds, float price);
    // Hooks with no effect in this edition.
    void addAdJust(const std::string& /*key*/, const std::string& /*type*/, const std::string& /*transaction*/) {}
    static void checkShowAdTip() {}
    // The pay key a completed purchase names: a store product id becomes its
    // row's key (rows in table order, each compared with the key so far).
    static std::string ResolvePayKey(const std::string& key);
    // Why `key` cannot be fulfilled now (empty when it can): no row, an
    // in-level product without its level and window.
    static std::string CannotDeliver(const std::string& key);

    // What fulfilment asks of the windows above the game core; each is filled
    // when its feature registers. A null slot is a window that is not there.
    struct PayWindows {
        static inline bool (*TopPanelIsShop)() = nullptr;
        static inline void (*CloseTopPanel)() = nullptr;
        static inline void (*OpenSubscriberGift)() = nullptr;  // the subscriber's daily gift panel
        static inline engine::Node* (*LivesPanelNode)() = nullptr;
        static inline void (*LivesPanelRefresh)() = nullptr;
        static inline bool (*ShopPanelOpen)() = nullptr;
        static inline void (*ShopUpdateClearAdBtn)() = nullptr;
        static inline void (*ShopResLibao)() = nullptr;
        static inline void (*ShopResZs)() = nullptr;
        static inline engine::Node* (*BoosterShopNode)() = nullptr;
        static inline void (*BoosterShopClose)() = nullptr;
        static inline engine::Node* (*OlderShopNode)() = nullptr;
        static inline engine::Node* (*OlderSaleNode)() = nullptr;
        static inline void (*CloseOlderShop)() = nullptr;
        static inline void (*CloseOlderSale)() = nullptr;
        static inline void (*OlderShopDiamonds)() = nullptr;  // the older shop's diamond views
        static inline void (*OlderShopItemTab)() = nullptr;   // its item tab, while shown
        static inline void (*ItemShopDiamonds)() = nullptr;
        static inline void (*ResHaohuaBtnUI)() = nullptr;     // the map's luxury pack button
        // Goods bought inside a level ("BuyBubble...", "BuyGang..."): whether
        // the level and its window can take them, and the delivery.
        static inline bool (*InLevel)() = nullptr;
        static inline bool (*CanDeliverInLevel)(const std::string& key) = nullptr;
        static inline void (*DeliverInLevel)(const std::string& key) = nullptr;
    };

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
    // The native partner the video is handed to, and its one call.
    static constexpr const char* kPartnerTarget = "Partner";
    static constexpr const char* kPartnerPlay = "playVideo";
    // The stored mark of a video handed over and not yet paid.
    static constexpr const char* kPendingKey = "DB_PartnerVideoPending";
    // Daily partner videos the start and fail panels may offer.
    static constexpr int kPartnerVideosADay = 3;
    // Starts it at once with `DataManager::bShowAdisVideo`, else opens its offer first.
    void PlayVideoAd();
    // The one hand-over of a partner video to the native side; marks it pending.
    void PlayVideoAdOK();
    // The native side's completion of the partner video (its text is not used).
    // Pays only a video handed over and not yet paid: one free booster, the
    // entry's daily count, the map's side button gone, the start panel's
    // partner buttons hidden. Without one pending it is logged and ignored.
    void PLAY_FINISH3(const std::string& text);
    bool PartnerVideoPending() const;
    // The partner video's reward (`bvideo` is not read): the counts, the side
    // button, a booster drawn; the lose entry's bubbles through `LoseAdReward`.
    void AdReward(bool bvideo);
    // The booster a draw of 0..99 pays: booster 2 up to 50, else booster 1.
    static int BoosterOfDraw(int draw) { return draw <= 50 ? 2 : 1; }
    // Grants booster `BoosterOfDraw(draw)` and selects it for the next level.
    void PayPartnerBooster(int draw);
    // Counts the payment for each entry that started the video, per network day.
    void SetAdCount();
    // Whether the partner offer may show: from the start panel (`bisplay`) once
    // level 6 is passed, from the fail panel after two failures of the level;
    // in both while today's count is below three.
    bool bPlayUIOpen(bool bisplay) const;
    // With store billing (this edition) nothing; else the answer is not used.
    void CheckPlayVideo(bool bisplay);

    // Native-bridge calls with no effect in this edition (virtual: tests record them).
    virtual void SetPush(const std::string& /*onOff*/) {}
    virtual void CheckQQqun() {}
    virtual void ClickAddQQun() {}
    // The confirmed cloud load (notice type 7): asks the cloud for the player's copy.
    virtual void FilebaseLoad();
    virtual void openCenterad() {}
    virtual void CloseCenterad() {}
    // The confirmed cloud save (notice type 4): with a cloud account id every
    // level's result is uploaded and the notice closes; without one the notice stays.
    virtual void FileBaseSave();

    // ---- cloud results and redeem answers
    // The result notice of a cloud save or load, index 1 to 4 (notice types 5,
    // 6, 8, 9); counted only while a save or load waits for it. It waits for an
    // open notice to close, 5.5 s at most.
    void firebasereturn(int index);
    static engine::Routine IEfirebasereturn(int index);
    static constexpr double kNoticeWaitSeconds = 0.5;
    static constexpr int kNoticeWaits = 10;
    // The partner's answer to a 22-character redeem code (see RedeemCodes).
    void OstrelKey(const std::string& answer);
    // Sends a 22-character code to the partner's redeem service.
    void CheckOstrelKey(const std::string& code);
    // A redeem answer naming a product: fulfilled as its purchase, once for
    // redeem request `token`. False when nothing was fulfilled.
    bool ResCdKey(const std::string& payKey, const std::string& token);
    // Native message: the redeem side button's test switch (debug builds only).
    void openTest(const std::string& text);
    // What the cloud notice asks of the panels; filled when the map registers.
    struct NoticeWindows {
        static inline bool (*NoticeOpen)() = nullptr;
        static inline void (*OpenNotice)() = nullptr;
    };
    void PlayInterstitialAd() {}
    void ggLogin_in() {}
    void ggLogin_out() {}
    bool bLoginState() const { return false; }
    void ExityQvTest() {}

    // ---- the video reward ladder (nine rungs of the "videoReward" table)
    static constexpr int kLadderRungs = 9;
    // A watched ladder advert, from the shop's cell (`bShop`) or the ladder
    // window: pays the current rung and notes when.
    void PlayVideoVk(bool bShop);
    // Pays the current rung and moves on: its reward, its wait, the next rung
    // (after the ninth the first). The ladder window closes and the shop's
    // cell is refreshed. A stored rung outside 1..9 is logged, pays nothing
    // and is reset to 1.
    void voidvideoReward();
    // The wait of the current rung starts now ("DB_VideoNextTime").
    void SetNextRewardTime();
    // The current rung, 1 for a fresh player.
    static int LadderIndex();
    // Rung `index`'s reward (type, count) and wait; nullopt for a rung the
    // table does not give in a usable form (logged unless `quiet`: a display
    // leaves the logging to the payment).
    struct Rung {
        int type = 0;
        int count = 0;
        int wait = 0;
        std::string countText;  // the count as the table writes it
    };
    static std::optional<Rung> LadderRung(int index, bool quiet = false);
    // What the ladder asks of the windows above the service fronts.
    struct LadderWindows {
        static inline engine::Node* (*MapAnchor)() = nullptr;    // the open map's object
        static inline engine::Node* (*LevelAnchor)() = nullptr;  // the open level's display
        static inline void (*CloseLadder)() = nullptr;       // the open ladder window closes
        static inline void (*RefreshShopCell)() = nullptr;   // the open shop's advert cell
    };

    // What the partner video asks of the windows above the service fronts; each
    // is joined when its feature registers and does nothing until then.
    using Step = void (*)();
    static inline Step OpenOstrelAdOffer = nullptr;  // the partner advert offer panel
    static inline JoinList<Step> HideOstrelAd;        // open start and fail panels hide their advert parts
    static inline Step CloseAdSideButton = nullptr;   // the map's video side button goes
    static inline Step LoseAdReward = nullptr;        // extra bubbles for the out-of-bubbles offer
    // The open level-start, fail and win panels hide their rating parts when
    // the rating entries are switched off; each joins when its feature registers.
    static inline JoinList<Step> CloseHaoping;
    // ---- the level start
    // The store's buy-button hook; empty in this edition.
    void checkshowBuyButton() {}
};
