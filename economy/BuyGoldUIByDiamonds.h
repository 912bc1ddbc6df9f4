#pragma once
// The older window that changes diamonds into coins. So far only its open-instance slot
// exists: the window sets it while it is open, and `Util::GetNowOpenUI` reads it.
#include "engine/Node.h"
#include "engine/Object.h"

class BuyGoldUIByDiamonds : public engine::Component {
public:
    static inline engine::Weak<BuyGoldUIByDiamonds> action;
};
