/*
 * Chooses the looping music track and its volume, and sends error texts as a single GET. The BG_
 * methods return early while a track path is empty; otherwise they lift a leftover mute if music
 * is on, and all but BG_Over start a track. Two flags steer them: bPlay and bCombo block a restart
 * of the level or combo track already chosen, and starting one clears the other's flag.
 * MusicSwitch holds the player's choice, while the advert and loading calls touch just the audio
 * mute, so the choice survives them.
 */
#include "core/sound/MusicController.h"

#include "core/DataManager.h"
#include "core/Keys.h"
#include "core/LevelManager.h"
#include "core/Singleton.h"
#include "core/TestScript.h"
#include "core/platform/aliyunlog.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioPlayer.h"

namespace {
constexpr std::string_view kSwitchKey = "DB_MusicSwitch";
// The report's answer is never read.
constexpr double kReportTimeoutSeconds = 10.0;
constexpr std::size_t kReportReplyMaxBytes = 1024;
}

void MusicController::awake() { publishPersistent(this, action); }

void MusicController::start() {
    // A copy waiting for its destruction must not take the slot from the player.
    if (!publishPersistent(this, action)) return;
    // An unstored switch reads as 1, so only a stored 0 turns music off. MusicON or MusicOFF then
    // writes the value back and sets the mute to match.
    if (TestScript::Instance().GetInt(Keys::Plain(kSwitchKey), 1) == 0) MusicSwitch = false;
    if (MusicSwitch) MusicON();
    else MusicOFF();
    // Comes after the switch is applied, so a player with music off never hears the start of the
    // menu track.
    BG_menu();
    InitOver = true;
}

bool MusicController::TracksSet() const {
    for (const auto& track : MusicClips)
        if (track.empty()) return false;
    return true;
}

// Undoes a mute left by LoadingOFF or an advert, but never overrides a player who switched music
// off.
void MusicController::UnmuteIfOn() {
    if (MusicSwitch) engine::AudioPlayer::of(engine()).setMusicMuted(false);
}

void MusicController::PlayTrack(Track track, float volume) {
    auto& audio = engine::AudioPlayer::of(engine());
    audio.setMusicVolume(volume);
    audio.playMusic(MusicClips[track], true);
}

void MusicController::BG_menu() {
    if (!TracksSet()) return;
    UnmuteIfOn();
    // Lets the next BG_play start the level track again; bCombo is left alone, since BG_play
    // clears it.
    bPlay = false;
    PlayTrack(Menu, 0.3f);
}

void MusicController::BG_play() {
    if (!TracksSet() || bPlay) return;
    bCombo = false;
    bPlay = true;
    UnmuteIfOn();
    // Level 10000 takes the challenge track here but not for its combo: the
    // challenge levels proper are numbered from 10001.
    const int level = LevelManager::Instance().iNowSelectLevelIndex;
    PlayTrack(level >= 10000 && level <= 19999 ? ChallengeLevel : Level, 0.19f);
}

void MusicController::BG_Combo() {
    if (!TracksSet() || bCombo) return;
    bCombo = true;
    bPlay = false;
    UnmuteIfOn();
    const int level = LevelManager::Instance().iNowSelectLevelIndex;
    PlayTrack(LevelManager::IsChallengeLevel(level) ? ChallengeCombo : Combo, 0.2f);
}

void MusicController::BG_Over() {
    if (!TracksSet()) return;
    // Marking the combo as started keeps a late BG_Combo from replacing the track and its lowered
    // volume, until BG_play clears the mark.
    bCombo = true;
    bPlay = false;
    UnmuteIfOn();
    engine::AudioPlayer::of(engine()).setMusicVolume(0.15f);
}

void MusicController::MusicON() {
    DataManager::Instance().SaveUserDate(kSwitchKey, 1);
    MusicSwitch = true;
    engine::AudioPlayer::of(engine()).setMusicMuted(false);
}

void MusicController::MusicOFF() {
    DataManager::Instance().SaveUserDate(kSwitchKey, 0);
    MusicSwitch = false;
    engine::AudioPlayer::of(engine()).setMusicMuted(true);
}

void MusicController::PlayAdCloseMp3() {
    if (MusicSwitch) engine::AudioPlayer::of(engine()).setMusicMuted(true);
}

void MusicController::AdReturnOpenMp3() {
    if (MusicSwitch) engine::AudioPlayer::of(engine()).setMusicMuted(false);
}

void MusicController::LoadingOFF() { engine::AudioPlayer::of(engine()).setMusicMuted(true); }

void MusicController::UpdateErrorLog(const std::string& text) {
    engine::Log::info("qv error= ", text);
    const std::string& address = DataManager::Instance().errorhttp;
    if (DataManager::bChinaIos || address.empty()) return;
    const auto request = ErrorReportRequest(address, text);
    if (!request) {
        engine::Log::error("MusicController: the error-report address (report.errorhttp) is not an http(s) URL; no report");
        return;
    }
    engine().http().get(*request, [](engine::HttpResponse) {});
}

std::optional<engine::HttpRequest> MusicController::ErrorReportRequest(std::string_view address,
                                                                      std::string_view text) {
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    engine::HttpRequest request;
    request.scheme = std::string(address.substr(0, schemeEnd));
    const std::string_view rest = address.substr(schemeEnd + 3);
    // Without a slash the whole rest is the host and the path becomes "/"; otherwise the path
    // keeps its slash and whatever follows, so the text lands at the address's very end.
    const std::size_t pathStart = rest.find('/');
    request.host = std::string(rest.substr(0, pathStart));
    request.path = pathStart == std::string_view::npos ? std::string("/") : std::string(rest.substr(pathStart));
    // What GetError leaves of blanks and control bytes would make no valid request line.
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : aliyunlog::GetError(text)) {
        // Unsigned, because where char is signed the bytes of non-ASCII text would be negative and
        // pass the test for blanks.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f) {
            request.path += '%';
            // A space is 0x20: the high half gives "2", the low half "0", so "%20" is appended.
            request.path += kHex[byte >> 4];
            request.path += kHex[byte & 0x0f];
        } else {
            request.path += c;
        }
    }
    request.timeoutSeconds = kReportTimeoutSeconds;
    request.maxBytes = kReportReplyMaxBytes;
    if (!engine::httpRequestProblem(request).empty()) return std::nullopt;
    return request;
}
