/*
 * Fills the component registry with the names that the game scene's templates use, then registers
 * the scene with the engine. The registry comes first because the scene's builder instantiates a
 * template whose components are made from those names. When the builder runs, it gives the new
 * scene's camera to the loading screen and connects the tutorial to its buckets, doing without
 * either when it is absent.
 */
#include "board/GameScene.h"

#include "board/BubbleFall.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/ChangeController.h"
#include "board/FallFloor.h"
#include "board/FindPath.h"
#include "board/FlyDeadline.h"
#include "board/Grid.h"
#include "board/GameSceneLeanpoolManager.h"
#include "board/MapMoveSpawner.h"
#include "board/ReadyBubble.h"
#include "board/RemoveController.h"
#include "board/ZeltDrawLine.h"
#include "board/ZeltDrawline2.h"
#include "board/ZeltJiGuangManager.h"
#include "core/LoadingSceneUI.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/physics/CircleCollider.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLibrary.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/MuTong.h"
#include "level/SkillView.h"
#include "level/PassLevel.h"

namespace {

// The string is the key a template names, so renaming an entry cuts off the templates that use it.
// Plain entries add the component as it is; those with a lambda also read template fields or set
// up more than the component.
void registerBehaviours() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::global();
    r.add("BubbleSpawner", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* s = n.addComponent<BubbleSpawner>();
        // The second argument of each getter is the value the new component already holds, so a
        // field the template leaves out keeps the class's own default instead of becoming empty or
        // zero.
        s->ballPrefab = f.getString("ballPrefab", s->ballPrefab);
        s->boxPrefab = f.getString("boxPrefab", s->boxPrefab);
        s->fallPhysicsMaterial2D.friction = f.getFloat("fallFriction", s->fallPhysicsMaterial2D.friction);
        s->fallPhysicsMaterial2D.bounciness = f.getFloat("fallBounciness", s->fallPhysicsMaterial2D.bounciness);
        return s;
    });
    r.add<BubbleObj>("BubbleObj");
    // The template carries the shooter switched off: only the front ready bubble reads input.
    r.add("ReadyBubble", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* b = n.addComponent<ReadyBubble>();
        // Without an "enabled" field the component stays off; a template has to ask for input
        // explicitly.
        b->setEnabled(f.getBool("enabled", false));
        return b;
    });
    // Switched on when its bubble starts to fall.
    r.add("BubbleFall", [](engine::Node& n, const engine::TemplateFields&) -> engine::Component* {
        auto* f = n.addComponent<BubbleFall>();
        // No field is read here, so a template cannot switch the fall on; a bubble made from it
        // starts at rest.
        f->setEnabled(false);
        return f;
    });
    r.add<FallFloor>("FallFloor");
    r.add<MapMoveSpawner>("MapMoveSpawner");
    r.add<RemoveController>("RemoveController");
    // The swap control is a touch target: a circle the shooter's point test finds.
    r.add("ChangeController", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        // The collider goes on the same node as the controller, with a radius of 0.5 when the
        // template gives none. Only the controller is returned, as the component this entry stands
        // for.
        auto* collider = n.addComponent<engine::CircleCollider>(f.getFloat("radius", 0.5f));
        collider->setTrigger(true);
        return n.addComponent<ChangeController>();
    });
    r.add<PassLevel>("PassLevel");
    r.add<GameUI>("GameUI");
    r.add<GameGuide>("GameGuide");
    r.add("MuTong", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* bucket = n.addComponent<MuTong>();
        bucket->mtIndex = f.getInt("mtIndex", bucket->mtIndex);
        bucket->juneng = f.getString("juneng", bucket->juneng);
        return bucket;
    });
    r.add("MuTong2", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* touch = n.addComponent<MuTong2>();
        touch->mutongindex = f.getInt("mutongindex", touch->mutongindex);
        return touch;
    });
    r.add<SkillView>("SkillView");
    r.add<GameSceneLeanpoolManager>("GameSceneLeanpoolManager");
    r.add<FxMoFaElfSelectLeanPool>("FxMoFaElfSelectLeanPool");
    r.add<fx_mofajianRotation>("fx_mofajianRotation");
    r.add("ZeltDrawline2", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* line = n.addComponent<ZeltDrawline2>();
        line->pointer = f.getString("pointer", line->pointer);
        return line;
    });
    r.add<ZeltJiGuangManager>("ZeltJiGuangManager");
    // The older aim guides, for scenes that carry them.
    r.add<ZeltDrawLine>("ZeltDrawLine");
    r.add<DrawLine1>("DrawLine1");
    r.add<DrawLine2>("DrawLine2");
    // The fly level: the path finder with its grid, and the deadline.
    r.add<Grid>("Grid");
    r.add<FindPath>("FindPath");
    r.add<FlyDeadline>("FlyDeadline");
    r.add("JiGuangSegment", [](engine::Node& n, const engine::TemplateFields& f) -> engine::Component* {
        auto* s = n.addComponent<JiGuangSegment>();
        s->MaxLength = f.getFloat("MaxLength", s->MaxLength);
        s->HitOffset = f.getFloat("HitOffset", s->HitOffset);
        s->useLaserRotation = f.getBool("useLaserRotation", s->useLaserRotation);
        s->MainTextureLength = f.getFloat("MainTextureLength", s->MainTextureLength);
        s->NoiseTextureLength = f.getFloat("NoiseTextureLength", s->NoiseTextureLength);
        return s;
    });
}

}  // namespace

void GameScene::Register(engine::Engine& engine) {
    // The comma expression runs the registration and yields true. A static local is initialised
    // once per process, so a repeated call to Register does not add the entries again, while the
    // scene registration below runs on every call.
    static const bool registered = (registerBehaviours(), true);
    (void)registered;
    engine.registerScene(kSceneName, [](engine::Engine& e) {
        engine::Node* scene = engine::TemplateLibrary::of(e).instantiate(kTemplate);
        // Both the loading screen and a camera in the template are optional; if either is missing
        // the scene is still built.
        if (scene && LoadingSceneUI::action)
            if (auto* camera = scene->getComponentInChildren<engine::Camera>()) LoadingSceneUI::action->ChangeCanvasCamera(camera);
        // The tutorial holds the four bottom buckets, the board's buckets 1 to 4.
        GameGuide* guide = scene ? scene->getComponentInChildren<GameGuide>() : nullptr;
        // This also covers a failed instantiation: a null scene gives a null guide, so the lambda
        // below can use the scene pointer without testing it.
        if (!guide) return;
        auto bucket = [scene](const char* name) {
            engine::Node* n = scene->findDeep(name);
            return n ? n->getComponent<MuTong>() : nullptr;
        };
        // The node names skip MT3, so buckets 3 and 4 are the nodes MT4 and MT5. A node that is
        // not found, or has no MuTong, leaves its field null.
        guide->MT1 = bucket("MT1");
        guide->MT2 = bucket("MT2");
        guide->MT4 = bucket("MT4");
        guide->MT5 = bucket("MT5");
    });
}
