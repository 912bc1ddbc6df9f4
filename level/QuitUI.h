#pragma once
// The older leave-the-level confirmation. So far only its open-instance slot
// exists: the window sets it while it is open, and `Util::GetNowOpenUI` reads it.
#include "engine/Node.h"
#include "engine/Object.h"

class QuitUI : public engine::Component {
public:
    static inline engine::Weak<QuitUI> action;
};
