#pragma once
// Sound effects and music by resource path ("Audio/" + clip name, extension
// optional: .ogg, .wav or .mp3 under resources/).
//
// A clip whose file is missing plays a generated placeholder tone (a short
// blip for an effect, a quiet loop of notes for music), so every screen makes
// its sounds without shipped audio. The backend is SDL_mixer in a window, the
// recorder when headless ("audio.backend" = "mixer", "recording" or "silent"
// overrides); when no audio device opens the game goes on silently, with one
// logged warning.
//
// Mute keeps music running at no volume, so unmuting resumes it where it is;
// effects asked for while effects are muted are not played at all.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend;

class AudioPlayer final : public EngineSystem {
public:
    explicit AudioPlayer(Engine& engine);
    // With a backend of the caller's choosing (tests).
    AudioPlayer(Engine& engine, std::unique_ptr<AudioBackend> backend);
    ~AudioPlayer() override;

    // The engine's audio player, added on first use.
    static AudioPlayer& of(Engine& engine);
    // "Audio/" + name: where the game keeps its clips.
    static std::string clipPath(std::string_view name) { return "Audio/" + std::string(name); }

    // One-shot effect; volume 0 to 1, times the effects volume.
    void playEffect(std::string_view path, float volume = 1.0f);
    void stopEffects();
    // Replaces the music playing; the same piece again only resumes it if paused.
    void playMusic(std::string_view path, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    const std::string& currentMusic() const { return music_; }
    bool musicPlaying() const { return !music_.empty() && !musicPaused_; }

    float effectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    void setMusicVolume(float volume);
    bool effectsMuted() const { return effectsMuted_; }
    void setEffectsMuted(bool muted) { effectsMuted_ = muted; }
    bool musicMuted() const { return musicMuted_; }
    void setMusicMuted(bool muted);

    AudioBackend& backend() { return *backend_; }
    // The recorder when that is the backend, else null.
    RecordingAudioBackend* recorder();

private:
    AudioBackend::ClipId clip(std::string_view path, bool music);
    float effectiveMusicVolume() const { return musicMuted_ ? 0.0f : musicVolume_; }

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::unordered_map<std::string, AudioBackend::ClipId> effects_;
    std::unordered_map<std::string, AudioBackend::ClipId> musicClips_;
    std::string music_;
    bool musicPaused_ = false;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool effectsMuted_ = false;
    bool musicMuted_ = false;
};

}  // namespace engine
