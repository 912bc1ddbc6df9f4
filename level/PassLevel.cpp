#include "level/PassLevel.h"

#include "presentation/BaseUIAnimation.h"

void PassLevel::Liuhan() {
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->Bubble_5();
}
