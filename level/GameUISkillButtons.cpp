// The display's three in-level booster buttons: made when the level starts,
// reloaded after a use and after a purchase.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "level/GameUI.h"
#include "level/SkillView.h"

namespace {

// Gives null both when the node is gone and when it has no SkillView, so callers need a single
// test.
SkillView* viewOf(const engine::Weak<engine::Node>& slot) {
    engine::Node* n = slot.get();
    return n ? n->getComponent<SkillView>() : nullptr;
}

}  // namespace

void GameUI::LoadSkill() {
    engine::Node* father = SkillFather.get();
    if (!father) {
        engine::Log::error("GameUI: no place for the booster buttons (SkillFather)");
        return;
    }
    LSelectSkillObj.clear();
    // The order of creation is the index: type 1 lands in slot 0, type 3 in slot 2, and
    // ResSkillCount finds a button by type - 1. A failed template ends the loop instead of
    // skipping, so the list can be short but has no gaps.
    for (int type = 1; type <= 3; ++type) {
        engine::Node* button = engine::TemplateLibrary::of(engine()).instantiate(SkillObj, father);
        if (!button) {
            engine::Log::error("GameUI: no booster button template \"", SkillObj, "\"");
            return;
        }
        button->setName("Skill" + std::to_string(type));
        button->setActive(true);
        if (SkillView* view = button->getComponent<SkillView>()) view->LoadSkillType(type);
        LSelectSkillObj.emplace_back(button);
    }
}

void GameUI::ResSkillCount(int i) {
    const auto reload = [this](int type) {
        // The list is empty before LoadSkill and short when that stopped early.
        if (static_cast<std::size_t>(type) > LSelectSkillObj.size()) return;
        if (SkillView* view = viewOf(LSelectSkillObj[static_cast<std::size_t>(type - 1)])) view->LoadSkillType(type);
    };
    if (i == 100) {
        for (int type = 1; type <= 3; ++type) reload(type);
    } else if (i >= 1 && i <= 3) {
        reload(i);
    } else if (i >= 4 && i <= 6) {
        // Ids 4 to 6 name the same three buttons, so 5 reloads type 2 in slot 1.
        reload(i - 3);
    } else {
        engine::Log::error("GameUI: no booster button for ", i);
    }
}
