#pragma once
// The VIP pass's daily check, run at start-up and at each map entry: online,
// the pass is re-read from its last day and today's reward paid; offline it
// only counts as off (the day request is the start-up's own business).
void CheckVip7Daily();
