#pragma once
// The challenge mode's win window. So far only its open-instance slot: the
// window sets it while it is open; the reward pop-out compares its anchor with it.
#include "engine/Node.h"
#include "engine/Object.h"

class DareWinUI : public engine::Component {
public:
    static inline engine::Weak<DareWinUI> action;
};
