#pragma once
// The older 24-hour gift window. So far only its open-instance slot
// exists: the window sets it while it is open, and `Util::GetNowOpenUI` reads it.
#include "engine/Node.h"
#include "engine/Object.h"

class Reward24UI : public engine::Component {
public:
    static inline engine::Weak<Reward24UI> action;
};
