#pragma once
// The headless twin of the sound device: it plays nothing and writes down
// every call, for tests to read.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioCall {
    std::string action;  // loadEffect, loadMusic, playEffect, stopEffects, playMusic,
                         // setMusicVolume, pauseMusic, resumeMusic, stopMusic
    std::string clip;    // the clip's resource path, where the call has one
    float volume = 0;
    bool loop = false;
    bool generated = false;  // a load of a placeholder tone
};

class RecordingAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "recording"; }
    ClipId loadEffect(const AudioClipSource& clip) override;
    ClipId loadMusic(const AudioClipSource& clip) override;
    void playEffect(ClipId clip, float volume) override;
    void stopEffects() override;
    void playMusic(ClipId clip, bool loop, float volume) override;
    void setMusicVolume(float volume) override;
    void pauseMusic(bool paused) override;
    void stopMusic() override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    // Calls of one action, in order.
    std::vector<AudioCall> calls(std::string_view action) const;
    void clear() { calls_.clear(); }

private:
    std::vector<std::string> clips_;  // by id - 1
    std::vector<AudioCall> calls_;
};

}  // namespace engine
