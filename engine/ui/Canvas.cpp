#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::awake() { UiSystem::of(engine()); }

bool Canvas::isRoot() const {
    if (overrideSorting) return true;
    for (const Node* n = node().parent(); n; n = n->parent())
        if (n->getComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    if (isRoot()) return this;
    for (Node* n = node().parent(); n; n = n->parent())
        if (auto* c = n->getComponent<Canvas>(); c && c->isRoot()) return c;
    return this;
}

}  // namespace engine::ui
