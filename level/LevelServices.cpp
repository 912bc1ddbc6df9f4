/*
 * Forwards level events, advert requests and scores to the platform fronts. The partner bridge and
 * the banner are looked up at the moment of the call, so a request made while either is absent is
 * dropped. ShowInterstitial is the one with state of its own: a shared record ties the listener
 * and the could-not-show path to a single completion.
 */
#include "level/LevelServices.h"

#include <memory>
#include <utility>

#include "engine/Log.h"
#include "core/platform/AdvertFront.h"
#include "core/platform/BannerAds.h"
#include "core/platform/InitAndroid.h"
#include "core/platform/ZavrelFirebaseManager.h"
#include "core/platform/aliyunlog.h"

namespace LevelServices {

void LevelStart(int level) { ZavrelUnityAnalyticsManager::LevelStart(level); }
void SeletSkill(int id) { ZavrelFirebaseManager::SeletSkill(id); }
void arrive_15() { ZavrelFirebaseManager::arrive_15(); }

void PlayVideoAd() {
    if (InitAndroid* bridge = InitAndroid::action.get()) bridge->PlayVideoAd();
}

void CheckPlayVideo() {
    if (InitAndroid* bridge = InitAndroid::action.get()) bridge->CheckPlayVideo(true);
}

void UseSkill(const char* source, int skillId) { aliyunlog::UseSkill(source, skillId); }

void ShowBanner() {
    if (BannerAds* banner = BannerAds::THIS.get()) banner->ShowAds();
}

void HideBanner() {
    if (BannerAds* banner = BannerAds::THIS.get()) banner->HideAds();
}

bool InterstitialReady() { return AdvertFront::IsInterstitialReady(); }

void ShowInterstitial(std::function<void()> completed, const engine::Object* owner) {
    struct Pending {
        std::function<void()> run;
        AdvertFront::ListenerId id = 0;
    };
    auto pending = std::make_shared<Pending>();
    pending->run = std::move(completed);
    auto finish = [pending] {
        // The listener and the fallback below both end here; whichever comes first takes run, and
        // the other finds it empty.
        if (!pending->run) return;
        auto run = std::move(pending->run);
        // Cleared before run is called, so a completion raised from inside run cannot start it
        // again.
        pending->run = nullptr;
        if (pending->id) AdvertFront::StopInterstitialCompleted(pending->id);
        run();
    };
    // Listening starts before the show call, so a completion that arrives during that call is not
    // missed.
    pending->id = AdvertFront::ListenInterstitialCompleted(finish, owner);
    if (!AdvertFront::ShowInterstitial()) finish();
}

void ReportScore(std::int64_t score) {
    if (!AdvertFront::IsGamesSignedIn()) return;
    AdvertFront::ReportScore(score, [](bool ok) { engine::Log::info(ok ? "Update Score Success" : "Update Score Fail"); });
}

}  // namespace LevelServices
