/*
 * Builds the scrolling chapter list once, at start: it hides the sample entry, makes a filled copy
 * for each page on the domestic edition, then sizes and places the grid. The entries are kept as
 * weak references, and the red-dot and tip calls go through them and skip an entry that is gone.
 * Any new pointer press clears the tips.
 */
#include "map/MapPanelUI.h"

#include "core/InitGame.h"
#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Layout.h"
#include "map/MapObjChina.h"
#include "engine/Log.h"
#include "map/MapWidgets.h"

void MapPanelUI::awake() {
    MapObjList = mapwidgets::FindNode(node(), "Map/MapObjList");
    SetMapUITitle = mapwidgets::Find<engine::ui::Text>(node(), "SetMapUITitle");
}

void MapPanelUI::start() {
    // Set before the list is looked at, so the content can be reached through `action` even when
    // the list node is missing.
    action = this;
    mapwidgets::SetLanguage("SetMapUITitle", SetMapUITitle.get());
    engine::Node* list = MapObjList.get();
    if (!list) {
        engine::Log::error("MapPanelUI: no \"Map/MapObjList\"; the chapter list stays empty");
        return;
    }
    // The template entry stands in the grid, hidden; each chapter gets its own copy.
    if (engine::Node* sample = list->findChild("MapObjChina")) sample->setActive(false);
    LMapObjChina.clear();
    if (InitGame::bChinaVersion) {
        engine::TemplateLibrary& templates = engine::TemplateLibrary::of(engine());
        for (int page = 0; page < UserManager::iMapCount; ++page) {
            engine::Node* entry = templates.instantiate(ChinaMapIconUIObj, list);
            MapObjChina* chapter = entry ? entry->getComponent<MapObjChina>() : nullptr;
            if (!chapter) {
                engine::Log::error("MapPanelUI: the entry template \"", ChinaMapIconUIObj, "\" cannot be built");
                if (entry) engine().destroy(entry);
                // Each page uses the same template, so one failure ends the loop with a single
                // error in place of one a chapter.
                break;
            }
            entry->setName("MapObjChina" + std::to_string(page + 1));
            chapter->Load(page);
            LMapObjChina.emplace_back(chapter);
            entry->setActive(true);
        }
    }
    if (auto* grid = list->getComponent<engine::ui::GridLayoutGroup>()) grid->cellSize = kCellSize;
    // The height allows one row a chapter: 26 chapters of 162 make 4212.
    list->setSize({kGridWidth, UserManager::iMapCount * kCellSize.y});
    // The grid starts with its top at the viewport's top: the first chapters show.
    const float top = list->parent() ? list->parent()->size().y / 2 : 0;
    const engine::Vec3 at = list->localPosition();
    // Positions here refer to centres, so half the list's height is taken from the parent's top
    // edge. With a parent 1000 high and a list of 4212, y becomes 500 - 2106 = -1606.
    list->setLocalPosition({at.x, top - list->size().y / 2, at.z});
}

void MapPanelUI::update(float /*dt*/) {
    if (engine::InputSystem::of(engine()).pointerPressedThisFrame()) ClearRemark();
}

void MapPanelUI::onDestroy() {
    // Cleared only while it still points here, so a list that has since taken the place keeps it.
    if (action.get() == this) action = nullptr;
}

void MapPanelUI::UpdateAllMapObjChina_HongDian() {
    for (const engine::Weak<MapObjChina>& entry : LMapObjChina)
        if (MapObjChina* e = entry.get()) e->UpdateHongDian();
}

void MapPanelUI::ClearRemark() {
    for (const engine::Weak<MapObjChina>& entry : LMapObjChina)
        if (MapObjChina* e = entry.get()) e->HideTip();
}

void MapPanelUI::ClickSettingBtn(bool /*bFlag*/) {
    // Both hooks start as null and are tested one by one, so either can be set without the other.
    if (HideMailPage) HideMailPage();
    if (HideSettingsPage) HideSettingsPage();
}
