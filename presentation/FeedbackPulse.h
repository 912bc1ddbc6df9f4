#pragma once
// The self-restarting pulse of one object (the extra-bubbles number, the
// bubble counter). Each round of the pulse starts the next when it ends, so a
// second start on an object that is already pulsing would run two chains for
// ever; the object keeps its current round here, and a new start first stops it.
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

class FeedbackPulse : public engine::Component {
public:
    engine::Weak<engine::Tween> round;

    // Stops the pulse running on obj, if any; the returned record takes the next round.
    static FeedbackPulse& Restart(engine::Node& obj);
};
