#pragma once
// How the older level windows and the pause menu find their widgets by name
// below their root and wire their buttons to their handlers.
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace engine::ui {
class Text;
}

namespace WindowWidgets {

// The text on the node named `name` anywhere below `root`, or null.
engine::ui::Text* TextNamed(engine::Node& root, std::string_view name);

// A tap on the node's button runs the window's handler while the window lives.
template <class Window>
void OnClick(engine::Node* button, Window& window, void (Window::*handler)()) {
    auto* b = button ? button->getComponent<engine::ui::Button>() : nullptr;
    if (!b) return;
    const engine::Weak<Window> self = &window;
    b->onClick.add([self, handler] {
        if (Window* w = self.get()) (w->*handler)();
    });
}

}  // namespace WindowWidgets
