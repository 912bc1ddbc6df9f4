#pragma once
// What the level-start panel, the booster toggles, the boosters' activation
// and the win screen hand to the advert, analytics, remote-log and
// leaderboard fronts, in one place.
#include <cstdint>
#include <functional>

namespace engine {
class Object;
}

namespace LevelServices {

// The level-start event of the second analytics service.
void LevelStart(int level);
// A pre-level booster was chosen.
void SeletSkill(int id);
// Level 15 reached (the caller keeps the once-per-installation guard).
void arrive_15();
// The partner rewarded video of the start panel; its completion comes from the native side.
void PlayVideoAd();
void CheckPlayVideo();
// A pre-level booster was spent (the remote log's skill-use record).
void UseSkill(const char* source, int skillId);
// The bottom banner advert.
void ShowBanner();
void HideBanner();
// Whether an interstitial advert is ready.
bool InterstitialReady();
// Shows the interstitial; `completed` runs once, when that advert completes
// (at once when none could be shown). A later completion, of this advert or
// another shown elsewhere, does not run it again; it dies with `owner`.
void ShowInterstitial(std::function<void()> completed, const engine::Object* owner);
// The game-services leaderboard: reported only while signed in; the outcome is logged.
void ReportScore(std::int64_t score);

}  // namespace LevelServices
