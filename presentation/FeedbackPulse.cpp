/*
 * Finds or adds an object's pulse record and kills the round it holds before reuse.
 */
#include "presentation/FeedbackPulse.h"

FeedbackPulse& FeedbackPulse::Restart(engine::Node& obj) {
    auto* pulse = obj.getComponent<FeedbackPulse>();
    if (!pulse) pulse = obj.addComponent<FeedbackPulse>();
    if (engine::Tween* running = pulse->round.get()) running->kill();
    pulse->round = nullptr;
    return *pulse;
}
