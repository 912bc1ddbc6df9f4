#include "level/LevelServices.h"

#include <memory>
#include <utility>

#include "engine/Log.h"
#include "services/BannerAds.h"

namespace LevelServices {

void LevelStart(int level) { engine::Log::info("LevelStart ", level); }
void SeletSkill(int id) { engine::Log::info("SeletSkill:", id); }
void arrive_15() { engine::Log::info("arrive_15"); }
void PlayVideoAd() {}
void CheckPlayVideo(bool) {}
void UseSkill(const char* type, int skillId) { engine::Log::info("UseSkill ", type, " ", skillId); }

void ShowBanner() {}
void HideBanner() {
    if (BannerAds* banner = BannerAds::THIS.get()) banner->HideAds();
}
bool InterstitialReady() { return interstitial.ready && interstitial.show && interstitial.ready(); }
void ShowInterstitial(std::function<void()> completed) {
    // The continuation belongs to this advert and runs once, whatever the front reports later.
    auto once = std::make_shared<std::function<void()>>(std::move(completed));
    auto done = [once] {
        if (!*once) return;
        auto run = std::move(*once);
        *once = nullptr;
        run();
    };
    if (interstitial.show)
        interstitial.show(done);
    else
        done();
}
void ReportScore(long long) {}

}  // namespace LevelServices
