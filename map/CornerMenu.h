#pragma once
// What the map's two corner fly-out menus share: binding their buttons by name
// and the tap-outside test that folds them.
#include <functional>
#include <string_view>

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace CornerMenu {

// Runs `press` on a click of the Button of the node of that name below `root`;
// a missing node or button is logged and skipped.
void Bind(engine::Node& root, std::string_view name, std::function<void()> press);

// True in the frame the pointer is released anywhere but on the object named
// `corner` (found by the 2D point test under the pointer).
bool ReleasedOutside(engine::Engine& engine, std::string_view corner);

}  // namespace CornerMenu
