#pragma once
// The sound-effect player. So far only what the game core calls on it; the
// presentation layer fills these in.
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"

class SoundController : public engine::Component {
public:
    static inline engine::Weak<SoundController> action;

    // Plays an effect by key; `NowPlay` where every request must sound,
    // `idPlayeTime` the minimum interval in milliseconds.
    virtual void playNow(const std::string& /*key*/, bool /*NowPlay*/, int /*idPlayeTime*/) {}
    // Re-arms the once-only voice lines for a new level.
    virtual void ClearPlay() {}
};
