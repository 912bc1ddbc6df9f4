/*
 * Runs the short banner before play: it draws the bucket number, pays out granted boosters, waits
 * and closes. OnExit then marks the game as started and sets off the booster animations and the
 * guide. The draw is kept in GameUI's skilliRand, which has to be set before the grants because
 * the bucket grant avoids the drawn bucket. A separate path adds shots for a completed advert
 * while the panel is enabled.
 */
#include "level/ReadyGoUIPanel.h"

#include <string>
#include <vector>

#include "board/BubbleSpawner.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/MuTong.h"
#include "level/PassLevel.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"
#include "core/platform/AdvertFront.h"

namespace {

constexpr int preLevelBoosters = 4;

std::string selectKey(int id) { return "DB_Skill_Select_" + std::to_string(id); }
std::string grantKey(int id) { return "DB_Skill_SelectNew_" + std::to_string(id); }

}  // namespace

void ReadyGoUIPanel::Open() { UI::Instance().OpenPanel(UIPanelType::ReadyGoUI); }

// Turns a draw from 1 to 100 into a bucket number with uneven odds: 1 to 14 gives bucket 1, 15 to
// 54 bucket 2, 55 to 84 bucket 3 and 85 to 100 bucket 4, so 14, 40, 30 and 16 in a hundred. Zero
// or less means no bucket.
int ReadyGoUIPanel::BucketOfDraw(int draw) {
    if (draw <= 0) return 0;
    if (draw <= 14) return 1;
    if (draw <= 54) return 2;
    if (draw <= 84) return 3;
    return 4;
}

void ReadyGoUIPanel::InitUI() {
    panel = this;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont("ReadGoUI", detail.ReadGoUI_Text.get(), "");
    DataManager& data = DataManager::Instance();
    GameUI* ui = GameUI::action.get();
    // Drawn only when booster 0 was chosen; otherwise skilliRand keeps the value it had.
    if (ui && data.GetUserDataI(selectKey(0)) == 1) ui->skilliRand = engine().random().rangeInclusive(1, 100);
    for (int id = 0; id < preLevelBoosters; ++id) {
        const int granted = data.GetUserDataI(grantKey(id));
        const int chosen = data.GetUserDataI(selectKey(id));
        engine::Log::info("11111111111111111      " + std::to_string(chosen));
        if (granted != 1) continue;
        // The stored grant is cleared before it is applied, so opening the banner again does not
        // pay it twice.
        data.SaveUserDate(grantKey(id), 0);
        applyGrant(id);
    }
    startRoutine(StartCloseUI());
}

void ReadyGoUIPanel::applyGrant(int id) {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    switch (id) {
        case 0: {
            // One of the buckets with a booster, other than the one the bucket booster fills.
            const GameUI* ui = GameUI::action.get();
            // Without a GameUI the draw counts as 0, which gives bucket 0 and so rules out none of
            // the four.
            const int taken = BucketOfDraw(ui ? ui->skilliRand : 0);
            std::vector<MuTong*> open;
            for (int number = 1; number <= 4; ++number) {
                MuTong* bucket = GameGuide::Bucket(number);
                if (bucket && bucket->isSkill && number != taken) open.push_back(bucket);
            }
            if (open.empty()) return;
            // The empty list has returned above, so there is at least one index to pick; three
            // open buckets give 0, 1 or 2.
            const int pick = engine().random().range(0, static_cast<int>(open.size()));
            open[static_cast<std::size_t>(pick)]->AddSkill();
            return;
        }
        case 1:
            if (board) board->useSkill1();
            return;
        case 2:
            // Chosen as well, the third ready bubble comes with the chosen boosters.
            if (board && DataManager::Instance().GetUserDataI(selectKey(2)) == 0) board->useSkill2();
            return;
        default:
            return;
    }
}

engine::Routine ReadyGoUIPanel::StartCloseUI() {
    const bool ios = engine().platform().kind == engine::PlatformKind::IPhone;
    co_await engine::wait(ios ? kShowSecondsIos : kShowSeconds);
    // Played before the check below, so the sound comes even when another panel is in front.
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ui_game_start", false, 300);
    // Another panel may stand in front by now; only the banner itself is closed.
    if (UI::Instance().GetTopPanelType() == UIPanelType::ReadyGoUI) UI::Instance().ClosePanel(true);
}

// The start hangs on the exit, not on the timer, so closing the panel by other means starts play
// too.
void ReadyGoUIPanel::OnExit() {
    if (PassLevel* flow = PassLevel::action.get()) flow->bGameStart = true;
    if (GameUI* ui = GameUI::action.get()) ui->InitUserSkillAni();
    if (GameGuide* guide = GameGuide::Instance.get()) guide->initGuide();
}

void ReadyGoUIPanel::onEnable() {
    // The callback captures this panel, so onDisable has to undo the registration.
    advert.Enable(this, [this] { payAdvertShots(); });
}

void ReadyGoUIPanel::onDisable() { advert.Disable(); }

void ReadyGoUIPanel::WatchAds() {
    if (advert.Offer()) engine::Log::info("WatchAds is ready");
}

// Both arguments are ignored; the shots are added in payAdvertShots, which advert was given in
// onEnable.
void ReadyGoUIPanel::RewardedAdCompletedHandler(const std::string& /*network*/, const std::string& /*location*/) {
    advert.Complete();
}

void ReadyGoUIPanel::payAdvertShots() {
    engine::Log::info("RewardedAdCompletedHandler indexads:1");
    LevelManager& level = LevelManager::Instance();
    // Added to the count, so shots still left are kept. Both counters change before the display
    // and the ready bubbles are refreshed.
    level.iBubbleCount += kAdvertShots;
    level.iBubbleUseCount = 0;
    if (PassLevel* flow = PassLevel::action.get()) flow->KillLiuhan();
    GameUI* ui = GameUI::action.get();
    if (ui) ui->LoadBubbleCount(false);
    if (BubbleSpawner* board = BubbleSpawner::Instance.get()) board->initReadyBubble(true, false);
    if (ui) ui->KillNowBuyBubble();
}
