/*
 * Registers the map's behaviours under the names the templates use, then the scene that builds the
 * map from its template. The names have to be known before the template is instantiated, which is
 * why both happen in Register and in this order. When the scene is entered, the page is chosen
 * first and the components then read it from MapEntryPage, as MapUI does in its start.
 */
#include "map/MapScene.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLibrary.h"
#include "map/BeibaoBtn.h"
#include "map/BtnManager.h"
#include "map/FastStartBtn.h"
#include "map/LevelBtnScript.h"
#include "map/Map1.h"
#include "map/Map2.h"
#include "map/Map3.h"
#include "map/Map4.h"
#include "map/MapEntryPage.h"
#include "map/MapManagerUI.h"
#include "map/MapPanelUI.h"
#include "map/MapUI.h"
#include "map/ZeltLeanDragTranslate.h"

void MapScene::Register(engine::Engine& engine) {
    // The static initialiser runs once in the process, so a repeated call adds no behaviour twice,
    // while the scene itself is registered with each engine passed in.
    static const bool registered = [] {
        engine::ComponentRegistry& r = engine::ComponentRegistry::global();
        r.add<MapUI>("MapUI");
        r.add<MapManagerUI>("MapManagerUI");
        r.add<BtnManager>("BtnManager");
        r.add<Map1>("Map1");
        r.add<MapPanelUI>("MapPanelUI");
        // ---- the level buttons, the backdrop and the drag
        r.add<LevelBtnScript>("LevelBtnScript");
        r.add<LevelBtnScriptMin>("LevelBtnScriptMin");
        r.add<FastStartBtn>("FastStartBtn");
        r.add<BeibaoBtn>("BeibaoBtn");
        r.add<Map2>("Map2");
        r.add<Map3>("Map3");
        r.add<Map4>("Map4");
        // Added with its own factory because its fields come from the template; a field left out
        // there keeps the component's default, which is passed as the fallback.
        r.add("ZeltLeanDragTranslate", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
            auto* drag = n.addComponent<ZeltLeanDragTranslate>();
            drag->sensitivity = f.getFloat("sensitivity", drag->sensitivity);
            drag->damping = f.getFloat("damping", drag->damping);
            drag->inertia = f.getFloat("inertia", drag->inertia);
            drag->ignoreStartedOverGui = f.getBool("ignoreStartedOverGui", drag->ignoreStartedOverGui);
            return drag;
        });
        r.add<MapBtnClick>("MapBtnClick");
        r.add<MapClickState>("MapClickState");
        r.add<MapList>("MapList");
        r.add<fengcheBtn>("fengcheBtn");
        return true;
    }();
    (void)registered;
    engine.registerScene(kSceneName, [](engine::Engine& e) {
        // Every page component opens on the one page the return flags give.
        MapEntryPage::current = MapEntryPage::Choose();
        engine::Node* map = engine::TemplateLibrary::of(e).instantiate(kTemplate);
        if (!map) {
            // The failure is only logged, and the scene then stays without a map.
            engine::Log::error("MapScene: the template \"", kTemplate, "\" cannot be built");
        }
    });
}
