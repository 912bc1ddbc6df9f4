#pragma once
// Sound through SDL2_mixer on the machine's audio device.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerAudioBackend final : public AudioBackend {
public:
    // Null, with the reason in `error`, when no audio device opens.
    static std::unique_ptr<MixerAudioBackend> open(std::string& error);
    ~MixerAudioBackend() override;

    std::string_view name() const override { return "mixer"; }
    ClipId loadEffect(const AudioClipSource& clip) override;
    ClipId loadMusic(const AudioClipSource& clip) override;
    void playEffect(ClipId clip, float volume) override;
    void stopEffects() override;
    void playMusic(ClipId clip, bool loop, float volume) override;
    void setMusicVolume(float volume) override;
    void pauseMusic(bool paused) override;
    void stopMusic() override;

private:
    MixerAudioBackend() = default;
    struct Clips;
    std::unique_ptr<Clips> clips_;
};

}  // namespace engine
