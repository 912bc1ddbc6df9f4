#pragma once
// The skeletal-animation stand-in (characters, elves, the boss, the spider,
// reward boxes): named clips played on tracks with loop, speed and a skin,
// completion events, the current clip's name and named bone positions. Clip
// names, lengths and bones come from a skeleton description under resources/
// ("Spine/elf" -> {"clips": {"elf_shake": 1.2}, "bones": {"head_1": [0, 1.4]}});
// it draws as a sprite of the same path, or a placeholder.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/AnimationData.h"
#include "engine/render/DrawnGraphic.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ActionList.h"

namespace engine {

class SkeletonAnimation : public WorldGraphic {
public:
    struct TrackEntry {
        std::string animation;
        int track = 0;
        bool loop = false;
        float duration = 0;
        float trackTime = 0;
        float timeScale = 1;
        float delay = 0;  // for a queued entry: when it starts, on the previous entry's time
        int completions = 0;
        // Each end of the clip (every loop of a looping one).
        ui::ActionList<TrackEntry&> complete;
        // The entry leaves its track (replaced, cleared or followed by a queued one).
        ui::ActionList<TrackEntry&> end;
    };
    using Entry = std::shared_ptr<TrackEntry>;

    // The skeleton description's resource path; read on awake.
    std::string skeletonPath;
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1;
    Vec2 size{1, 1};

    void awake() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine2& toScreen, float alpha) override;

    // Starts the clip on the track now, ending what played there. Null (logged)
    // when the skeleton has no such clip.
    Entry setAnimation(int track, const std::string& name, bool loop);
    // Queues the clip after the track's last entry; delay <= 0 starts it when
    // that entry's clip ends (plus the delay), a positive delay after that many seconds of it.
    Entry addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track);
    void clearTracks();

    Entry current(int track = 0) const;
    // The clip playing on the track, or "" when none.
    std::string currentClipName(int track = 0) const;
    bool hasAnimation(const std::string& name) const;
    // Seconds of the clip, or 0 when there is no such clip.
    float animationDuration(const std::string& name) const;

    const std::string& skin() const { return skin_; }
    // False (logged) for a skin the skeleton does not have.
    bool setSkin(const std::string& name);

    std::optional<Vec2> boneLocalPosition(const std::string& bone) const;
    std::optional<Vec3> boneWorldPosition(const std::string& bone) const;

    // Every completion of every track.
    ui::ActionList<TrackEntry&> onComplete;

    const SkeletonData* data() const { return data_; }
    // Uses this description (built in code) instead of a resource.
    void setData(SkeletonData data);

private:
    struct Track {
        Entry current;
        std::vector<Entry> queue;
    };
    Entry makeEntry(int track, const std::string& name, bool loop);
    void endEntry(Entry& entry);
    void advance(int track, float dt);

    const SkeletonData* data_ = nullptr;
    SkeletonData owned_;
    std::string skin_ = "default";
    std::map<int, Track> tracks_;
    Sprite look_;  // what it draws: the picture of the skeleton's path, or its placeholder
};

}  // namespace engine
