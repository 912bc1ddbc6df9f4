#pragma once
// The phone glue of going to the background and coming back, and the local
// notification hooks (the notifications themselves are the platform's; they do
// nothing here). Persistent, published in `action`.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class GamePush : public engine::Component {
public:
    static inline engine::Weak<GamePush> action;
    static inline int iPushIDCount = 1;
    static constexpr int iPowerFen = 3;
    static constexpr int iPowerMiao = 180;

    bool InitOver = false;
    bool bPowerPush = false;
    // The ids cancelled by the last ClearAndoridPush, for the platform layer and tests.
    std::vector<int> cancelled;

    void awake() override { publishPersistent(this, action); }
    void start() override {
        if (publishPersistent(this, action)) InitOver = true;
    }
    void onApplicationPause(bool paused) override;

    void CleanNotification() { ClearAndoridPush(); }
    static void ClearAndoridPush();
    void LocalNotificationPushAndroid(const std::string& message, std::int64_t itime);
    void PushPowerTip();
    // On the domestic edition, the map's check of the store-rating reward.
    void CheckHaopingReward();

    // What coming back asks of the windows above the service fronts; each is
    // filled when its feature registers, and does nothing until then.
    static inline void (*ResumeOffer)() = nullptr;        // the offer panel's return routine
    static inline void (*ChinaHaopingCheck)() = nullptr;  // the map's store-rating reward check

private:
    engine::Routine clearRewardAdLater();
};
