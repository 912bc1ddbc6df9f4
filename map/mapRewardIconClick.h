#pragma once
// The map's chapter-reward icon: a tap opens the chapter star rewards of the
// page shown.
#include "core/DataManager.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "map/MapUI.h"
#include "presentation/panels/UI.h"

class mapRewardIconClick : public engine::Component {
public:
    static inline engine::Weak<mapRewardIconClick> action;

    void awake() override {
        if (auto* b = node().getComponent<engine::ui::Button>()) b->onClick.add([this] { ClickmapRewardIconClick(); });
    }
    void start() override { action = this; }
    void onDestroy() override {
        if (action.get() == this) action = nullptr;
    }

    void ClickmapRewardIconClick() {
        DataManager::Instance().iSelectMapRewardID = (MapUI::action ? MapUI::action->iMapIndex : 0) + 1;
        UI::Instance().OpenPanel(UIPanelType::MapRewardUI);
    }
    // Refresh hook of the icon; nothing to refresh.
    void ResUI(int /*index*/) {}
};
