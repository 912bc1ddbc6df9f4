// The magic ball: when its bubble goes, a burst plays there and the ball flies
// into the bucket of its number, which scores it as a catch. The flight runs on
// the persistent routine host and holds only weak handles, so it goes on
// after the bubble and stops quietly if the scene goes first.
#include <string>

#include "board/BubbleObj.h"
#include "core/CoroutineController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "level/GameGuide.h"
#include "level/MuTong.h"

namespace {

constexpr float burstSeconds = 2.0f;
constexpr float ballDepth = -1.0f;
constexpr float waitBeforeFlight = 1.0f;
constexpr float flightSeconds = 1.0f;
constexpr float ballGoneAfter = 2.0f;
constexpr engine::Vec3 aboveBucket{0, 0.8f, 0};

// Buckets 1 to 4 are those of skills G1, G2, G4 and G5.
MuTong* bucketOf(int iDownType) { return GameGuide::Bucket(iDownType); }

engine::Node* copyAt(engine::Node& bubble, const std::string& path, float localZ) {
    engine::Node* n = engine::TemplateLibrary::of(bubble.engine()).instantiate(path, &bubble);
    if (!n) {
        engine::Log::error("BubbleObj: no magic-ball template \"", path, "\"");
        return nullptr;
    }
    n->setLocalPosition({0, 0, localZ});
    return n;
}

engine::Routine IEAddMofaball(engine::Weak<engine::Node> ballRef, engine::Weak<MuTong> bucketRef) {
    if (engine::Node* ball = ballRef.get()) ball->setLocalScale({1, 1, 1});
    co_await engine::wait(waitBeforeFlight);
    engine::Node* ball = ballRef.get();
    if (!ball || !bucketRef) co_return;
    ball->setActive(true);
    const engine::Vec3 p = ball->localPosition();
    const engine::Vec3 bend{p.x < 0 ? p.x - 1 : p.x + 1, p.y - 2, p.z};
    engine::TweenSystem::of(ball->engine())
        .localPath(ball, {p, bend, aboveBucket}, flightSeconds)
        .setEase(engine::Ease::InSine)
        .onComplete([ballRef, bucketRef] {
            if (MuTong* bucket = bucketRef.get()) bucket->AddScore();
            BubbleObj::closelizi(ballRef.get());
        });
}

}  // namespace

void BubbleObj::AddMofaball(int iDownType) {
    engine::Node& bubble = node();
    engine::Node* burst = copyAt(bubble, DownBubble_energy_glowFly, 0);
    if (burst) {
        if (auto* energy = burst->findChild("fx_energy"))
            if (auto* s = energy->getComponent<engine::SkeletonAnimation>()) s->setAnimation(0, "remover", false);
        engine().destroy(burst, burstSeconds);
    }
    MuTong* bucket = bucketOf(iDownType);
    if (!bucket) {
        // A glow with no bucket number only bursts.
        if (iDownType != 0) engine::Log::error("BubbleObj: no bucket for magic ball ", iDownType);
        return;
    }
    engine::Node* ball = copyAt(bubble, DownBubble_energy_glowFlyObj + std::to_string(iDownType), ballDepth);
    if (!ball) return;
    ball->setActive(false);
    if (burst) {
        if (auto* energy = burst->findChild("fx_energy"))
            if (auto* s = energy->getComponent<engine::SkeletonAnimation>()) s->setSkin("skill" + std::to_string(iDownType));
        burst->setParent(&bucket->node(), true);
    }
    ball->setParent(&bucket->node(), true);
    CoroutineController::Instance()->startRoutine(IEAddMofaball(ball, bucket));
}

void BubbleObj::closelizi(engine::Node* obj) {
    if (obj) obj->engine().destroy(obj, ballGoneAfter);
}
