/*
 * Offers the button binding and the outside-release test as free functions that keep no state, so
 * a menu can use them without a common base class.
 */
#include "map/CornerMenu.h"

#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace CornerMenu {

void Bind(engine::Node& root, std::string_view name, std::function<void()> press) {
    engine::Node* node = root.findDeep(name);
    auto* button = node ? node->getComponent<engine::ui::Button>() : nullptr;
    if (!button) {
        engine::Log::error("CornerMenu: \"", root.name(), "\" has no button \"", name, "\"");
        return;
    }
    button->onClick.add(std::move(press));
}

bool ReleasedOutside(engine::Engine& engine, std::string_view corner) {
    const engine::InputSystem& input = engine::InputSystem::of(engine);
    if (!input.pointerReleasedThisFrame()) return false;
    // The hit test runs only in a release frame; a point with no object under it counts as
    // outside.
    const engine::Node* hit = Util::TouchChecker(input.pointerPosition());
    return !hit || hit->name() != corner;
}

}  // namespace CornerMenu
