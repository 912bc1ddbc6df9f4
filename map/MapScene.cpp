#include "map/MapScene.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLibrary.h"
#include "level/NextLevelControl.h"
#include "map/BtnManager.h"
#include "map/Map1.h"
#include "map/MapEntryPage.h"
#include "map/MapManagerUI.h"
#include "map/MapPanelUI.h"
#include "map/MapUI.h"

void MapScene::Register(engine::Engine& engine) {
    static const bool registered = [] {
        engine::ComponentRegistry& r = engine::ComponentRegistry::global();
        r.add<MapUI>("MapUI");
        r.add<MapManagerUI>("MapManagerUI");
        r.add<BtnManager>("BtnManager");
        r.add<Map1>("Map1");
        r.add<MapPanelUI>("MapPanelUI");
        return true;
    }();
    (void)registered;
    engine.registerScene(kSceneName, [](engine::Engine& e) {
        // Every page component opens on the one page the return flags give.
        MapEntryPage::current = MapEntryPage::Choose();
        engine::Node* map = engine::TemplateLibrary::of(e).instantiate(kTemplate);
        if (!map) {
            engine::Log::error("MapScene: the template \"", kTemplate, "\" cannot be built");
            return;
        }
        // Until the level buttons are built, a button leads to the next level's start panel.
        if (engine::Node* canvas = map->findDeep("Canvas")) NextLevelControl::AddTo(*canvas);
    });
}
