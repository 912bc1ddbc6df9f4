#include "level/PassLevel.h"

#include <algorithm>

#include "board/BubbleSpawner.h"
#include "core/LevelManager.h"
#include "presentation/BaseUIAnimation.h"

namespace {

constexpr int shotsPerBubble = 3;

}  // namespace

void PassLevel::Liuhan() {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->Bubble_5();
}

void PassLevel::AddBushu(engine::Node* /*bubble*/) { LevelManager::Instance().iBubbleCount += shotsPerBubble; }

void PassLevel::UseBushu(engine::Node* /*bubble*/) {
    LevelManager& level = LevelManager::Instance();
    level.iBubbleCount = std::max(level.iBubbleCount - shotsPerBubble, 0);
}

void PassLevel::CreateFlyBubbleObj(engine::Node* /*bubble*/, int /*attributes*/) {
    iFreedElves += 1;
    if (bWin || iFreedElves < LevelManager::Instance().iLevelCount) return;
    bWin = true;
    FlyOver();
}

void PassLevel::FlyOver() {
    if (BubbleSpawner* board = BubbleSpawner::Instance.get()) board->WinFallBubble();
}

engine::Routine PassLevel::IECheckWin() {
    iCheckWinCalls += 1;
    co_return;
}
