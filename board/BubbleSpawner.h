#pragma once
// The board. So far only its set-up flag, which the pause panel's quit waits on.
#include "engine/Node.h"
#include "engine/Object.h"

class BubbleSpawner : public engine::Component {
public:
    static inline engine::Weak<BubbleSpawner> Instance;
    // False from the moment the board is enabled until its set-up hands over to
    // the ready-go banner; true afterwards and whenever the board is disabled.
    static inline bool IsWait = false;
};
