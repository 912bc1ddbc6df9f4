/*
 * Looks up a widget's text by its node name, passing over missing nodes.
 */
#include "level/WindowWidgets.h"


#include "engine/ui/Text.h"

engine::ui::Text* WindowWidgets::TextNamed(engine::Node& root, std::string_view name) {
    engine::Node* n = root.findDeep(name);
    return n ? n->getComponent<engine::ui::Text>() : nullptr;
}
