/*
 * Each call on the audio interface becomes one AudioCall appended to a single log, in call order.
 * The two loads also append the clip's resource path to a second list, and the position there
 * becomes the id by which the play calls find the path again. Clearing the log leaves that list
 * alone, so ids handed out earlier still resolve.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

namespace {
const std::string kUnknown = "?";
}

AudioBackend::ClipId RecordingAudioBackend::loadEffect(const AudioClipSource& clip) {
    clips_.push_back(clip.resourcePath);
    calls_.push_back({"loadEffect", clip.resourcePath, 0, false, clip.generated()});
    // Taken after the push, so ids start at 1 and the path for id 1 sits at index 0.
    return static_cast<ClipId>(clips_.size());
}

AudioBackend::ClipId RecordingAudioBackend::loadMusic(const AudioClipSource& clip) {
    clips_.push_back(clip.resourcePath);
    calls_.push_back({"loadMusic", clip.resourcePath, 0, false, clip.generated()});
    return static_cast<ClipId>(clips_.size());
}

void RecordingAudioBackend::playEffect(ClipId clip, float volume) {
    // Zero, or an id beyond the last load, is logged with "?" as its clip instead of indexing
    // outside the list.
    const bool known = clip > 0 && static_cast<std::size_t>(clip) <= clips_.size();
    calls_.push_back({"playEffect", known ? clips_[clip - 1] : kUnknown, volume, false, false});
}

void RecordingAudioBackend::stopEffects() { calls_.push_back({"stopEffects", "", 0, false, false}); }

void RecordingAudioBackend::playMusic(ClipId clip, bool loop, float volume) {
    const bool known = clip > 0 && static_cast<std::size_t>(clip) <= clips_.size();
    calls_.push_back({"playMusic", known ? clips_[clip - 1] : kUnknown, volume, loop, false});
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    calls_.push_back({"setMusicVolume", "", volume, false, false});
}

void RecordingAudioBackend::pauseMusic(bool paused) {
    calls_.push_back({paused ? "pauseMusic" : "resumeMusic", "", 0, false, false});
}

void RecordingAudioBackend::stopMusic() { calls_.push_back({"stopMusic", "", 0, false, false}); }

std::vector<AudioCall> RecordingAudioBackend::calls(std::string_view action) const {
    std::vector<AudioCall> out;
    for (const auto& c : calls_)
        if (c.action == action) out.push_back(c);
    return out;
}

}  // namespace engine
