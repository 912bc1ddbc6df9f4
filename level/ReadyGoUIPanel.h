#pragma once
// The ready-go banner (kind ReadyGoUI): opened by the board once its scroll-in
// has ended, it shows the start text over the board, draws the bucket of the
// bucket booster, applies the one-time booster grants waiting in the store,
// and closes by itself; its closing starts the play. A rewarded advert it
// started itself pays 3 extra shots.
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "level/ReadyGoUIPanelBase.h"
#include "presentation/RewardedPlacement.h"

class ReadyGoUIPanel : public ReadyGoUIPanelBase {
public:
    // Set to the banner when it opens.
    static inline engine::Weak<ReadyGoUIPanel> panel;
    // How long the banner stands on Android, and on iOS devices.
    static constexpr double kShowSeconds = 2.0;
    static constexpr double kShowSecondsIos = 0.7;
    // Shots one advert of the banner pays.
    static constexpr int kAdvertShots = 3;

    // The banner's own rewarded advert (its watch button).
    RewardedPlacement advert{RewardedPlacement::NotReady::Log, "WatchAds is not ready"};

    // The board's hand-over: opens the banner in front of the panels.
    static void Open();
    // The bucket a draw of 1..100 names: 1 MT1 (1..14), 2 MT2 (..54), 3 MT4 (..84), 4 MT5.
    static int BucketOfDraw(int draw);

    // The banner hears the advert front's rewarded completions while it is enabled.
    void onEnable() override;
    void onDisable() override;
    void InitUI() override;
    engine::Routine StartCloseUI();
    // The banner has closed: shooting, the in-level boosters and the buckets start answering.
    void OnExit() override;
    // Shows a rewarded advert for 3 extra shots, when one is ready.
    void WatchAds();
    // A rewarded advert completed; only the banner's own pays.
    void RewardedAdCompletedHandler(const std::string& network, const std::string& location);

private:
    void applyGrant(int id);
    void payAdvertShots();
};
