#pragma once
// What the level-start panel, the booster toggles and the win screen hand to
// the advert, analytics and leaderboard fronts, in one place.
#include <functional>

namespace LevelServices {

// The level-start event of the second analytics service.
void LevelStart(int level);
// A pre-level booster was chosen.
void SeletSkill(int id);
// Level 15 reached, once per installation (the caller keeps the guard).
void arrive_15();
// The partner rewarded video of the start panel; its completion comes from the native side.
void PlayVideoAd();
void CheckPlayVideo(bool /*isPlay*/);
// A pre-level booster was spent (the remote log's skill-use record).
void UseSkill(const char* type, int skillId);

// The bottom banner advert.
void ShowBanner();
void HideBanner();
// An interstitial advert: whether one is ready, and showing it with what runs
// once when it completes. The advert front fills these when it registers;
// without it no interstitial is ever ready.
struct InterstitialFront {
    std::function<bool()> ready;
    std::function<void(std::function<void()>)> show;
};
inline InterstitialFront interstitial;
bool InterstitialReady();
void ShowInterstitial(std::function<void()> completed);
// The game-services leaderboard: the score is reported only while signed in.
void ReportScore(long long score);

}  // namespace LevelServices
