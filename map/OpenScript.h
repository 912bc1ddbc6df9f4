#pragma once
// The map's side buttons. So far only what the older windows call on them.
#include "engine/Node.h"
#include "engine/Object.h"

class OpenScript : public engine::Component {
public:
    // The holder of the seven-day sign-in button (none outside the map scene).
    static inline engine::Weak<OpenScript> actionSevLogin1;
    // The holder of the novice-task red dot (none when there is none).
    static inline engine::Weak<OpenScript> actionrenwu1;

    virtual void ResSev7Login() {}
    // Recomputes the novice-task day and its red dot.
    virtual void Resrenwuhongdian() {}
};
