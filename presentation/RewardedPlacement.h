#pragma once
// One window's rewarded advert: the one way every screen offers a rewarded
// advert and pays for it.
//
// The window enables its placement while it is enabled (so every enabled
// window hears every completion) and disables it when it is disabled. Its
// offer action calls Offer(): with an advert ready, `indexads` becomes 1 and the
// advert is shown; with none, the placement's not-ready rule applies (nothing,
// a log line, or the notice panel of kind 3). A completion pays the window only
// while its `indexads` is 1, and clears it first, so two windows open at once
// never pay each other's advert. An advert closed early or failing to show
// clears `indexads` as well: the window may offer again, and a later advert
// another window asked for does not pay this one.
//
//     advert.Enable(this, [this] { grant(); });   // onEnable
//     advert.Disable();                           // onDisable
//     advert.Offer();                             // the button
#include <functional>
#include <string>

#include "core/platform/AdvertFront.h"
#include "engine/Object.h"

class RewardedPlacement {
public:
    // What the offer does when no rewarded advert is ready.
    enum class NotReady {
        Nothing,
        Log,     // logs the placement's line
        Notice,  // opens the notice panel of kind kNoAdvertNotice
    };
    static constexpr int kNoAdvertNotice = 3;

    explicit RewardedPlacement(NotReady rule = NotReady::Nothing, std::string notReadyLine = {});
    ~RewardedPlacement();
    RewardedPlacement(const RewardedPlacement&) = delete;
    RewardedPlacement& operator=(const RewardedPlacement&) = delete;

    // 1 from the moment this window asked for an advert until that advert
    // completes, closes early or fails to show; 0 otherwise.
    int indexads = 0;

    // Starts hearing the front; `pay` runs for each completion this window asked for.
    void Enable(const engine::Object* owner, std::function<void()> pay);
    // Stops hearing the front (a completion meanwhile pays nothing).
    void Disable();
    bool Enabled() const { return completed_ != 0; }
    bool Waiting() const { return indexads == 1; }

    // The offer action. True when an advert is now showing for this window;
    // false while one is already awaited, or when none was ready (the
    // not-ready rule then applied).
    bool Offer();
    // A completion reached the window: pays when it was this window's own.
    // True when it paid.
    bool Complete();
    // The window's advert ended unpaid: the window stops waiting.
    void Abandon();

    NotReady notReady() const { return rule_; }

private:
    void applyNotReady() const;

    NotReady rule_;
    std::string notReadyLine_;
    std::function<void()> pay_;
    AdvertFront::ListenerId completed_ = 0;
    AdvertFront::ListenerId closedEarly_ = 0;
    AdvertFront::ListenerId failedToShow_ = 0;
};
