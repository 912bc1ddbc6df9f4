#pragma once
// A developer's check of the skeletal animation: two seconds after `test`
// starts, every track of the animation stops.
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"

class SpineTest : public engine::Component {
public:
    engine::Weak<engine::SkeletonAnimation> SkeletonAnimation;

    engine::Routine test() {
        co_await engine::wait(2.0);
        if (SkeletonAnimation) SkeletonAnimation->clearTracks();
    }
};
