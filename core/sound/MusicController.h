#pragma once
// The music player: one looping track at a time, chosen by where the player is.
//
// Persistent and published in `action` like the effect player. On its first
// frame it applies the stored switch "DB_MusicSwitch" (on by default), starts
// the menu track and reports `InitOver`. A switched-off player stays silent
// whatever is called: tracks change under the mute.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Http.h"

#include "engine/Node.h"
#include "engine/Object.h"

class MusicController : public engine::Component {
public:
    static inline engine::Weak<MusicController> action;
    static inline bool MusicSwitch = true;

    enum Track { Menu = 0, Level = 1, Combo = 2, ChallengeLevel = 3, ChallengeCombo = 4 };
    // The five tracks by resource path; an empty entry means the tracks are not set up.
    std::array<std::string, 5> MusicClips = {"Audio/Music/bg_menu", "Audio/Music/bg_play", "Audio/Music/bg_combo",
                                             "Audio/Music/bg_challenge", "Audio/Music/bg_challenge_combo"};
    bool bPlay = false;   // the level track has been started
    bool bCombo = false;  // the combo track has been started
    bool InitOver = false;

    void awake() override;
    void start() override;

    void BG_menu();
    void BG_play();
    void BG_Combo();
    // Quieter music at the end of a level; the current track goes on.
    void BG_Over();

    void MusicON();
    void MusicOFF();
    // Around an advert: mute and unmute, only while music is switched on.
    void PlayAdCloseMp3();
    void AdReturnOpenMp3();
    void LoadingOFF();

    // Reports an error text to the error-report address (DataManager::errorhttp).
    // Switched off in this edition and while no address is set: it only logs.
    void UpdateErrorLog(const std::string& text);
    // The one GET a report makes: the address with the text escaped once
    // (aliyunlog::GetError, then blanks and control bytes) appended; none for an
    // address that is not an http(s) URL.
    static std::optional<engine::HttpRequest> ErrorReportRequest(std::string_view address, std::string_view text);

private:
    bool TracksSet() const;
    void UnmuteIfOn();
    void PlayTrack(Track track, float volume);
};
