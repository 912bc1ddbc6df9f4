#pragma once
// A timeline of tweens and callbacks, played as one tween.
//
// Members start when the playhead reaches them, so each reads its start value
// then (a move appended after another move starts where the first one ended).
// A member's own delay becomes empty time before it on the timeline, and a
// member cannot loop for ever (it plays once). Members are controlled through
// the sequence: killing or pausing one alone does nothing. When the playhead
// meets a member whose target has been destroyed, the whole sequence dies
// silently, without its completion.
//
// Callbacks on the timeline fire once per cycle, when a forward move reaches
// them; a sequence's ease bends its whole timeline (linear unless set).
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    // At the end of the timeline.
    Sequence& append(Tween& tween);
    // At the same time as the member appended or inserted last.
    Sequence& join(Tween& tween);
    // At a time from the timeline's start; the timeline grows to fit it.
    Sequence& insert(float atSeconds, Tween& tween);
    // Empty time at the end of the timeline.
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(Callback callback);
    Sequence& insertCallback(float atSeconds, Callback callback);

    double cycleDuration() const override { return duration_; }
    std::size_t memberCount() const { return items_.size(); }

protected:
    void onStartup() override;
    void renderCycle(int cycle, double local, bool rewinding) override;
    void beginCycle(int cycle) override;

private:
    friend class TweenSystem;
    explicit Sequence(TweenSystem& system);

    struct Item {
        double at = 0;
        std::unique_ptr<Tween> tween;  // or a callback
        Callback callback;
        bool fired = false;
    };

    bool canAdd(const char* what, const Tween* tween) const;
    void play(double from, double to, bool rewinding);

    TweenSystem& owner_;
    std::vector<Item> items_;
    double duration_ = 0;
    double lastInsert_ = 0;
    double playhead_ = 0;  // seconds on the timeline, after the sequence's ease
};

}  // namespace engine
