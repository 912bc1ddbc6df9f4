/*
 * Turns resource paths into backend clip ids and tracks the current music, its pause state, the
 * volumes and the mutes. A play request goes through clip, which caches one id per path and kind,
 * from the file or, failing that, from a synthesised tone. The backend then receives final
 * volumes, already clamped and scaled. The music state changes together with the backend calls, so
 * music has to be controlled through this class to keep the two in step.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Log.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

namespace {

const std::vector<std::string> kAudioExtensions = {".ogg", ".wav", ".mp3"};

// A pitch of its own for every clip name, so placeholders can be told apart by ear.
float pitchOf(std::string_view path) {
    std::uint32_t h = 2166136261u;
    for (char c : path) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // The remainder picks one of 13 semitone steps from 440 to 880 Hz: 12 gives 440 * 2 = 880.
    return 440.0f * std::pow(2.0f, static_cast<float>(h % 13) / 12.0f);
}

void addNote(std::vector<std::int16_t>& out, float hz, float seconds, float loudness) {
    const int n = static_cast<int>(seconds * AudioClipSource::kToneRate);
    const float fade = 0.01f * AudioClipSource::kToneRate;  // no clicks at either end
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / AudioClipSource::kToneRate;
        // The gain climbs from 0 over the first 220.5 samples and falls again over the last 220.5,
        // so sample 110 of a long note gets about half.
        const float envelope = std::min({1.0f, static_cast<float>(i) / fade, static_cast<float>(n - i) / fade});
        const float v = std::sin(2.0f * std::numbers::pi_v<float> * hz * t) * envelope * loudness;
        out.push_back(static_cast<std::int16_t>(v * 32767.0f));
    }
}

std::vector<std::int16_t> effectTone(std::string_view path) {
    std::vector<std::int16_t> out;
    addNote(out, pitchOf(path), 0.12f, 0.35f);
    return out;
}

std::vector<std::int16_t> musicTone(std::string_view path) {
    // A soft major arpeggio over two seconds, which loops without a seam.
    const float root = pitchOf(path) / 2.0f;
    std::vector<std::int16_t> out;
    // Each note is int(5512.5) = 5512 samples long and starts from silence, so the joins do not
    // click.
    for (float ratio : {1.0f, 1.25f, 1.5f, 2.0f, 1.5f, 1.25f, 1.0f, 0.75f}) addNote(out, root * ratio, 0.25f, 0.15f);
    return out;
}

std::unique_ptr<AudioBackend> chooseBackend(Engine& engine) {
    const std::string kind = engine.settings().getString("audio.backend", engine.headless() ? "recording" : "mixer");
    if (kind == "recording") return std::make_unique<RecordingAudioBackend>();
    if (kind == "silent") return std::make_unique<SilentAudioBackend>();
    if (kind != "mixer") Log::warning("Audio: unknown audio.backend \"", kind, "\"; using the sound device");
    std::string error;
    if (auto mixer = MixerAudioBackend::open(error)) return mixer;
    Log::warning("Audio: no audio device (", error, "); the game goes on without sound");
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace

AudioPlayer::AudioPlayer(Engine& engine) : AudioPlayer(engine, chooseBackend(engine)) {}

// A null backend becomes a silent one, so the other methods use backend_ without a check.
AudioPlayer::AudioPlayer(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {}

AudioPlayer::~AudioPlayer() = default;

AudioPlayer& AudioPlayer::of(Engine& engine) {
    if (auto* a = engine.system<AudioPlayer>()) return *a;
    return engine.addSystem<AudioPlayer>(engine);
}

RecordingAudioBackend* AudioPlayer::recorder() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

AudioBackend::ClipId AudioPlayer::clip(std::string_view path, bool music) {
    // Two caches, because a backend may number effects and music separately, as the mixer one
    // does; an id from one must not be used for the other.
    auto& cache = music ? musicClips_ : effects_;
    const std::string key(path);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    AudioBackend::ClipId id = 0;
    if (!Resources::isSafe(path)) {
        Log::error("Audio: refused the clip path \"", path, "\"");
    } else {
        AudioClipSource source;
        source.resourcePath = key;
        source.file = engine_.resources().resolve(path, kAudioExtensions);
        if (source.file) {
            id = music ? backend_->loadMusic(source) : backend_->loadEffect(source);
            // With the file cleared, the second load below takes the backend's tone branch instead
            // of trying the same file again.
            if (!id) source.file.reset();  // unreadable: a placeholder stands in
        } else {
            Log::info("Audio: no file for \"", path, "\"; a placeholder tone plays instead");
        }
        if (!id) {
            source.tone = music ? musicTone(path) : effectTone(path);
            id = music ? backend_->loadMusic(source) : backend_->loadEffect(source);
        }
    }
    // Remembered even when it failed, so a broken clip is reported once.
    cache.emplace(key, id);
    return id;
}

void AudioPlayer::playEffect(std::string_view path, float volume) {
    // Checked before clip(), so a muted effect is not loaded either.
    if (effectsMuted_) return;
    const auto id = clip(path, false);
    // The request is clamped before scaling and effectsVolume_ already lies within 0 to 1, so the
    // product does too: 1.5 at half volume gives 0.5.
    if (id) backend_->playEffect(id, std::clamp(volume, 0.0f, 1.0f) * effectsVolume_);
}

void AudioPlayer::stopEffects() { backend_->stopEffects(); }

void AudioPlayer::playMusic(std::string_view path, bool loop) {
    if (music_ == path) {
        resumeMusic();
        return;
    }
    const auto id = clip(path, true);
    // No state has changed yet, so the old music plays on when the new clip cannot be loaded.
    if (!id) return;
    music_ = std::string(path);
    musicPaused_ = false;
    backend_->playMusic(id, loop, effectiveMusicVolume());
}

void AudioPlayer::stopMusic() {
    if (music_.empty()) return;
    music_.clear();
    musicPaused_ = false;
    backend_->stopMusic();
}

void AudioPlayer::pauseMusic() {
    if (music_.empty() || musicPaused_) return;
    musicPaused_ = true;
    backend_->pauseMusic(true);
}

void AudioPlayer::resumeMusic() {
    if (!musicPaused_) return;
    musicPaused_ = false;
    backend_->pauseMusic(false);
}

// Applies to effects started from now on; nothing is sent to the backend for those already
// sounding.
void AudioPlayer::setEffectsVolume(float volume) { effectsVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioPlayer::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // While muted this sends 0, and the stored volume takes effect on unmuting.
    backend_->setMusicVolume(effectiveMusicVolume());
}

void AudioPlayer::setMusicMuted(bool muted) {
    if (muted == musicMuted_) return;
    musicMuted_ = muted;
    backend_->setMusicVolume(effectiveMusicVolume());
}

}  // namespace engine
