#pragma once
// The small tween an animator state may carry in its controller data, run by
// the tween system when the state is entered:
//
//   {"name": "Close", "length": 0.3,
//    "tween": {"scale": [0.2, 0.2], "from": [1, 1], "duration": 0.25, "ease": "InBack"}}
//
// "scale" is the end scale (x, y); "from", when given, is set first;
// "duration" defaults to the state's length and "ease" to out-quad. The tween
// is aimed at the animator's node, so it dies with it.
#include "engine/anim/Animator.h"

namespace engine {

void driveAnimatorStateTween(Animator& animator, const AnimatorController::State& state);
// Makes every animator run its states' tweens through the tween system.
void installAnimatorStateTweens();

}  // namespace engine
