// The effect player, the music player and the fire-sound holder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundFireController.h"
#include "tests/presentation/PanelTestSupport.h"

using namespace paneltest;

namespace {

// Every key the game asks the effect player for.
const std::vector<std::string>& requestedKeys() {
    // Built by the lambda on the first call and shared afterwards; the loops add the numbered
    // families, such as vo_role_shoot1 to vo_role_shoot4.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {
            "ButtonClick", "FireworkBurst", "FireworksShoot", "b_air", "b_bingshuang", "b_boom",
            "b_bounce_bucket_hit", "b_change", "b_color_ball", "b_enter_buchet", "b_enter_buchet_1", "b_fire",
            "b_guadian", "b_hit_no_match", "b_ice", "b_lightning", "b_lock_destroy", "b_remain_10_bubbles", "b_shoot",
            "b_spider_web_attach", "b_spider_web_destroy", "b_spikey", "b_stone", "b_wood", "button", "combo1",
            "combo2", "combo3", "flower_growing", "item_boom", "item_use", "magic_ball", "role_elf_cry",
            "role_elf_struggle", "role_girl_cry", "role_girl_wait", "role_girl_win", "sfx_bubbles_deadlline",
            "sfx_laser", "sfx_snails_hit", "sfx_snails_scared", "sfx_snails_shield", "skill_super_1", "skill_super_2",
            "skill_super_3", "skill_super_4", "skill_use", "ui_Recover_swoop", "ui_coin", "ui_collect",
            "ui_flower_open", "ui_game_complete", "ui_game_start", "ui_get_seed", "ui_info_swoop",
            "ui_level_unlocked", "ui_life", "ui_life_fly", "ui_lose", "ui_popup_start_level_appear",
            "ui_popup_start_level_disappear", "ui_reward", "ui_reward_flower", "ui_save", "ui_star",
            "ui_target_item", "ui_wheel_button_down", "ui_wheel_rot_end_1", "ui_wheel_rot_start", "ui_win",
            "ui_winstar1", "ui_winstar2", "ui_winstar3", "vo_role_cheers", "vo_role_despond", "vo_role_save",
            "role_girl_anger", "role_girl_worry", "role_girl_happy"};
        for (int n = 1; n <= 4; ++n) k.push_back("vo_role_shoot" + std::to_string(n));
        for (int n = 1; n <= 3; ++n) k.push_back("vo_elf_save" + std::to_string(n));
        for (int n = 1; n <= 4; ++n) k.push_back("ui_get_fortune_" + std::to_string(n));
        return k;
    }();
    return keys;
}

// Fixture for both players. Its helpers read what the recorder and the preferences saw, so a test
// can tell a sound that was requested from one that reached the audio player.
class SoundTest : public PanelSceneTest {
protected:
    void SetUp() override {
        PanelSceneTest::SetUp();
        // The switches are static members and outlast one test's engine, so both are set on here
        // before a player starts.
        SoundController::SoundSwitch = true;
        MusicController::MusicSwitch = true;
    }
    // Counts the effect calls for one key; the recorder knows clips by path, so "ui_coin" is
    // looked up as "Audio/ui_coin".
    int played(const std::string& key) { return effectsPlayed("Audio/" + key); }
    std::vector<engine::AudioCall> music() { return recorder()->calls("playMusic"); }
    // Reads a switch under its stored name, which carries the prefix 168. The fallback -1
    // separates a switch that was never stored from one stored as 0.
    int storedSwitch(const char* key) { return eng().prefs().getInt(std::string("168") + key, -1); }
    engine::AudioPlayer& audio() { return engine::AudioPlayer::of(eng()); }
    MusicController* startMusic() {
        auto* m = eng().createNode("MusicController")->addComponent<MusicController>();
        // One frame lets the component finish starting; InitOver and the menu track are checked
        // only after it.
        frames(1);
        return m;
    }
};

}  // namespace

// Each player registers itself in a static action and survives a scene load. The next scene
// creates a second copy of each, and the first must stay the registered one while the later ones
// remove themselves.
TEST_F(SoundTest, ThePlayersStayAcrossScenesOneCopyEach) {
    SoundController* sound = startSound();
    MusicController* musicPlayer = startMusic();
    auto* fire = eng().createNode("SoundFireController")->addComponent<SoundFireController>();
    EXPECT_TRUE(sound->InitOver);
    EXPECT_TRUE(musicPlayer->InitOver);

    eng().registerScene("Next", [](engine::Engine& e) {
        e.createNode("SoundController")->addComponent<SoundController>();
        e.createNode("MusicController")->addComponent<MusicController>();
        e.createNode("SoundFireController")->addComponent<SoundFireController>();
    });
    eng().loadScene("Next");
    // The frames give the later copies time to start, find the earlier one and be destroyed before
    // the roots are counted.
    frames(2);
    EXPECT_EQ(SoundController::action.get(), sound);
    EXPECT_EQ(MusicController::action.get(), musicPlayer);
    EXPECT_EQ(SoundFireController::action.get(), fire);
    EXPECT_EQ(eng().roots().size(), 3u) << "the later copies destroyed themselves";
    fire->play();
    fire->stop();
    EXPECT_TRUE(recorder()->calls("playEffect").empty()) << "the fire sound does nothing";
}

// Walks the whole key list and demands three things of each key: a row in the audio table, a
// loaded clip that resolves to a file, and file content that no other key shares.
TEST_F(SoundTest, EveryRequestedKeyPlaysAClipOfItsOwn) {
    SoundController* sound = startSound();
    const ConfigTable& table = DataManager::Instance().dDataAudio;
    // Maps a file's full bytes to the first key that used them, so two names for one recording are
    // caught even when their paths differ.
    std::map<std::string, std::string> byContent;
    for (const std::string& key : requestedKeys()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(table.contains(key)) << "the \"Audio\" table lacks it";
        ASSERT_TRUE(sound->dClips.count(key)) << "no clip was loaded";
        // The clip is stored without an extension, so the resolver tries the three audio formats
        // in turn.
        const auto file = eng().resources().resolve(sound->dClips[key], {".ogg", ".wav", ".mp3"});
        ASSERT_TRUE(file.has_value());
        std::ifstream in(*file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // emplace leaves an existing entry alone and returns it, so on a duplicate the iterator
        // names the earlier key for the failure message.
        auto [it, fresh] = byContent.emplace(bytes, key);
        EXPECT_TRUE(fresh) << "sounds the same as " << it->second;
        // Clearing first makes the count cover this key only. The true flag keeps the minimum
        // interval from holding the request back.
        recorder()->clear();
        sound->playNow(key, true, 300);
        EXPECT_EQ(played(key), 1);
    }
}

// Two equal requests are made with a gap between them, and the number of plays shows whether the
// second was dropped. The limit is inclusive: after exactly 300 ms the second is still dropped,
// after 301 ms it sounds.
TEST_F(SoundTest, TheMinimumIntervalHoldsUnlessEveryRequestMustSound) {
    struct Case {
        const char* what;
        const char* key;
        bool nowPlay;
        // In milliseconds, while gap below is in seconds: the bomb's gap of 0.05 is 50 ms, well
        // past its interval of 10.
        int interval;
        double gap;
        int expected;
    };
    const std::vector<Case> cases = {
        {"within the interval", "ui_coin", false, 300, 0.1, 1},
        {"exactly the interval", "ui_coin", false, 300, 0.3, 1},
        {"past the interval", "ui_coin", false, 300, 0.301, 2},
        {"every request must sound", "ui_coin", true, 300, 0.1, 2},
        {"the bomb's short interval", "b_boom", false, 10, 0.05, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A restart per case keeps the last play time of one ui_coin case from holding back the
        // first request of the next.
        restart();
        SoundController::SoundSwitch = true;
        SoundController* sound = startSound();
        sound->playNow(c.key, c.nowPlay, c.interval);
        clock().advance(c.gap);
        sound->playNow(c.key, c.nowPlay, c.interval);
        EXPECT_EQ(played(c.key), c.expected);
    }
}

// These voice lines obey a stronger rule than the interval: once one has sounded, neither a waited
// second nor the flag that forces a play brings it back until ClearPlay.
TEST_F(SoundTest, TheOnceOnlyVoiceLinesSoundOncePerLevel) {
    SoundController* sound = startSound();
    for (const char* key :
         {"role_girl_win", "role_girl_anger", "role_girl_worry", "role_girl_cry", "role_girl_happy", "role_girl_wait"}) {
        SCOPED_TRACE(key);
        recorder()->clear();
        sound->playNow(key, false, 300);
        clock().advance(1.0);
        // A second has passed and the flag is true, so the interval cannot be what stops this
        // request; only the once-only rule can.
        sound->playNow(key, true, 300);
        sound->playNow(key, false, 300);
        EXPECT_EQ(played(key), 1);
    }
    // The clock moved one second for each of the six keys, so role_girl_win is long past its 300
    // ms and the play below is owed to ClearPlay alone.
    sound->ClearPlay();
    recorder()->clear();
    sound->playNow("role_girl_win", false, 300);
    EXPECT_EQ(played("role_girl_win"), 1) << "a new level re-arms them";
}

// Both entry points are tried, since each must cope with a key that has no clip without reaching
// the audio player.
TEST_F(SoundTest, AKeyWithoutAClipPlaysNothing) {
    SoundController* sound = startSound();
    sound->playNow("no_such_sound", true, 300);
    sound->play("no_such_sound", 300);
    EXPECT_TRUE(recorder()->calls("playEffect").empty());
}

// Follows the effect switch through a stored off, an advert, on, another advert and off again.
// Mute is the combined result of the switch and the advert, and the end of an advert may lift only
// the advert's part.
TEST_F(SoundTest, SwitchedOffEffectsAreNotHeardUntilSwitchedOn) {
    // Stored before the player exists, because it takes over the saved switch when it starts.
    eng().prefs().setInt("168DB_SoundSwitch", 0);
    SoundController* sound = startSound();
    EXPECT_FALSE(SoundController::SoundSwitch);
    EXPECT_TRUE(audio().effectsMuted());
    sound->playNow("ui_coin", true, 300);
    EXPECT_EQ(played("ui_coin"), 0);
    // No advert mute was set here. The call must still respect the switch, or a player who turned
    // effects off would hear them after the first advert.
    sound->AdReturnOpenMp3();
    EXPECT_TRUE(audio().effectsMuted()) << "the advert's end does not switch effects on";

    sound->SoundON();
    EXPECT_EQ(storedSwitch("DB_SoundSwitch"), 1);
    sound->playNow("ui_coin", true, 300);
    EXPECT_EQ(played("ui_coin"), 1);

    // With the switch on, the same pair of calls mutes for the advert and then restores the sound.
    sound->PlayAdCloseMp3();
    EXPECT_TRUE(audio().effectsMuted());
    sound->AdReturnOpenMp3();
    EXPECT_FALSE(audio().effectsMuted());
    sound->SoundOFF();
    EXPECT_EQ(storedSwitch("DB_SoundSwitch"), 0);
    EXPECT_TRUE(audio().effectsMuted());
}

// Nothing is stored beforehand, so reading 1 rather than the helper's -1 proves that starting the
// players wrote the defaults.
TEST_F(SoundTest, ANewPlayerStoresTheDefaultSwitches) {
    startSound();
    startMusic();
    EXPECT_EQ(storedSwitch("DB_SoundSwitch"), 1);
    EXPECT_EQ(storedSwitch("DB_MusicSwitch"), 1);
}

// ---- music

TEST_F(SoundTest, TheMenuTrackStartsWithThePlayer) {
    startMusic();
    ASSERT_EQ(music().size(), 1u);
    EXPECT_EQ(music()[0].clip, "Audio/Music/bg_menu");
    EXPECT_TRUE(music()[0].loop);
    // Each track has its own volume: 0.3 for the menu, 0.19 for a level and 0.2 for the combo
    // track.
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.3f);
}

// The level number picks the tracks. Levels 10000 to 19999 use the challenge track, but the
// challenge combo starts only at 10001, so level 10000 pairs bg_challenge with the ordinary
// bg_combo. The cases sit on both sides of each edge.
TEST_F(SoundTest, TheLevelAndComboTracksFollowTheLevel) {
    struct Case {
        int level;
        const char* levelTrack;
        const char* comboTrack;
    };
    const std::vector<Case> cases = {
        {1, "bg_play", "bg_combo"},
        {9999, "bg_play", "bg_combo"},
        {10000, "bg_challenge", "bg_combo"},
        {10001, "bg_challenge", "bg_challenge_combo"},
        {19999, "bg_challenge", "bg_challenge_combo"},
        {20000, "bg_play", "bg_combo"},
        {80001, "bg_play", "bg_combo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Starts afresh for each level, so a track left playing by the previous case cannot
        // suppress the one under test.
        restart();
        MusicController* m = startMusic();
        // Set before BG_play, which reads the selected level to choose its track.
        LevelManager::Instance().iNowSelectLevelIndex = c.level;
        m->BG_play();
        EXPECT_EQ(audio().currentMusic(), std::string("Audio/Music/") + c.levelTrack);
        EXPECT_FLOAT_EQ(audio().musicVolume(), 0.19f);
        m->BG_Combo();
        EXPECT_EQ(audio().currentMusic(), std::string("Audio/Music/") + c.comboTrack);
        EXPECT_FLOAT_EQ(audio().musicVolume(), 0.2f);
    }
}

// The player remembers which kind of track is on and ignores a repeated request for it. The
// running totals show this: two level calls give 1 start, two combo calls give 2, and going back
// to the level gives 3.
TEST_F(SoundTest, TheLevelTrackStartsOnceUntilAnotherTrackPlays) {
    MusicController* m = startMusic();
    // Drops the menu track's start from the record, so the counts begin at zero.
    recorder()->clear();
    m->BG_play();
    m->BG_play();
    EXPECT_EQ(music().size(), 1u);
    m->BG_Combo();
    m->BG_Combo();
    EXPECT_EQ(music().size(), 2u);
    m->BG_play();
    EXPECT_EQ(music().size(), 3u);
    EXPECT_EQ(audio().currentMusic(), "Audio/Music/bg_play");

    // Ending a level starts no clip; it only lowers the volume to 0.15. It also changes the
    // remembered kind, which is why the combo request after it is ignored while bg_play is still
    // the current clip.
    m->BG_Over();
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.15f);
    EXPECT_EQ(audio().currentMusic(), "Audio/Music/bg_play") << "the track goes on, quieter";
    m->BG_Combo();
    EXPECT_EQ(music().size(), 3u) << "the end of a level counts as the combo track";
    m->BG_menu();
    EXPECT_EQ(audio().currentMusic(), "Audio/Music/bg_menu");
}

// The track calls each set a clip or a volume, and none of them may lift the mute that the stored
// switch caused. Only MusicON does so, and after it the advert pair mutes and restores as usual.
TEST_F(SoundTest, SwitchedOffMusicStaysSilentWhateverPlays) {
    // Must be stored before the player starts, as it reads the switch then.
    eng().prefs().setInt("168DB_MusicSwitch", 0);
    MusicController* m = startMusic();
    EXPECT_FALSE(MusicController::MusicSwitch);
    EXPECT_TRUE(audio().musicMuted());
    m->BG_play();
    m->BG_Combo();
    m->BG_Over();
    m->BG_menu();
    m->AdReturnOpenMp3();
    EXPECT_TRUE(audio().musicMuted());

    m->MusicON();
    EXPECT_EQ(storedSwitch("DB_MusicSwitch"), 1);
    EXPECT_FALSE(audio().musicMuted());
    m->PlayAdCloseMp3();
    EXPECT_TRUE(audio().musicMuted());
    m->AdReturnOpenMp3();
    EXPECT_FALSE(audio().musicMuted());
}

TEST_F(SoundTest, WithoutItsTracksTheMusicPlayerDoesNothing) {
    auto* m = eng().createNode("MusicController")->addComponent<MusicController>();
    // Emptied before the first frame, so that the menu track finds no clip either; through
    // startMusic it would already be playing.
    m->MusicClips = {};
    frames(1);
    m->BG_play();
    m->BG_Combo();
    EXPECT_TRUE(music().empty());
}
