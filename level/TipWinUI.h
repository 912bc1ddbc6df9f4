#pragma once
// The older level-won banner. So far only its open-instance slot
// exists: the window sets it while it is open, and `Util::GetNowOpenUI` reads it.
#include "engine/Node.h"
#include "engine/Object.h"

class TipWinUI : public engine::Component {
public:
    static inline engine::Weak<TipWinUI> action;
};
