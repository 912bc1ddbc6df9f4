// A bubble of the ready queue thrown up as a firework at the end of a won
// level: a free body flying up and sideways, that bursts with the sweep's
// running score and goes.
#include <algorithm>

#include "board/BubbleFall.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "level/GameUI.h"

namespace {

constexpr float launchLift = 12.0f;
constexpr int fewShots = 3;      // below this the sideways speed is drawn
constexpr int drawnSpread = 4;
constexpr int maxLaunchSpeed = 5;
constexpr int burstAfterMinCents = 20;  // the burst waits 0.20 to 0.89 s
constexpr int burstAfterMaxCents = 90;
constexpr int scoreStep = 1000;
constexpr int maxScore = 9999;
constexpr float burstSeconds = 1.63f;
constexpr float hideAfter = 0.03f;
constexpr float goneAfter = 1.6f;

// A component already on the node is returned as it is; the arguments count only when a new one
// has to be added.
template <class T, class... Args>
T* ensure(engine::Node& n, Args&&... args) {
    if (T* found = n.getComponent<T>()) return found;
    return n.addComponent<T>(std::forward<Args>(args)...);
}

}  // namespace

// Folds a launch index above 5 back into 1 to 5: 6 gives 1, 10 gives 5, 11 gives 1 again. Values
// up to 5 pass through unchanged, negative ones included, and those give a negative sideways
// speed.
int BubbleObj::LaunchSpeed(int ivelocity) {
    if (ivelocity <= maxLaunchSpeed) return ivelocity;
    return (ivelocity - 1) % maxLaunchSpeed + 1;
}

void BubbleObj::GameOverShootBubble(int ivelocity, int ivelocityCount) {
    BubbleSpawner* s = spawner();
    engine::Node& n = node();
    own_.isFall = true;
    // Read before the parent changes and written back after it, so the bubble keeps its x and y
    // and only its depth becomes fallZ.
    const engine::Vec3 p = n.position();
    if (engine::Node* falling = s ? s->FallParent.get() : nullptr) n.setParent(falling);
    n.setPosition({p.x, p.y, fallZ});
    n.setLayer(BubbleFall::fallLayer);

    auto* collider = n.getComponent<engine::CircleCollider>();
    if (!collider) collider = n.addComponent<engine::CircleCollider>(fallRadius);
    if (s) collider->setMaterial(s->fallPhysicsMaterial2D);

    engine::RigidBody* body = fallingBody();

    engine::Vec2 v = body->velocity();
    // The first shots take the difference of two draws, which centres on no sideways speed; later
    // ones fan out by their index. Either is added to the velocity the body already has.
    if (ivelocityCount < fewShots) {
        engine::Random& random = engine().random();
        const int a = random.range(0, drawnSpread);
        const int b = random.range(0, drawnSpread);
        v.x += static_cast<float>(a - b);
    } else {
        v.x += static_cast<float>(LaunchSpeed(ivelocity));
    }
    v.y += launchLift;
    body->setVelocity(v);

    collider->setRadius(fallRadius);
    collider->setTrigger(false);
    collider->setEnabled(true);
    ensure<BubbleFall>(n)->setEnabled(true);

    const int cents = engine().random().range(burstAfterMinCents, burstAfterMaxCents);
    startRoutine(IEDesc(static_cast<float>(cents) / 100.0f));
}

engine::Routine BubbleObj::IEDesc(float random) {
    co_await engine::wait(random);
    LevelManager& level = LevelManager::Instance();
    if (GameUI* ui = GameUI::action.get()) ui->ShowScore(level.ijiesuanScore, &node(), false, true, 0.1f, false);
    // Raised only after it has been shown, so a firework shows the total that stood before it:
    // 8000, then 9000, then 9999, where it stays.
    level.ijiesuanScore = std::min(level.ijiesuanScore + scoreStep, maxScore);
    if (BubbleSpawner* s = spawner()) {
        const engine::Vec3 at = node().position();
        s->PlayEffect("fx_end_pop_boom", {at.x, at.y, BubbleSpawner::frontZ}, burstSeconds);
    }
    co_await engine::wait(hideAfter);
    // Only the picture goes here. The node stays for another 1.6 s, so it lasts 0.03 + 1.6 = 1.63
    // s from the burst, the time given to the effect.
    if (engine::Node* r = render()) r->setActive(false);
    co_await engine::wait(goneAfter);
    engine().destroy(&node());
}
