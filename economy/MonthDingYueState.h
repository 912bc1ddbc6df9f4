#pragma once
// Whether the player holds the monthly pass. The subscription's own state is
// the economy's; until it is built this reads the mark its fulfilment leaves,
// the unprefixed "subRemoveAds" = 1.
#include "core/TestScript.h"

class MonthDingYueState {
public:
    static bool IsSubscriber() { return TestScript::Instance().GetInt("subRemoveAds", 0) == 1; }
};
