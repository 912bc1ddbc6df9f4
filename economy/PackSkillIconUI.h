#pragma once
// The older booster backpack window. So far only its open-instance slot
// exists: the window sets it while it is open, and `Util::GetNowOpenUI` reads it.
#include "engine/Node.h"
#include "engine/Object.h"

class PackSkillIconUI : public engine::Component {
public:
    static inline engine::Weak<PackSkillIconUI> action;
};
