/*
 * Keeps the open state of a corner menu and leaves the movement to the derived class through fly.
 * The corner button toggles the state, and update folds an open menu when the pointer is released
 * elsewhere.
 */
#include "map/CornerFlyOut.h"

#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

void CornerFlyOut::update(float /*dt*/) {
    // Entry clicks were handled before this, while the menu still counted as open.
    if (open && ReleasedOutside(engine(), cornerName())) closeui();
}

void CornerFlyOut::Clickopen() {
    if (open) closeui();
    else openui();
}

void CornerFlyOut::openui() {
    // The state changes before fly runs, so an override that reads `open` sees the new value.
    open = true;
    fly(true);
}

void CornerFlyOut::closeui() {
    open = false;
    fly(false);
}

void CornerFlyOut::Bind(engine::Node& root, std::string_view name, std::function<void()> press) {
    engine::Node* node = root.findDeep(name);
    auto* button = node ? node->getComponent<engine::ui::Button>() : nullptr;
    if (!button) {
        engine::Log::error("CornerFlyOut: \"", root.name(), "\" has no button \"", name, "\"");
        return;
    }
    button->onClick.add(std::move(press));
}

bool CornerFlyOut::ReleasedOutside(engine::Engine& game, std::string_view corner) {
    const engine::InputSystem& input = engine::InputSystem::of(game);
    if (!input.pointerReleasedThisFrame()) return false;
    const engine::Node* hit = Util::TouchChecker(input.pointerPosition());
    // A release over nothing counts as outside, and the null test must come before the name is
    // read.
    return !hit || hit->name() != corner;
}
