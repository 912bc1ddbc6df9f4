#pragma once
// The holder of the fire sound's own source. Starting and stopping the fire
// sound do nothing in this game; the object is kept for those who call it.
#include <string>

#include "core/Singleton.h"
#include "engine/Node.h"
#include "engine/Object.h"

class SoundFireController : public engine::Component {
public:
    static inline engine::Weak<SoundFireController> action;

    std::string MusicClips = "Audio/b_fire";

    void awake() override { publishPersistent(this, action); }
    void start() override { publishPersistent(this, action); }

    void play() {}
    void stop() {}
};
