/*
 * Keeps the books of a lost level and supplies two pieces for showing the loss: a button's pop-in
 * and the title key. Record changes shared state in the level, user and flow managers and adds to
 * the failure count on each call, so it should run once per loss.
 */
#include "level/LevelFailure.h"

#include "core/LevelManager.h"
#include "core/UserLevelManager.h"
#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "level/PassLevel.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"

namespace LevelFailure {

void Record() {
    LevelManager& level = LevelManager::Instance();
    const int id = level.iNowSelectLevelIndex;
    level.bLoseGame = true;
    if (MusicController* music = MusicController::action.get()) music->BG_Over();
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ui_lose", false, 300);
    UserLevelManager::Instance().Gamelose();
    if (PassLevel* flow = PassLevel::action.get()) flow->bOver = true;
    // Counts losses in a row on one level: a third loss on the same id turns 2 into 3, another id
    // starts at 1. The last id must be compared before the next line overwrites it.
    level.iFailure = level.iLastFailureLevelID == id ? level.iFailure + 1 : 1;
    level.iLastFailureLevelID = id;
    UserManager::Instance().iPassLevelCount = 0;
}

void PopIn(engine::Node* button) {
    if (!button) return;
    // Shrunk to nothing before it is activated, so it doesn't flash at full size. The pop then
    // takes 0.32 seconds in all.
    button->setLocalScale({0, 0, 0});
    button->setActive(true);
    engine::TweenSystem& tweens = engine::TweenSystem::of(engine::Engine::get());
    engine::Sequence& pop = tweens.sequence();
    pop.append(tweens.scale(button, engine::Vec3{1.2f, 1.1f, 1}, 0.2f));
    pop.append(tweens.scale(button, engine::Vec3{0.9f, 0.9f, 1}, 0.06f));
    pop.append(tweens.scale(button, engine::Vec3{1, 1, 1}, 0.06f));
    pop.setTarget(button);
}

const char* TitleKey() { return LevelManager::Instance().bBossHuang ? "LoseUIBossLevelTitle" : "LoseUILevelTitle"; }

}  // namespace LevelFailure
