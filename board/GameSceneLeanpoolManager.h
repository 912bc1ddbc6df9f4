#pragma once
// The game scene's effect hooks: the pool of selection markers that the aim
// line shows and withdraws on many bubbles every hundredth of a second, the
// component a pooled marker carries, and a spinning, rising effect.
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/anim/ObjectPool.h"

class GameSceneLeanpoolManager : public engine::Component {
public:
    static constexpr const char* kMarkerTemplate = "Prefabs/Effect/fx_mofa_elf_select";

    // The current instance, set when the object is created.
    static inline engine::Weak<GameSceneLeanpoolManager> THIS;
    // The pool of selection markers; one is made under this object when the
    // scene gives none.
    engine::Weak<engine::ObjectPool> LeanPool_FxMofaElfSelect;

    void awake() override;
    void start() override { pool(); }

    // An active marker from the pool (the pool grows when none is spare); null
    // only when no marker can be made.
    engine::Node* ShowFxMofaElfSelect();
    // Takes a marker back at once.
    void DestroyFxMofaElfSelect(engine::Node* marker);
    // Takes every lent marker back.
    void DestroyFxMofaElfSelectAll();

private:
    engine::ObjectPool* pool();
};

// Carried by the pooled marker; being lent and returned needs nothing of it.
class FxMoFaElfSelectLeanPool : public engine::Component, public engine::Poolable {
public:
    void onSpawn() override {}
    void onDespawn() override {}
};

// Spins its object five turns a second about its vertical axis and lifts it to
// local y 20 over 0.9 s as it starts.
class fx_mofajianRotation : public engine::Component {
public:
    static constexpr float turnsPerSecond = 5.0f;
    static constexpr float liftTo = 20.0f;
    static constexpr float liftSeconds = 0.9f;

    int towards = 1;  // +1 or -1
    float x = 0;      // spin angle in degrees about the vertical axis

    void start() override;
    void update(float dt) override;
};
