/*
 * Checks the audio player against three backends: one that records calls, the real mixer on a
 * dummy device, and a silent one used when no device opens. The fixture writes one small sound
 * file into a temporary resource folder and rebuilds the engine on it, so one clip exists and
 * others need placeholders. Tests then call the player and compare the recorded calls, or count
 * log entries. A test that wants the mixer must choose it in the settings before it first asks for
 * the player.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/support/GameFixture.h"

using engine::AudioCall;
using engine::AudioPlayer;

namespace {

// A tiny valid WAV file: a tenth of a second of silence.
void writeWav(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes in the machine's own order, which gives a correct header on a little-endian
    // host, as WAV fields are little-endian.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t samples = 2205;
    out << "RIFF";
    // The size of what follows this field: 36 header bytes and 2205 × 2 = 4410 bytes of samples,
    // 4446 in all.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second: 22050 samples of one channel at 2 bytes each. It has to change along with
    // the rate or the sample width.
    u32(44100);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(0);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Copies the old value into a string, because the pointer from getenv may no longer hold once
    // setenv has run.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    // A variable that was not set before is removed again rather than left empty; the optional
    // keeps those two cases apart.
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class AudioTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        writeWav(resources_.path() / "Audio" / "ButtonClick.wav");
        auto config = testsupport::headlessConfig();
        config.resourceRoot = resources_.path();
        // Ends the base fixture's engine before the next one is built, so the two do not exist
        // side by side.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(config);
    }
    AudioPlayer& audio() { return AudioPlayer::of(eng()); }
    // Usable only while the recording backend is active, because the pointer is dereferenced
    // unchecked; the first test asserts that it is not null.
    engine::RecordingAudioBackend& recorder() { return *audio().recorder(); }
    std::vector<std::string> actions() {
        std::vector<std::string> out;
        // Volume and loop are left out of the text, so tests read those from the calls themselves.
        for (const auto& c : recorder().calls()) out.push_back(c.action + (c.clip.empty() ? "" : " " + c.clip));
        return out;
    }

    testsupport::TempDir resources_;
};

TEST_F(AudioTest, HeadlessPlayerRecordsEveryCall) {
    ASSERT_NE(audio().recorder(), nullptr);
    audio().playEffect(AudioPlayer::clipPath("ButtonClick"));
    audio().playEffect("Audio/ButtonClick", 0.5f);
    // Not recorded as a call of its own for effects: the volume shows up in the next play, where
    // 1.0 × 0.5 gives 0.5.
    audio().setEffectsVolume(0.5f);
    audio().playEffect("Audio/ButtonClick");
    audio().playMusic("Audio/MapMusic");
    audio().playMusic("Audio/MapMusic");  // already playing: nothing
    audio().pauseMusic();
    audio().playMusic("Audio/MapMusic");  // resumes
    audio().stopMusic();
    audio().stopEffects();

    // One load stands before three plays, so a clip is loaded on first use and then kept.
    const std::vector<std::string> expected = {
        "loadEffect Audio/ButtonClick", "playEffect Audio/ButtonClick", "playEffect Audio/ButtonClick",
        "playEffect Audio/ButtonClick", "loadMusic Audio/MapMusic",     "playMusic Audio/MapMusic",
        "pauseMusic",                   "resumeMusic",                  "stopMusic",
        "stopEffects",
    };
    EXPECT_EQ(actions(), expected);
    const auto plays = recorder().calls("playEffect");
    EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(plays[2].volume, 0.5f);
    EXPECT_TRUE(recorder().calls("playMusic")[0].loop);
    EXPECT_FALSE(recorder().calls("loadEffect")[0].generated);  // the file is there
    EXPECT_TRUE(recorder().calls("loadMusic")[0].generated);    // no file: a placeholder
    EXPECT_FALSE(audio().musicPlaying());
}

TEST_F(AudioTest, MuteSilencesEffectsAndKeepsMusicRunningQuietly) {
    audio().setMusicVolume(0.8f);
    audio().playMusic("Audio/GameMusic", false);
    audio().setMusicMuted(true);
    audio().setEffectsMuted(true);
    // A muted effect is dropped, not played at zero volume, so only the later one is counted
    // below. Music differs: it keeps running with its volume at 0.
    audio().playEffect("Audio/ButtonClick");
    EXPECT_TRUE(audio().musicPlaying());
    audio().setMusicMuted(false);
    audio().setEffectsMuted(false);
    audio().playEffect("Audio/ButtonClick");

    const auto volumes = recorder().calls("setMusicVolume");
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_FLOAT_EQ(volumes[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(volumes[1].volume, 0.0f);
    // Unmuting restores the 0.8 set at the start, so muting must not overwrite the stored volume.
    EXPECT_FLOAT_EQ(volumes[2].volume, 0.8f);
    EXPECT_FALSE(recorder().calls("playMusic")[0].loop);
    EXPECT_FLOAT_EQ(recorder().calls("playMusic")[0].volume, 0.8f);
    EXPECT_EQ(recorder().calls("playEffect").size(), 1u);
}

TEST_F(AudioTest, ClipPathsOutsideTheResourcesAreRefused) {
    engine::LogRecorder log;
    audio().playEffect("../secret");
    audio().playEffect("../secret");
    EXPECT_TRUE(recorder().calls().empty());
    // Two attempts but one error: a refused path is reported once, and neither attempt reaches the
    // backend.
    EXPECT_EQ(log.count(engine::LogKind::Error), 1u);
}

TEST_F(AudioTest, MixerPlaysFilesAndPlaceholdersOnTheDummyDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    eng().settings().set("audio.backend", "mixer");
    engine::LogRecorder log;
    auto& player = audio();
    EXPECT_EQ(player.backend().name(), "mixer");
    player.playEffect("Audio/ButtonClick");
    // No such file is in the resource folder; a placeholder stands in, and that must not count as
    // a warning.
    player.playEffect("Audio/b_enter_buchet");
    player.playMusic("Audio/MapMusic");
    player.setMusicMuted(true);
    eng().runFrames(3);
    player.stopMusic();
    EXPECT_EQ(log.count(engine::LogKind::Error), 0u);
    EXPECT_EQ(log.count(engine::LogKind::Warning), 0u);
}

TEST_F(AudioTest, NoAudioDeviceMeansSilenceAndOneWarning) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    eng().settings().set("audio.backend", "mixer");
    engine::LogRecorder log;
    auto& player = audio();
    EXPECT_EQ(player.backend().name(), "silent");
    player.playEffect("Audio/ButtonClick");
    player.playMusic("Audio/MapMusic");
    player.setMusicVolume(0.3f);
    eng().runFrames(2);
    EXPECT_EQ(log.count(engine::LogKind::Warning), 1u);
    EXPECT_TRUE(log.contains(engine::LogKind::Warning, "without sound"));
    // The player still tracks its music without a device, so game code that asks for the current
    // track gets the same answer.
    EXPECT_EQ(player.currentMusic(), "Audio/MapMusic");
}

}  // namespace
