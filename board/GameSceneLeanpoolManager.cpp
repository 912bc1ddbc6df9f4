/*
 * Lends selection markers from a pool that is found or made on first need, and drives a rising,
 * spinning effect. Showing a marker goes through pool(), which creates the pool if necessary,
 * while the two ways of returning markers only look at the pool that exists, since without one
 * nothing can have been lent.
 */
#include "board/GameSceneLeanpoolManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/TweenSystem.h"

void GameSceneLeanpoolManager::awake() {
    THIS = this;
    if (!LeanPool_FxMofaElfSelect) LeanPool_FxMofaElfSelect = node().getComponentInChildren<engine::ObjectPool>();
}

engine::ObjectPool* GameSceneLeanpoolManager::pool() {
    // Searches again because the weak reference is empty if awake found no pool or if the pool has
    // since been destroyed.
    if (!LeanPool_FxMofaElfSelect) LeanPool_FxMofaElfSelect = node().getComponentInChildren<engine::ObjectPool>();
    if (!LeanPool_FxMofaElfSelect) {
        engine::Node* holder = engine().createNode("LeanPool_FxMofaElfSelect", &node());
        auto* p = holder->addComponent<engine::ObjectPool>();
        p->templatePath = kMarkerTemplate;
        LeanPool_FxMofaElfSelect = p;
    }
    return LeanPool_FxMofaElfSelect.get();
}

engine::Node* GameSceneLeanpoolManager::ShowFxMofaElfSelect() {
    engine::ObjectPool* p = pool();
    engine::Node* marker = p ? p->spawn() : nullptr;
    if (!marker) engine::Log::error("GameSceneLeanpoolManager: no selection marker could be made");
    return marker;
}

void GameSceneLeanpoolManager::DestroyFxMofaElfSelect(engine::Node* marker) {
    if (engine::ObjectPool* p = LeanPool_FxMofaElfSelect.get(); p && marker) p->despawn(marker);
}

void GameSceneLeanpoolManager::DestroyFxMofaElfSelectAll() {
    if (engine::ObjectPool* p = LeanPool_FxMofaElfSelect.get()) p->despawnAll();
}

void fx_mofajianRotation::start() {
    engine::TweenSystem::of(engine()).localMoveY(&node(), liftTo, liftSeconds).setEase(engine::Ease::OutSine);
}

// The angle grows by 1800 degrees a second and is not wrapped: a frame of 0.02 s adds 36 degrees,
// or takes them away when towards is -1.
void fx_mofajianRotation::update(float dt) {
    // The engine turns nodes about z only; the spin about the vertical axis is
    // kept as its angle, which the effect's look reads.
    x += dt * 360.0f * turnsPerSecond * static_cast<float>(towards);
}
