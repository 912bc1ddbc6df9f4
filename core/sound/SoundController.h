#pragma once
// The sound-effect player: short effects by key of the "Audio" table.
//
// One persistent player, published in `action`; a later copy destroys its own
// object. On its first frame it loads the "Audio" table and the clips
// ("Audio/" + the row's "name" without ".mp3", from the resources: the remote
// source of clips is off), applies the stored switch "DB_SoundSwitch" (on by
// default) and reports `InitOver`, which the start-up waits for.
//
// A request plays at once when it must always sound (`NowPlay`), or for the
// girl's voice lines; any other key is skipped while it played less than the
// given number of milliseconds ago. Six voice lines sound once per level until
// `ClearPlay` re-arms them.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Node.h"
#include "engine/Object.h"

class SoundController : public engine::Component {
public:
    static inline engine::Weak<SoundController> action;
    // Effects on; the stored switch decides once the player has started.
    static inline bool SoundSwitch = true;

    // The clips come from the resources; the remote data address is never asked.
    static constexpr bool bLocalSwitchData = false;

    // Sound key -> the clip's resource path, for the keys whose clip is there.
    std::unordered_map<std::string, std::string> dClips;
    // Sound key -> steady-clock milliseconds of its last play through the interval check.
    std::unordered_map<std::string, std::int64_t> dPlayeTime;
    bool InitOver = false;

    // The once-only voice lines, true while armed.
    bool brole_girl_win = true;
    bool brole_girl_anger = true;
    bool brole_girl_worry = true;
    bool brole_girl_cry = true;
    bool brole_girl_happy = true;
    bool brole_girl_wait = true;

    void awake() override;
    void start() override;

    // Plays an effect; `NowPlay` where every request must sound, `idPlayeTime`
    // the minimum interval in milliseconds.
    virtual void playNow(const std::string& key, bool NowPlay, int idPlayeTime);
    // The interval check and play alone.
    void play(const std::string& key, int interval);
    // Re-arms the once-only voice lines (every level load).
    virtual void ClearPlay();

    void SoundON();
    void SoundOFF();
    // Around an advert: mute and unmute, only while effects are switched on.
    void PlayAdCloseMp3();
    void AdReturnOpenMp3();
    // Mutes the effects while a scene loads.
    void LoadingOFF();

    // "Audio/" + the table's clip name, with a ".mp3" ending dropped.
    static std::string ClipPath(std::string_view name);

private:
    void LoadAudio();
    // The once-only flag of a voice key, or null for any other key.
    bool* OnceOnlyFlag(std::string_view key);
    void PlayClip(const std::string& key);
    std::int64_t NowMs() const;
};
