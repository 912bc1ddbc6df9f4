#pragma once
// The advert network of the phone, on the desktop.
//
// Formats: "banner", "interstitial", "rewarded", "appopen".
// Calls (target "Ads"):
//   "initialize"              -> OnInitialized
//   "load" [format, unit]     -> OnAdLoaded "format#unit", or OnAdFailedToLoad "format#unit#No fill"
//   "show" [format]           -> OnAdOpened "format", then after the watch time:
//                                rewarded and watched to the end: OnAdRewarded "rewarded#amount"
//                                (and ResultVideo "999999" to the wallet), then OnAdClosed "format";
//                                a banner just shows (no close); a format not loaded:
//                                OnAdFailedToShow "format#Not ready"
//   "hide" [format]           -> the banner is hidden (no answer)
// Answers go to "standins.ads.receiver" ("AdvertFront"); the video result to
// "standins.ads.walletReceiver" ("PayManager"). A shown advert must be loaded
// again, except the banner.
//
// Settings "standins.ads.": loadDelay (0.5 s), watchSeconds (1 s), fill (true:
// every load fills; or an object of format to bool), watchToEnd (true),
// rewardAmount (1), receiver, walletReceiver.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class PhoneStandIns;
struct NativeCall;

class AdvertStandIn {
public:
    explicit AdvertStandIn(PhoneStandIns& phone);
    void handle(const NativeCall& call);

    // ---- scripting
    void setFill(const std::string& format, bool fills) { fill_[format] = fills; }
    void setFillAll(bool fills);
    void setLoadDelay(double seconds) { loadDelay_ = seconds < 0 ? 0 : seconds; }
    void setWatchSeconds(double seconds) { watchSeconds_ = seconds < 0 ? 0 : seconds; }
    // False: the player closes a rewarded advert early and earns nothing.
    void setWatchToEnd(bool watch) { watchToEnd_ = watch; }
    bool isLoaded(const std::string& format) const { return loaded_.count(format) > 0; }
    bool bannerVisible() const { return bannerVisible_; }
    // Formats shown, in order.
    const std::vector<std::string>& shown() const { return shown_; }

private:
    bool fills(const std::string& format) const;

    PhoneStandIns& phone_;
    std::map<std::string, bool> fill_;
    bool fillDefault_ = true;
    double loadDelay_ = 0.5;
    double watchSeconds_ = 1.0;
    bool watchToEnd_ = true;
    int rewardAmount_ = 1;
    std::string receiver_;
    std::string walletReceiver_;
    std::set<std::string> loaded_;
    bool bannerVisible_ = false;
    std::vector<std::string> shown_;
};

}  // namespace engine
