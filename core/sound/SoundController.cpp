/*
 * Plays short effects by key, from a map of clip paths built once at start out of the audio table.
 * playNow is the front door: it checks the once-only voice lines first, then either plays directly
 * or goes through play, which enforces a minimum interval per key. Both routes end in PlayClip,
 * where a key without a clip is dropped quietly. The switch and the advert and loading calls
 * change only the mute, so requests made while muted still use up voice lines and intervals.
 */
#include "core/sound/SoundController.h"

#include <exception>

#include "core/DataManager.h"
#include "core/Keys.h"
#include "core/Singleton.h"
#include "core/TestScript.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioPlayer.h"

namespace {
constexpr std::string_view kSwitchKey = "DB_SoundSwitch";
}

void SoundController::awake() {
    publishPersistent(this, action);
    dPlayeTime.clear();
    engine::Log::info("testint:", 1);
}

void SoundController::start() {
    // A copy waiting for its destruction must not take the slot from the player.
    if (!publishPersistent(this, action)) return;
    // The table must be loaded before LoadAudio walks its rows, and InitOver is set last, once
    // clips and switch are both settled.
    DataManager::Instance().LocalStaticLoadDataAudio();
    LoadAudio();
    if (TestScript::Instance().GetInt(Keys::Plain(kSwitchKey), 1) == 0) SoundSwitch = false;
    if (SoundSwitch) SoundON();
    else SoundOFF();
    InitOver = true;
}

std::string SoundController::ClipPath(std::string_view name) {
    constexpr std::string_view kMp3 = ".mp3";
    // The length test comes first because a name shorter than four characters would make the
    // unsigned subtraction wrap. "hit.mp3" becomes "hit"; a name without the ending passes
    // unchanged.
    if (name.size() >= kMp3.size() && name.substr(name.size() - kMp3.size()) == kMp3)
        name.remove_suffix(kMp3.size());
    return engine::AudioPlayer::clipPath(name);
}

void SoundController::LoadAudio() {
    // The clips are found at once, not a frame later, so that `InitOver`
    // means every clip can play.
    dClips.clear();
    for (const auto& [key, row] : DataManager::Instance().dDataAudio) {
        // The table's blank last line gives a one-character (or empty) key: no sound.
        if (key.size() <= 1) continue;
        const std::string* name = row.find("name");
        if (!name || name->empty()) {
            engine::Log::error("Audio: the sound \"", key, "\" names no clip");
            continue;
        }
        const std::string path = ClipPath(*name);
        // The stored path has no extension; a clip counts as present if it is found with one of
        // these three.
        if (engine().resources().resolve(path, {".ogg", ".wav", ".mp3"})) dClips[key] = path;
        else engine::Log::warning("Audio: no clip \"", path, "\" for the sound \"", key, "\"; it stays silent");
    }
}

bool* SoundController::OnceOnlyFlag(std::string_view key) {
    if (key == "role_girl_win") return &brole_girl_win;
    if (key == "role_girl_anger") return &brole_girl_anger;
    if (key == "role_girl_worry") return &brole_girl_worry;
    if (key == "role_girl_cry") return &brole_girl_cry;
    if (key == "role_girl_happy") return &brole_girl_happy;
    if (key == "role_girl_wait") return &brole_girl_wait;
    return nullptr;
}

void SoundController::playNow(const std::string& key, bool NowPlay, int idPlayeTime) {
    // This test precedes NowPlay, so even a forced request stays silent for a spent line. The flag
    // is spent before the clip is looked up, so a line without a clip uses up its turn too.
    if (bool* armed = OnceOnlyFlag(key)) {
        if (!*armed) return;
        *armed = false;
    }
    if (NowPlay) {
        engine::Log::info("playNow key=", key);
        PlayClip(key);
        return;
    }
    // Voice lines and forced plays bypass dPlayeTime: they neither wait for the interval nor start
    // a new one for later calls.
    if (key.find("role_girl") != std::string::npos) {
        PlayClip(key);
        return;
    }
    play(key, idPlayeTime);
}

void SoundController::play(const std::string& key, int interval) {
    try {
        const std::int64_t now = NowMs();
        // With an interval of 300 and a last play at 1000 ms, a request at 1300 is still skipped
        // and one at 1301 plays. Skipped requests do not move the stored time, so a steady stream
        // of them cannot silence a key for good.
        if (auto it = dPlayeTime.find(key); it != dPlayeTime.end() && now - it->second <= interval) return;
        dPlayeTime[key] = now;
        PlayClip(key);
    } catch (const std::exception& e) {
        engine::Log::info("play mp3 Error （key:", key, "） = ", e.what());
    }
}

void SoundController::PlayClip(const std::string& key) {
    auto it = dClips.find(key);
    if (it == dClips.end()) return;
    engine::AudioPlayer::of(engine()).playEffect(it->second);
}

void SoundController::ClearPlay() {
    brole_girl_win = brole_girl_anger = brole_girl_worry = true;
    brole_girl_cry = brole_girl_happy = brole_girl_wait = true;
}

void SoundController::SoundON() {
    DataManager::Instance().SaveUserDate(kSwitchKey, 1);
    engine::AudioPlayer::of(engine()).setEffectsMuted(false);
    SoundSwitch = true;
}

void SoundController::SoundOFF() {
    DataManager::Instance().SaveUserDate(kSwitchKey, 0);
    engine::AudioPlayer::of(engine()).setEffectsMuted(true);
    SoundSwitch = false;
}

void SoundController::PlayAdCloseMp3() {
    if (SoundSwitch) engine::AudioPlayer::of(engine()).setEffectsMuted(true);
}

void SoundController::AdReturnOpenMp3() {
    if (SoundSwitch) engine::AudioPlayer::of(engine()).setEffectsMuted(false);
}

void SoundController::LoadingOFF() { engine::AudioPlayer::of(engine()).setEffectsMuted(true); }

std::int64_t SoundController::NowMs() const { return engine().clock().monotonicMs(); }
