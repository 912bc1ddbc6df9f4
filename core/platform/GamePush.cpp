/*
 * Reacts to the app leaving and returning, and prepares the reminder that lives are full. Leaving
 * saves a time stamp; returning runs the offer, advert, notification and clock steps in a fixed
 * order, then clears the rewarded-advert flag after a delay. Notifications are only logged here.
 */
#include "core/platform/GamePush.h"

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "engine/Log.h"
#include "core/platform/InitAndroid.h"

void GamePush::onApplicationPause(bool paused) {
    if (paused) {
        DataManager::Instance().SaveUserStamp("DB_showBannerVkTimeHouTai", Util::GetNowTime());
        return;
    }
    // Only the published instance runs the return steps, so a second one cannot repeat them.
    if (action.get() != this) return;
    if (ResumeOffer) ResumeOffer();
    // Before the advert flag below is cleared: a rewarded advert's return is no stay away.
    if (InitAndroid::action) InitAndroid::action->showBannerVkHouTai();
    ClearAndoridPush();
    if (!Util::CheckOnline() && InitGame::Action) InitGame::Action->GetTimeNetTime();
    CheckHaopingReward();
    startRoutine(clearRewardAdLater());
}

void GamePush::CheckHaopingReward() {
    if (InitGame::bChinaVersion && ChinaHaopingCheck) ChinaHaopingCheck();
}

engine::Routine GamePush::clearRewardAdLater() {
    // The flag stays up for two seconds after the return, so the checks made during the return
    // still see it.
    co_await engine::wait(2.0);
    DataManager::Instance().isrewardad = false;
}

void GamePush::ClearAndoridPush() {
    if (!action) return;
    action->cancelled.clear();
    // A count of 3 records ids 1, 2 and 3 as cancelled, then numbering goes back to 1.
    for (int id = 1; id <= iPushIDCount; ++id) {
        engine::Log::info("qv GamePush ClearAndoridPush= ", id);
        action->cancelled.push_back(id);
    }
    iPushIDCount = 1;
}

void GamePush::LocalNotificationPushAndroid(const std::string& message, std::int64_t itime) {
    // The platform's notification service stands behind this; on the desktop there is none.
    engine::Log::info("LocalNotification in ", itime, " s: ", message);
}

void GamePush::PushPowerTip() {
    DataManager& data = DataManager::Instance();
    int lives = data.GetUserDataI("DB_LoveCount");
    // Unlimited lives count as a full stock, so no reminder is made.
    if (UserManager::Instance().getLoveInfinite() >= 1) lives = data.iLoveMaxAll;
    if (lives >= data.iLoveMaxAll) return;
    bPowerPush = true;
    // A full time of 5000 and a current time of 4400 give a delay of 600 seconds.
    const std::int64_t t = data.GetUserDataI("DB_FullLoveTime") - Util::GetNowTime();
    engine::Log::info("qvpush qvqv你的体力充满了，来玩吧 iPushTime=", t);
    LocalNotificationPushAndroid("你的体力充满了，来玩吧！", t);
}
