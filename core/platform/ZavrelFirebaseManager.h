#pragma once
// The two analytics managers, persistent and published in `THIS`.
//
// The main one starts the analytics service (an asynchronous dependency check
// answered by "OnDependencyStatus"), sends the game-open event once the
// service is ready, gives the crash reporter the player id on the next frame,
// and sends the level, booster, purchase, advert and milestone events. Most go
// out as the service's select-content event, their details in one text, e.g.
// "user_id:" id "##level_id:" level "##time:" local time "##start_count:1".
// An event that cannot be built is logged; play goes on. A service reported
// unavailable sends nothing for the rest of the run.
//
// The second one starts its service with the player id as its analytics user
// and sends the custom event "LevelStart".
//
// The event calls are static, so callers need no holder; the only ids an event
// carries are the random player id, level, booster and product ids.
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "engine/Node.h"
#include "engine/Object.h"

class ZavrelFirebaseManager : public engine::Component {
public:
    static constexpr const char* kNativeObject = "ZavrelFirebaseManager";
    static inline engine::Weak<ZavrelFirebaseManager> THIS;

    // The advert tier named by the advert-show events.
    enum class AdsLevel { low = 0, mid = 1, high = 2 };

    // The service's default app, once it is ready.
    struct App {
        std::string name = "[DEFAULT]";
    };
    std::optional<App> app;
    bool opening = false;  // ready, and the crash reporter's user id still to be set
    bool inited = false;   // the service is ready
    bool unavailable = false;  // the dependency check failed: nothing is sent this run

    void awake() override;
    void update(float dt) override;
    bool InitOver() const { return inited; }
    // The dependency check's answer: "Available" or the reason it is not.
    void OnDependencyStatus(const std::string& status);

    static void GameOpen();
    static void LevelStart(int level);
    static void LevelFail(int level);
    static void LevelQuit(int level);
    static void SeletSkill(int id);
    static void BuyProduct(const std::string& productId);
    static void InnerShowLog(AdsLevel tier);
    static void RewardShowLog(AdsLevel tier);
    static void arrive_15();
    // A store purchase completed (the product id only); the purchase road calls it first.
    static void BuyProductSuccess(const std::string& productId);
    // Once per installation (marker "watch_first_rewardAd").
    static void watchOnceRewardAd();

    static const char* AdsLevelName(AdsLevel tier);
    // The local time as the events write it: "yyyy/MM/dd hh:mm:ss", 12-hour
    // hours without a day-half marker.
    static std::string TimeText();
    // The platform's own date-time text of the game-open event: "MM/dd/yyyy HH:mm:ss".
    static std::string DefaultTimeText();
};

class ZavrelUnityAnalyticsManager : public engine::Component {
public:
    static constexpr const char* kNativeObject = "ZavrelUnityAnalyticsManager";
    static inline engine::Weak<ZavrelUnityAnalyticsManager> THIS;

    bool started = false;  // the service answered its start

    void awake() override;
    // The start's answer: "ok", a consent-check failure (ignored) or another failure.
    void OnStartResult(const std::string& result);

    static void LevelStart(int level);
};
