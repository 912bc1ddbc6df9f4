// A bubble turned into a falling body.
#include "board/BubbleFall.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "engine/Engine.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr float flyLevelJump = 1.5f;
constexpr float flyLevelJumpSeconds = 0.2f;
constexpr int flyLevelSpread = 5;
constexpr int normalSpread = 2;

// The arguments are used only when the component has to be added; one that is found keeps its
// settings, and the caller must set them.
template <class T, class... Args>
T* ensure(engine::Node& n, Args&&... args) {
    if (T* found = n.getComponent<T>()) return found;
    return n.addComponent<T>(std::forward<Args>(args)...);
}

}  // namespace

engine::RigidBody* BubbleObj::fallingBody() {
    auto* body = ensure<engine::RigidBody>(node());
    body->setBodyType(engine::BodyType::Dynamic);
    body->setGravityScale(fallGravityScale);
    body->setMass(fallMass);
    body->setLinearDrag(fallDrag);
    body->setFreezeRotation(false);
    body->setEnabled(true);
    return body;
}

void BubbleObj::FallBubble(bool bisFlyLevel) {
    BubbleSpawner* s = spawner();
    engine::Node& n = node();
    // A tween still running would go on writing the position against the physics. This must come
    // before the fly-level jump, which is itself a tween on the same node.
    engine::TweenSystem::of(engine()).kill(&n);

    if (s && onGrid()) {
        const Cell at = cell_;
        s->board().SetFall(at, true);
        // The order counts: the fall flag is set first so that the copy carries it, and the copy
        // is made before Take gives up the cell.
        BubbleObjData record = s->board().at(at);
        s->board().Take(at);
        s->SetBubbleArray(at, nullptr);
        LeaveGrid(record);  // keeps its row and column
    }
    // Set here too, so that a bubble that was not on the grid is marked as falling.
    own_.isFall = true;
    // Its cloud and infection come off as it leaves.
    PlayRemoveCloud();
    PlayRemoveGanran();

    // The world position is read before the change of parent and written back after it, so the
    // bubble stays where it was seen and only its depth changes.
    const engine::Vec3 p = n.position();
    if (engine::Node* falling = s ? s->FallParent.get() : nullptr) n.setParent(falling);
    n.setPosition({p.x, p.y, fallZ});
    n.setLocalRotation(0);
    n.setLayer(BubbleFall::fallLayer);

    // The template carries the body and the collider switched off: set up first,
    // each joins the world once.
    engine::RigidBody* body = fallingBody();

    int spread = normalSpread;
    if (bisFlyLevel) {
        engine::TweenSystem::of(engine())
            .moveY(&n, p.y + flyLevelJump, flyLevelJumpSeconds)
            .setEase(engine::Ease::OutSine);
        spread = flyLevelSpread;
    }
    engine::Random& random = engine().random();
    const int a = random.range(0, spread);
    const int b = random.range(0, spread);
    const engine::Vec2 v = body->velocity();
    // The upper bound of range is left out, so the sideways push runs from -1 to 1 normally and
    // from -4 to 4 on a fly level, with small values likelier. The vertical speed is kept.
    body->setVelocity({v.x + static_cast<float>(a - b), v.y});

    auto* collider = n.getComponent<engine::CircleCollider>();
    if (!collider) collider = n.addComponent<engine::CircleCollider>(fallRadius);
    collider->setRadius(fallRadius);
    collider->setTrigger(false);
    if (s) collider->setMaterial(s->fallPhysicsMaterial2D);
    collider->setEnabled(true);
    ensure<BubbleFall>(n)->setEnabled(true);
}
