/*
 * Accepts every audio call and does nothing with it, so callers need no separate path for a
 * machine without sound. It keeps no state, and each load answers with the same id, 1.
 */
#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing: where no audio device could be opened.
class SilentAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "silent"; }
    ClipId loadEffect(const AudioClipSource&) override { return 1; }
    ClipId loadMusic(const AudioClipSource&) override { return 1; }
    void playEffect(ClipId, float) override {}
    void stopEffects() override {}
    void playMusic(ClipId, bool, float) override {}
    void setMusicVolume(float) override {}
    void pauseMusic(bool) override {}
    void stopMusic() override {}
};

}  // namespace engine
