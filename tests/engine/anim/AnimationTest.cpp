/*
 * Drives the animation components through the test engine's clock and checks what they report at
 * chosen moments. It covers animator states, skeleton clips, particle effects, camera shake,
 * object pools and the tweens tied to states. Tests step or run the engine for a span just short
 * of an expected change and then just past it. Components that need settings at activation are
 * added to a switched-off node, configured, and only then switched on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CameraShake.h"
#include "engine/anim/ObjectPool.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/AnimatorStateTween.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AnimationTest : public testsupport::EngineTest {
protected:
    // The node is inactive while the component is added, so controllerPath is already set when
    // setActive(true) brings the animator to life. Set later, the path would miss that moment.
    Animator* animator() {
        Node* n = eng().createNode("Panel");
        n->setActive(false);
        auto* a = n->addComponent<Animator>();
        a->controllerPath = "Animator/Test/PanelPop";
        n->setActive(true);
        return a;
    }
    SkeletonAnimation* elf() {
        Node* n = eng().createNode("Elf");
        n->setActive(false);
        auto* s = n->addComponent<SkeletonAnimation>();
        s->skeletonPath = "Spine/Test/elf";
        n->setActive(true);
        return s;
    }
};

// Counts the pool's callbacks, so a test can tell that lending and returning each notify the
// object exactly once.
class PoolProbe : public Component, public Poolable {
public:
    int spawns = 0, despawns = 0;
    void onSpawn() override { ++spawns; }
    void onDespawn() override { ++despawns; }
};

}  // namespace

TEST_F(AnimationTest, AnimatorFollowsIntegerParametersAndTriggers) {
    Animator* a = animator();
    std::vector<std::string> entered;
    // Reads the state from the animator rather than from the string argument, which also proves
    // that the current state is already the new one when listeners run.
    a->onStateChanged.add([&](Animator& self, const std::string&) { entered.push_back(self.currentStateName()); });
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(a->getInteger("stateInt"), 0);

    a->setInteger("stateInt", 1);
    EXPECT_EQ(a->getInteger("stateInt"), 1);
    EXPECT_EQ(a->currentStateName(), "Idle");  // the change shows on the next animator step
    eng().step(kFrame);
    EXPECT_EQ(a->currentStateName(), "Open");
    eng().runFrames(5);
    EXPECT_EQ(entered, (std::vector<std::string>{"Open"}));  // no re-entry while the value holds

    // A trigger reads back until a transition takes it.
    a->setTrigger("hide");
    EXPECT_TRUE(a->getTrigger("hide"));
    eng().step(kFrame);
    EXPECT_EQ(a->currentStateName(), "Hidden");
    EXPECT_FALSE(a->getTrigger("hide"));

    // A trigger no transition uses stays set.
    a->setTrigger("hide");
    eng().step(kFrame);
    EXPECT_TRUE(a->getTrigger("hide"));
    a->resetTrigger("hide");
    EXPECT_FALSE(a->getTrigger("hide"));

    // Close runs its 0.2 s, then leaves by exit time.
    a->setInteger("stateInt", 2);
    eng().step(kFrame);
    EXPECT_EQ(a->currentStateName(), "Close");
    // Changing the parameter while Close runs must not cut the clip short; the state is still
    // Close 0.15 s later.
    a->setInteger("stateInt", 0);
    // 0.15 s plus the frame already stepped is about 0.17 s, below the 0.2 s clip; the further 0.1
    // s brings it to about 0.27 s, past the end.
    eng().runFor(0.15);
    EXPECT_EQ(a->currentStateName(), "Close");
    eng().runFor(0.1);
    EXPECT_EQ(a->currentStateName(), "Gone");
}

TEST_F(AnimationTest, AnimatorPlayAndItsTweenHook) {
    std::vector<std::string> driven;
    // The driver is static, so it serves every animator and outlives this test unless it is
    // removed. The lambda refers to the local vector.
    Animator::setTweenDriver([&](Animator&, const AnimatorController::State& s) { driven.push_back(s.name); });
    Animator* a = animator();
    a->play("Open");
    EXPECT_TRUE(a->isInState("Open"));
    EXPECT_EQ(driven, (std::vector<std::string>{"Open"}));  // only Open carries a tween

    LogRecorder log;
    a->play("NoSuchState");
    EXPECT_EQ(a->currentStateName(), "Open");
    EXPECT_TRUE(log.contains(LogKind::Warning, "NoSuchState"));
    // Drops the driver before the vector it refers to goes out of scope; left in place, a later
    // test's state change would write through a dangling reference.
    Animator::setTweenDriver(nullptr);

    // Without a controller the animator keeps whatever it is told.
    auto* bare = eng().createNode("Bare")->addComponent<Animator>();
    bare->setInteger("facebookint", 3);
    bare->play("Anything");
    EXPECT_EQ(bare->getInteger("facebookint"), 3);
    EXPECT_EQ(bare->currentStateName(), "Anything");
}

TEST_F(AnimationTest, SkeletonCompletesClipsOnTime) {
    SkeletonAnimation* s = elf();
    int completions = 0;
    auto entry = s->setAnimation(0, "elf_shake", false);
    ASSERT_TRUE(entry);
    entry->complete.add([&](SkeletonAnimation::TrackEntry&) { ++completions; });
    EXPECT_EQ(s->currentClipName(), "elf_shake");
    // The clip's end lies between the two checks: none at 0.45 s, one at 0.55 s.
    eng().runFor(0.45);
    EXPECT_EQ(completions, 0);
    eng().runFor(0.1);
    EXPECT_EQ(completions, 1);
    eng().runFor(1);
    EXPECT_EQ(completions, 1);  // a single clip ends once and holds
    EXPECT_EQ(s->currentClipName(), "elf_shake");

    // A looping clip completes every loop; speed scales the time.
    auto loop = s->setAnimation(0, "idle", true);
    s->timeScale = 2;
    int loops = 0;
    loop->complete.add([&](SkeletonAnimation::TrackEntry&) { ++loops; });
    // At double speed 1.55 s of engine time is 3.1 s of clip time, so a loop of about 1 s ends
    // three times.
    eng().runFor(1.55);
    EXPECT_EQ(loops, 3);
}

TEST_F(AnimationTest, SkeletonCompletionHandlerCanChainClips) {
    // As the small elf does: each end plays the other clip.
    SkeletonAnimation* s = elf();
    std::vector<std::string> played;
    // This listener sits on the component, not on one track entry, so it also hears the ends of
    // clips that the handler itself starts.
    s->onComplete.add([&](SkeletonAnimation::TrackEntry& e) {
        played.push_back(e.animation);
        // Replaces the track from inside its own completion callback. The name is recorded first,
        // while the finished entry is still the one being reported.
        s->setAnimation(0, e.animation == "elf_shake" ? "elf_S1toS2" : "elf_shake", false);
    });
    s->setAnimation(0, "elf_shake", false);
    // Adds up the three clips, 0.5, 0.8 and 0.5 s, and a margin of 0.05 s: enough for the third
    // end but not for a fourth.
    eng().runFor(0.5 + 0.8 + 0.5 + 0.05);
    EXPECT_EQ(played, (std::vector<std::string>{"elf_shake", "elf_S1toS2", "elf_shake"}));
}

TEST_F(AnimationTest, SkeletonQueuesAndReportsBonesAndSkins) {
    SkeletonAnimation* s = elf();
    int ended = 0;
    auto first = s->setAnimation(0, "elf_shake", false);
    first->end.add([&](SkeletonAnimation::TrackEntry&) { ++ended; });
    // Queued behind the first clip rather than replacing it: at 0.45 s the shake still plays, at
    // 0.55 s idle has taken over and the first entry's end event has fired once.
    s->addAnimation(0, "idle", true);
    eng().runFor(0.45);
    EXPECT_EQ(s->currentClipName(), "elf_shake");
    eng().runFor(0.1);
    EXPECT_EQ(s->currentClipName(), "idle");
    EXPECT_EQ(ended, 1);
    s->clearTrack(0);
    EXPECT_EQ(s->currentClipName(), "");

    LogRecorder log;
    EXPECT_EQ(s->setAnimation(0, "no_such_clip", true), nullptr);
    EXPECT_TRUE(log.contains(LogKind::Error, "no_such_clip"));
    EXPECT_FLOAT_EQ(s->animationDuration("elf_S1toS2"), 0.8f);

    s->node().setLocalPosition({2, 3, 0});
    // The node stands at (2, 3) and the bone is found 1.5 above it, so the answer is in world
    // space. An unknown bone gives an empty optional instead of a default position.
    EXPECT_EQ(s->boneWorldPosition("head_1"), (Vec3{2, 4.5f, 0}));
    EXPECT_FALSE(s->boneWorldPosition("tail").has_value());
    EXPECT_TRUE(s->setSkin("skill2"));
    EXPECT_FALSE(s->setSkin("skill9"));
    EXPECT_EQ(s->skin(), "skill2");
}

TEST_F(AnimationTest, ZeroLengthClipCompletesOnTheNextStep) {
    SkeletonAnimation* s = elf();
    int completions = 0;
    // The listener is attached after setAnimation returns, so even a clip without length may not
    // complete inside that call. The second step below shows that it does not complete again.
    s->setAnimation(0, "flash", false)->complete.add([&](SkeletonAnimation::TrackEntry&) { ++completions; });
    eng().step(kFrame);
    eng().step(kFrame);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationTest, ParticleEffectStopsAfterItsDuration) {
    Node* n = eng().createNode("Fx");
    n->setActive(false);
    auto* fx = n->addComponent<ParticleEffect>();
    fx->duration = 1.0f;
    int stops = 0;
    // Attached before the node is switched on, since activation alone starts the effect.
    fx->onStopped.add([&] { ++stops; });
    n->setActive(true);
    EXPECT_TRUE(fx->isPlaying());
    eng().runFor(0.9);
    EXPECT_TRUE(fx->isPlaying());
    eng().runFor(0.2);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(stops, 1);

    fx->loop = true;
    fx->play();
    // Two and a half durations pass without an end because the effect loops.
    eng().runFor(2.5);
    EXPECT_TRUE(fx->isPlaying());
    // An explicit stop raises the same event as running out, and does so within the call: the
    // count is read with no step in between.
    fx->stop();
    EXPECT_EQ(stops, 2);
}

TEST_F(AnimationTest, CameraShakeReturnsTheCameraToRest) {
    Node* cam = eng().createNode("Main Camera");
    cam->setLocalPosition({0, 1, -10});
    auto* shake = cam->addComponent<CameraShake>();
    eng().step(kFrame);
    shake->shake({0.1f, 0.3f}, 0, 0.1f, 55, 0.6f);
    // One full period at an angular speed of 55: 2π / 55 is about 0.114 s. The checks at 0.02 s
    // and about 0.22 s therefore fall inside and after the shake.
    EXPECT_NEAR(shake->duration(), 2 * 3.14159265 / 55, 1e-4);
    eng().step(0.02f);
    EXPECT_TRUE(shake->isShaking());
    EXPECT_NE(cam->localPosition(), (Vec3{0, 1, -10}));
    eng().runFor(0.2);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_EQ(cam->localPosition(), (Vec3{0, 1, -10}));
}

TEST_F(AnimationTest, PoolLendsActiveObjectsAndTakesThemBack) {
    Node* holder = eng().createNode("Pool");
    holder->setActive(false);
    auto* pool = holder->addComponent<ObjectPool>();
    int made = 0;
    // Counts the objects built, which separates reuse from growth: the count must rise only when
    // no returned object is spare.
    pool->factory = [&](Node* parent) {
        ++made;
        Node* n = eng().createNode("Marker", parent);
        n->addComponent<PoolProbe>();
        return n;
    };
    pool->preload = 1;
    // Activation does the preloading, so the factory and the preload count have to be set before
    // this line.
    holder->setActive(true);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(pool->despawnedCount(), 1u);

    Node* bubble = eng().createNode("Bubble");
    Node* a = pool->spawn(bubble);
    Node* b = pool->spawn(bubble);  // none spare: the pool grows
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->parent(), bubble);
    EXPECT_EQ(a->getComponent<PoolProbe>()->spawns, 1);

    // A returned object is switched off, moved back under the pool's node and told once through
    // onDespawn.
    pool->despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), holder);
    EXPECT_EQ(a->getComponent<PoolProbe>()->despawns, 1);
    EXPECT_EQ(pool->spawn(bubble), a);  // reused
    EXPECT_EQ(made, 2);

    LogRecorder log;
    pool->despawn(bubble);  // not the pool's
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_TRUE(log.contains(LogKind::Warning, "did not lend"));

    // Both objects are out at this point, the first one having been lent again, so both must come
    // back.
    pool->despawnAll();
    EXPECT_EQ(pool->spawnedCount(), 0u);
    EXPECT_EQ(pool->despawnedCount(), 2u);
}

TEST_F(AnimationTest, PoolBuildsFromATemplate) {
    Node* holder = eng().createNode("Pool");
    holder->setActive(false);
    auto* pool = holder->addComponent<ObjectPool>();
    // No factory is set here; the pool builds its object from the template, children included, as
    // the Label lookup shows.
    pool->templatePath = "Prefabs/Test/CloseButton";
    holder->setActive(true);
    Node* n = pool->spawn();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->name(), "CloseButton");
    EXPECT_NE(n->find("Label"), nullptr);
}

TEST_F(AnimationTest, EnteringAStateRunsItsTween) {
    // Has to come before the state is entered, since entering is what starts the tween.
    installAnimatorStateTweens();
    Animator* a = animator();
    Node& panel = a->node();
    a->setInteger("stateInt", 1);  // "Open": from 0.6 to 1 in 0.3 s
    eng().step(kFrame);
    // The start value is already applied in the step that enters the state, so the panel is not
    // shown at full size first.
    EXPECT_FLOAT_EQ(panel.localScale().x, 0.6f);
    eng().runFor(0.15);
    EXPECT_GT(panel.localScale().x, 0.6f);
    EXPECT_LT(panel.localScale().x, 1.0f);
    // Together with the 0.15 s before, this makes 0.35 s, past the 0.3 s tween, so the scale must
    // have reached its end value on all three axes.
    eng().runFor(0.2);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel.localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(panel.localScale().z, 1.0f);
}
