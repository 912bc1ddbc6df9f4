/*
 * Checks every frame for a press on levels above kLastNonBossLevel, and on the first one allows
 * shooting and closes the window; closing_ stops a repeat.
 */
#include "level/GuideMinUI.h"

#include "core/LevelManager.h"
#include "engine/input/Input.h"
#include "level/GameGuide.h"
#include "level/GuideMinUIPanel.h"

void GuideMinUI::update(float /*deltaTime*/) {
    if (closing_ || LevelManager::Instance().iNowSelectLevelIndex <= GuideMinUIPanel::kLastNonBossLevel) return;
    if (!engine::InputSystem::of(engine()).pointerPressedThisFrame()) return;
    closing_ = true;
    if (GameGuide* guide = GameGuide::Instance.get()) guide->isCanShoot = true;
    CloseUI();
}
