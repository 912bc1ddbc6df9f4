#pragma once
// Whether the player holds the monthly pass (the state itself is the core's,
// since purchase fulfilment starts it).
#include "core/SubscriptionState.h"

class MonthDingYueState {
public:
    static bool IsSubscriber() { return SubscriptionState::IsSubscriber(); }
};
