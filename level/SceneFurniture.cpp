/*
 * Finds scene nodes by climbing to the topmost parent and searching down from there, and skips
 * texts and sounds whose target is absent.
 */
#include "level/SceneFurniture.h"

#include "engine/ui/Text.h"
#include "core/sound/SoundController.h"

namespace scenefurniture {

engine::Node* SceneRoot(engine::Node& n) {
    engine::Node* root = &n;
    while (root->parent()) root = root->parent();
    return root;
}

void Bind(engine::Node& from, engine::Weak<engine::Node>& slot, std::string_view name) {
    // The search starts at the root, so `from` may sit in any branch of the tree.
    if (!slot) slot = SceneRoot(from)->findDeep(name);
}

void SetText(engine::Node* n, const std::string& text) {
    if (!n) return;
    if (auto* t = n->getComponent<engine::ui::Text>()) t->setText(text);
}

void PlaySound(const std::string& key) {
    if (SoundController* s = SoundController::action.get()) s->playNow(key, false, 300);
}

}  // namespace scenefurniture
