#pragma once
// Where sound goes: SDL_mixer on a device, a recorder in tests, or nothing.
// The AudioPlayer (engine/audio/AudioPlayer.h) finds the clips and works out
// the volumes; a backend only loads and plays.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One clip as the player found it: a file under the resources, or, where the
// file is missing, a generated placeholder tone.
struct AudioClipSource {
    static constexpr int kToneRate = 22050;  // samples per second of a generated tone (mono)
    std::string resourcePath;                // "Audio/ButtonClick"
    std::optional<std::filesystem::path> file;
    std::vector<std::int16_t> tone;          // used when there is no file
    bool generated() const { return !file.has_value(); }
};

class AudioBackend {
public:
    using ClipId = int;  // 0 means the clip could not be loaded

    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;

    virtual ClipId loadEffect(const AudioClipSource& clip) = 0;
    virtual ClipId loadMusic(const AudioClipSource& clip) = 0;
    // Volumes run from 0 to 1.
    virtual void playEffect(ClipId clip, float volume) = 0;
    virtual void stopEffects() = 0;
    // One piece of music at a time; a new one replaces the old.
    virtual void playMusic(ClipId clip, bool loop, float volume) = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void pauseMusic(bool paused) = 0;
    virtual void stopMusic() = 0;
};

}  // namespace engine
