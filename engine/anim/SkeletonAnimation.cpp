/*
 * Plays named clips on numbered tracks, each with one current entry and a queue of followers.
 * update passes the frame time to advance, which moves the current entry's clock, reports
 * completions and hands the track to the next queued entry once its start time is reached. Clips
 * contribute only their durations: draw shows the same sprite whatever is playing. Handlers run in
 * the middle of these steps and may change the tracks, so advance looks the track up again after
 * calling them.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

void SkeletonAnimation::awake() {
    // Data given through setData beforehand wins over the path.
    if (!data_ && !skeletonPath.empty()) {
        data_ = AnimationData::of(engine()).skeleton(skeletonPath);
        if (!data_) Log::error("Skeleton: ", node().path(), " has no skeleton \"", skeletonPath, "\"");
        else size = data_->size;
    }
    if (data_ && !data_->skins.empty() &&
        std::find(data_->skins.begin(), data_->skins.end(), skin_) == data_->skins.end()) {
        // A missing "default" is replaced without a report, since skin_ holds that name until
        // another is chosen.
        if (skin_ != "default") Log::error("Skeleton: ", skeletonPath, " has no skin \"", skin_, "\"");
        skin_ = data_->skins.front();
    }
    if (!startingAnimation.empty()) setAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::setData(SkeletonData data) {
    owned_ = std::move(data);
    data_ = &owned_;
    size = owned_.size;
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const { return data_ && data_->clips.count(name) > 0; }

float SkeletonAnimation::animationDuration(const std::string& name) const {
    if (!data_) return 0;
    auto it = data_->clips.find(name);
    return it == data_->clips.end() ? 0.0f : it->second;
}

SkeletonAnimation::Entry SkeletonAnimation::makeEntry(int track, const std::string& name, bool loop) {
    if (!hasAnimation(name)) {
        Log::error("Skeleton: ", skeletonPath.empty() ? node().path() : skeletonPath, " has no animation \"", name, "\"");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->animation = name;
    e->track = track;
    e->loop = loop;
    e->duration = animationDuration(name);
    return e;
}

void SkeletonAnimation::endEntry(Entry& entry) {
    if (!entry) return;
    Entry keep = entry;
    // The slot is emptied before the handlers run, so one that calls setAnimation on this track
    // does not end the same entry twice; keep holds the entry alive meanwhile.
    entry.reset();
    keep->end.invoke(*keep);
}

SkeletonAnimation::Entry SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    Entry e = makeEntry(track, name, loop);
    if (!e) return nullptr;
    Track& t = tracks_[track];
    t.queue.clear();
    endEntry(t.current);
    tracks_[track].current = e;
    return e;
}

SkeletonAnimation::Entry SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    Entry e = makeEntry(track, name, loop);
    if (!e) return nullptr;
    Track& t = tracks_[track];
    if (!t.current) {
        t.current = e;
        // A negative clock is the wait: a delay of 2 starts at -2, and advance reports nothing
        // until the clock reaches 0. A zero or negative delay starts at once.
        e->trackTime = std::min(0.0f, -std::max(0.0f, delay));
        return e;
    }
    const Entry& last = t.queue.empty() ? t.current : t.queue.back();
    if (delay <= 0) {
        // From the end of the entry before: its next loop end when it loops.
        const float d = last->duration;
        // A looping 1.2 s clip at 3.0 s next ends at 1.2 * (1 + 2) = 3.6 s, and a delay of -0.2
        // makes that 3.4. For a single clip already past its end the current time is used instead.
        if (d > 0) delay += last->loop ? d * (1 + std::floor(last->trackTime / d)) : std::max(d, last->trackTime);
        else delay = last->trackTime;
    }
    e->delay = std::max(0.0f, delay);
    t.queue.push_back(e);
    return e;
}

void SkeletonAnimation::clearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    it->second.queue.clear();
    endEntry(it->second.current);
}

void SkeletonAnimation::clearTracks() {
    // The ids are copied first, so a track that an end handler opens under a new id is not cleared
    // as well.
    std::vector<int> ids;
    for (const auto& [id, t] : tracks_) ids.push_back(id);
    for (int id : ids) clearTrack(id);
}

SkeletonAnimation::Entry SkeletonAnimation::current(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current;
}

std::string SkeletonAnimation::currentClipName(int track) const {
    Entry e = current(track);
    return e ? e->animation : std::string();
}

bool SkeletonAnimation::setSkin(const std::string& name) {
    if (data_ && std::find(data_->skins.begin(), data_->skins.end(), name) == data_->skins.end()) {
        Log::error("Skeleton: ", skeletonPath, " has no skin \"", name, "\"");
        return false;
    }
    skin_ = name;
    return true;
}

std::optional<Vec2> SkeletonAnimation::boneLocalPosition(const std::string& bone) const {
    if (!data_) return std::nullopt;
    auto it = data_->bones.find(bone);
    if (it == data_->bones.end()) return std::nullopt;
    return it->second;
}

std::optional<Vec3> SkeletonAnimation::boneWorldPosition(const std::string& bone) const {
    auto local = boneLocalPosition(bone);
    if (!local) return std::nullopt;
    return node().transformPoint({local->x, local->y, 0});
}

void SkeletonAnimation::advance(int track, float dt) {
    Entry e = tracks_[track].current;
    if (!e) return;
    e->trackTime += dt * timeScale * e->timeScale;
    if (e->trackTime < 0) return;  // still waiting for its delay

    // Completions: every loop of a looping clip, the end of a single one.
    const float d = e->duration;
    // A long frame can owe several completions: a 1.2 s loop going from 1.0 to 2.5 s owes
    // floor(2.08) - 0 = 2.
    int due = 0;
    // A clip without length completes once, or once per call when it loops.
    if (d <= 0) due = e->completions == 0 ? 1 : (e->loop ? 1 : 0);
    // A little slack: frame times summed in floats land a hair short of the clip's end.
    else if (e->loop) due = static_cast<int>(std::floor((e->trackTime + 1e-4f) / d)) - e->completions;
    else due = (e->completions == 0 && e->trackTime + 1e-4f >= d) ? 1 : 0;
    for (int i = 0; i < due; ++i) {
        ++e->completions;
        e->complete.invoke(*e);
        onComplete.invoke(*e);
        // A handler may have started something else on the track.
        if (tracks_[track].current != e) return;
    }

    Track& t = tracks_[track];
    // A finished single clip stays current and its clock runs on, so a queued entry can be set to
    // start well after the clip's end.
    if (t.queue.empty()) return;
    Entry next = t.queue.front();
    const float startAt = next->delay;
    if (e->trackTime + 1e-4f < startAt) return;
    const float overflow = e->trackTime - startAt;
    // Taken off the queue and held in next before the end handlers run, because a handler that
    // calls setAnimation clears the queue.
    t.queue.erase(t.queue.begin());
    endEntry(t.current);
    Track& again = tracks_[track];
    if (again.current) return;  // an end handler started something itself
    again.current = next;
    next->trackTime = 0;
    // The time past the start goes to the new entry, so chained clips do not drift. It is divided
    // by the speed because the inner call multiplies by it again: 0.05 s over at speed 2 is passed
    // as 0.025.
    advance(track, overflow / std::max(1e-6f, timeScale * next->timeScale));
}

void SkeletonAnimation::update(float dt) {
    // A handler that starts a new track inserts into the map, which keeps these iterators valid.
    for (auto it = tracks_.begin(); it != tracks_.end(); ++it) advance(it->first, dt);
}

void SkeletonAnimation::draw(Renderer& renderer, const Affine2& toScreen, float alpha) {
    Color tint = color();
    tint.a *= alpha;
    if (tint.a <= 0 || skeletonPath.empty()) return;
    if (look_.path != skeletonPath) look_ = Sprite::file(skeletonPath);
    renderer.drawSprite(look_, toScreen, {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, tint);
}

}  // namespace engine
