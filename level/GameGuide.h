#pragma once
// The level's tutorial. So far only what the older windows call on it.
#include "engine/Node.h"
#include "engine/Object.h"

class GameGuide : public engine::Component {
public:
    // Set while a level's tutorial controller exists.
    static inline engine::Weak<GameGuide> Instance;

    // Advances the tutorial of the level being played to its next step.
    virtual void nextGuide() {}
};
