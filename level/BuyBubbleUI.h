#pragma once
// The older window that sells extra shots in a level. So far only its open-instance slot
// exists: the window sets it while it is open, and `Util::GetNowOpenUI` reads it.
#include "engine/Node.h"
#include "engine/Object.h"

class BuyBubbleUI : public engine::Component {
public:
    static inline engine::Weak<BuyBubbleUI> action;
};
