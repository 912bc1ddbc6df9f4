#pragma once
// The older chapter star-reward window. So far only its open-instance slot
// exists: the window sets it while it is open, and `Util::GetNowOpenUI` reads it.
#include "engine/Node.h"
#include "engine/Object.h"

class MapRewardUI : public engine::Component {
public:
    static inline engine::Weak<MapRewardUI> action;
};
