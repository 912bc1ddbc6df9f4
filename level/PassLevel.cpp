#include "level/PassLevel.h"

#include <algorithm>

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
