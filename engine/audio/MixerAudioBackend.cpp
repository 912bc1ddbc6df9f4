/*
 * Plays clips through SDL_mixer, effects on a set of mixing channels and music on its separate
 * stream. open starts the audio subsystem and the device, and the destructor shuts them down in
 * reverse order. Loaded clips stay in Clips until then, and an id is the clip's position in its
 * list plus 1, which keeps 0 free for failure. Generated tones are wrapped as WAV data in memory
 * so that SDL_mixer can load them as it loads files.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 16;

// Adding 0.5 rounds to the nearest step: 0.7 * 128 = 89.6 becomes 90.
int mixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Low byte first, as WAV requires whatever the machine's own order: 22050 (0x5622) is written as
// 22 56.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A mono 16-bit WAV file in memory, which SDL_mixer converts to the device's format.
std::vector<std::uint8_t> wavOf(const std::vector<std::int16_t>& samples) {
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + bytes);
    for (char c : std::string_view("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
    // The size of all that follows this field: 36 more header bytes plus the samples, so 42 for
    // three samples.
    put32(out, 36 + bytes);
    for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, AudioClipSource::kToneRate);
    // Bytes per second, followed by bytes per sample frame and bits per sample.
    put32(out, AudioClipSource::kToneRate * 2);
    put16(out, 2);
    put16(out, 16);
    for (char c : std::string_view("data")) out.push_back(static_cast<std::uint8_t>(c));
    put32(out, bytes);
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace

struct MixerAudioBackend::Clips {
    std::vector<Mix_Chunk*> chunks;
    std::vector<Mix_Music*> music;
    // A piece of music read from memory reads it while it plays.
    std::vector<std::vector<std::uint8_t>> musicBuffers;
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // Undoes the steps above here, since no object exists yet whose destructor would do it.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->clips_ = std::make_unique<Clips>();
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops before the clips are freed, and they are freed before the device closes.
    // musicBuffers goes last, with clips_ after this body, so no piece outlives its bytes.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : clips_->chunks) Mix_FreeChunk(c);
    for (Mix_Music* m : clips_->music) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::ClipId MixerAudioBackend::loadEffect(const AudioClipSource& clip) {
    Mix_Chunk* chunk = nullptr;
    if (clip.file) {
        chunk = Mix_LoadWAV(clip.file->string().c_str());
    } else {
        const auto wav = wavOf(clip.tone);
        // The chunk gets its own converted copy of the samples, so wav may go away on return; the
        // final 1 has SDL_mixer free the SDL_RWops.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!chunk) {
        Log::error("Audio: cannot load \"", clip.resourcePath, "\" (", Mix_GetError(), ")");
        return 0;
    }
    clips_->chunks.push_back(chunk);
    return static_cast<ClipId>(clips_->chunks.size());
}

AudioBackend::ClipId MixerAudioBackend::loadMusic(const AudioClipSource& clip) {
    Mix_Music* music = nullptr;
    if (clip.file) {
        music = Mix_LoadMUS(clip.file->string().c_str());
    } else {
        // When the outer list grows, the buffers are moved and keep their addresses, so music
        // loaded earlier can still read its bytes.
        clips_->musicBuffers.push_back(wavOf(clip.tone));
        const auto& wav = clips_->musicBuffers.back();
        music = Mix_LoadMUS_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!music) {
        Log::error("Audio: cannot load the music \"", clip.resourcePath, "\" (", Mix_GetError(), ")");
        return 0;
    }
    clips_->music.push_back(music);
    return static_cast<ClipId>(clips_->music.size());
}

void MixerAudioBackend::playEffect(ClipId clip, float volume) {
    if (clip <= 0 || static_cast<std::size_t>(clip) > clips_->chunks.size()) return;
    // The channel is known only once the effect has started, so its volume is set afterwards.
    const int channel = Mix_PlayChannel(-1, clips_->chunks[clip - 1], 0);
    // All channels busy: the effect is dropped, as a phone drops its oldest voices.
    if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

// Halts every channel; music does not use one and plays on.
void MixerAudioBackend::stopEffects() { Mix_HaltChannel(-1); }

void MixerAudioBackend::playMusic(ClipId clip, bool loop, float volume) {
    if (clip <= 0 || static_cast<std::size_t>(clip) > clips_->music.size()) return;
    Mix_VolumeMusic(mixVolume(volume));
    // Here -1 repeats until stopped and 1 plays the piece once.
    if (Mix_PlayMusic(clips_->music[clip - 1], loop ? -1 : 1) != 0)
        Log::error("Audio: cannot play music (", Mix_GetError(), ")");
}

void MixerAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume)); }

void MixerAudioBackend::pauseMusic(bool paused) {
    if (paused) Mix_PauseMusic();
    else Mix_ResumeMusic();
}

void MixerAudioBackend::stopMusic() { Mix_HaltMusic(); }

}  // namespace engine
