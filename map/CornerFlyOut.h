#pragma once
// What the map's two corner fly-out menus share: binding their buttons by name
// and the tap-outside test that folds them.
#include <functional>
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {
class Engine;
}  // namespace engine

// A corner menu: its corner button toggles it, a release anywhere else folds it.
class CornerFlyOut : public engine::Component {
public:
    bool open = false;
    // Every tween of the menu takes this long, eased in-sine.
    float ftime = 0.2f;

    void update(float dt) override;

    // The corner button: folds an open menu, opens a folded one.
    void Clickopen();
    virtual void openui();
    // Also called by the panel manager before any panel opens.
    virtual void closeui();

    // Runs `press` on a click of the Button of the node of that name below `root`;
    // a missing node or button is logged and skipped.
    static void Bind(engine::Node& root, std::string_view name, std::function<void()> press);
    // True in the frame the pointer is released anywhere but on the object named
    // `corner` (found by the 2D point test under the pointer).
    static bool ReleasedOutside(engine::Engine& game, std::string_view corner);

protected:
    // Flies the entries out (true) or back (false); a new flight replaces the last.
    virtual void fly(bool opened) = 0;
    // The name of the corner's hit area, which a tap may land on without folding the menu.
    virtual std::string_view cornerName() const = 0;
};
