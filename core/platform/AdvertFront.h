#pragma once
// The advert front: the one holder through which the game asks for adverts.
// Persistent, published in `THIS`; it receives the advert network's answers as
// the native object "AdvertFront" and keeps one interstitial and one rewarded
// advert loaded.
//
// Rewarded adverts: every rewarded advert watched to its end raises exactly one
// rewarded-completed event, on the main thread. A screen that starts one keeps
// its own waiting flag and listens only while it is enabled, e.g.
//
//     void onEnable() override {
//         listener = AdvertFront::ListenRewardedCompleted(
//             [this](const std::string& network, const std::string& placement) { ... }, this);
//     }
//     void onDisable() override { AdvertFront::StopRewardedCompleted(listener); }
//
// A rewarded advert that ends without its reward raises one of two notices
// instead: closed early (the player left before the end) or failed to show.
// A screen that waits for its advert stops waiting on either; see
// presentation/RewardedPlacement.h for the one piece every screen uses.
//
// The remove-ads state lives under the bare preference "EM_REMOVE_ADS"
// (-1: adverts removed); while it holds, no interstitial is offered.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "core/Singleton.h"
#include "engine/EventBus.h"
#include "engine/Node.h"
#include "engine/Object.h"

class AdvertFront : public engine::Component {
public:
    static inline engine::Weak<AdvertFront> THIS;
    static constexpr const char* kNativeObject = "AdvertFront";
    // The bus events the front raises.
    static constexpr const char* kInterstitialCompleted = "AdvertFront.InterstitialCompleted";
    static constexpr const char* kRewardedCompleted = "AdvertFront.RewardedCompleted";
    static constexpr const char* kRewardedClosedEarly = "AdvertFront.RewardedClosedEarly";
    static constexpr const char* kRewardedFailedToShow = "AdvertFront.RewardedFailedToShow";
    // Raised when adverts are removed (the banner holder lets its banner go).
    static constexpr const char* kBannerLoadedFailed = "BannerLoadedFailed";
    static constexpr const char* kRemoveAdsKey = "EM_REMOVE_ADS";

    using ListenerId = engine::EventBus::ListenerId;
    using RewardedHandler = std::function<void(const std::string& network, const std::string& placement)>;

    void awake() override;

    // ---- interstitial
    // Whether one is loaded (and adverts are not removed); asks for one when not.
    static bool IsInterstitialReady();
    // Shows the loaded interstitial; false (and nothing shown) when none is ready.
    static bool ShowInterstitial();
    static ListenerId ListenInterstitialCompleted(std::function<void()> handler, const engine::Object* owner);
    static void StopInterstitialCompleted(ListenerId id);

    // ---- rewarded
    static bool IsRewardedReady();
    static bool ShowRewarded();
    static ListenerId ListenRewardedCompleted(RewardedHandler handler, const engine::Object* owner);
    static void StopRewardedCompleted(ListenerId id);
    // The rewarded advert showing was closed before its reward was earned.
    static ListenerId ListenRewardedClosedEarly(std::function<void()> handler, const engine::Object* owner);
    static void StopRewardedClosedEarly(ListenerId id);
    // The rewarded advert asked for could not be shown.
    static ListenerId ListenRewardedFailedToShow(std::function<void()> handler, const engine::Object* owner);
    static void StopRewardedFailedToShow(ListenerId id);

    // ---- banner (for the banner holder)
    static bool IsBannerLoaded();
    static void LoadBanner();

    // ---- remove-ads state
    static void RemoveAds();
    static bool AdsRemoved();
    static void RestoreAds();

    // ---- the game services' leaderboard (target "GameServices")
    // Whether the platform reported the local player signed in ("OnGamesSignIn" "1").
    static bool IsGamesSignedIn();
    // Reports a score to the game's leaderboard (setting "gameservices.leaderboardId");
    // `done` hears whether it went through ("OnScoreReported" "id#1" or "id#0").
    static void ReportScore(std::int64_t score, std::function<void(bool)> done = {});
    static void ShowLeaderboard();
    static std::string LeaderboardId();

    // ---- what the front has seen, for the debug log and tests
    int rewardedCompletions = 0;
    int interstitialCompletions = 0;
    int rewardedClosedEarly = 0;
    int rewardedFailedToShow = 0;

private:
    struct Format {
        bool loaded = false;
        bool loading = false;
        bool showing = false;
    };
    Format& format(const std::string& name) { return formats_[name]; }
    void load(const std::string& name);
    bool show(const std::string& name);
    std::string unitOf(const std::string& name) const;

    void OnAdLoaded(const std::string& text);
    void OnAdFailedToLoad(const std::string& text);
    void OnAdFailedToShow(const std::string& text);
    void OnAdRewarded(const std::string& text);
    void OnAdClosed(const std::string& text);

    void OnGamesSignIn(const std::string& text);
    void OnScoreReported(const std::string& text);

    std::map<std::string, Format> formats_;
    bool gamesSignedIn_ = false;
    std::deque<std::function<void(bool)>> pendingReports_;
    std::string network_;
};
