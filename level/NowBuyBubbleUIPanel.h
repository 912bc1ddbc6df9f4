#pragma once
// The out-of-shots offer (kind NowBuyBubbleUI), the last chance of a level:
// five more shots for diamonds, or for a rewarded advert once a level. Taking
// either closes it and play goes on; closing it without taking the offer
// while no shot is left loses the level: the fail banner opens, or, in the
// event mode, the event level ends.
//
// It stays in place and touchable under the shop that a short balance opens,
// and a press that only opened the shop stops counting once the shop closes.
// Every route acts once: after the panel has started to close, presses, an
// advert's completion and the fulfilment's close do nothing more.
#include <cstdint>
#include <string_view>

#include "engine/Object.h"
#include "level/NowBuyBubbleUIPanelBase.h"
#include "presentation/RewardedPlacement.h"

class NowBuyBubbleUIPanel : public NowBuyBubbleUIPanelBase {
public:
    static constexpr int kBubbles = 5;
    static constexpr std::string_view kPriceRow = "BuyBubble1";

    // The open offer; the real-money fulfilment tests it for liveness.
    static inline engine::Weak<NowBuyBubbleUIPanel> panel;

    // The diamond price; 0 when the table gives none that can be charged.
    int iBubblePrice = 0;
    // A press or a reward that must not lose the level when the panel closes.
    bool isBuy = false;
    // The panel's own rewarded advert (its advert button); no ready advert: nothing.
    RewardedPlacement advert;

    void InitUI() override;
    // The advert front's completions are heard while the panel is enabled.
    void onEnable() override;
    void onDisable() override;
    void OnUpdate() override { LoadGold(); }
    void OnCloseButton() override;
    void OnPayBubble() override { PayBubbleClick(); }
    void OnPayBubblead() override;
    void PayBubbleClick();
    // The rewarded advert front's completion, heard while the panel is enabled.
    void RewardedAdCompletedHandler();
    void AdReward();
    // A purchase elsewhere (real money, a partner's advert) pays for the close.
    void BuyOk() { isBuy = true; }
    void LoadGold();

    // The shop on top leaves the offer where it is, touchable.
    void OnPauseBase() override {}
    // Back from the shop: a press that only opened it no longer counts.
    void OnResumeBase() override { isBuy = false; }
    void OnResume() override { isBuy = false; }
    void OnExit() override;

    bool IsClosing() const { return closing_; }

private:
    // Reads the price; false (logged) when it cannot be charged.
    bool ReadPrice();
    void EventLevelLost();
    bool closing_ = false;
};
