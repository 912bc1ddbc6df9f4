#pragma once
// The phone glue of going to the background and coming back, and the local
// notification hooks. Persistent, published in `action`.
#include "core/Singleton.h"
#include "engine/Node.h"
#include "engine/Object.h"

class GamePush : public engine::Component {
public:
    static inline engine::Weak<GamePush> action;
    bool InitOver = false;

    void awake() override { publishPersistent(this, action); }
    void start() override {
        if (publishPersistent(this, action)) InitOver = true;
    }
};
