/*
 * Starts one endless yoyo rotation tween, so the swing needs no per-frame code here.
 */
#include "level/finger_slide.h"

#include "engine/Node.h"
#include "engine/tween/TweenSystem.h"

void finger_slide::start() {
    engine::TweenSystem::of(engine())
        .localRotate(&node(), kAngle, kSeconds)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::Yoyo);
}
