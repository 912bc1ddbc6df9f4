#pragma once
// The older window that sells a bucket booster in a level. So far only its open-instance slot
// exists: the window sets it while it is open, and `Util::GetNowOpenUI` reads it.
#include "engine/Node.h"
#include "engine/Object.h"

class BuyGangUI : public engine::Component {
public:
    static inline engine::Weak<BuyGangUI> action;
};
