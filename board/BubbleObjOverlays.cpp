// What a bubble may carry besides its kind: the level's top-layer overlays
// (cloud, chain, lock, dot, door), the magic-ball glow of its down layer, and
// the two figures (the spider and the bucket filler). Each is put on once and
// taken off once; the dot flies to another bubble when its own goes.
#include <cmath>
#include <string>
#include <vector>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/RemoveController.h"
#include "core/CoroutineController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/TweenSystem.h"
#include "level/PassLevel.h"
#include "core/sound/SoundController.h"

namespace {

constexpr engine::Vec3 overlayLocal{0, 0, -1};
constexpr int normalInterval = 300;

// The dot's flight.
constexpr float dotStartWait = 0.01f;
// The number of rows, counted up from the lowest occupied one, in which a dot may look for a
// target.
constexpr int dotRows = 11;
constexpr float dotFallCheckAfter = 2.0f;
constexpr float dotFlySeconds = 0.5f;
constexpr float dotCurveBend = 15.0f;
constexpr int dotCurveResolution = 20;

void sound(const char* key) {
    if (SoundController* s = SoundController::action.get()) s->playNow(key, false, normalInterval);
}

engine::SkeletonAnimation* skeletonOf(engine::Node* n) {
    return n ? n->getComponent<engine::SkeletonAnimation>() : nullptr;
}

void fallCheck() {
    if (RemoveController* rc = RemoveController::Instance.get()) rc->FallBubble(false);
}

// The control point of the dot's curve: the midpoint pushed sideways by the
// half-way vector turned a quarter and divided by k.
engine::Vec3 GetCenterPost(bool bOrientation, engine::Vec3 start, engine::Vec3 end, float k) {
    // From (3, 0) to the origin the midpoint is (1.5, 0) and the half-way vector (-1.5, 0). With k
    // = 15 the control point is (1.5, -0.1) for true and (1.5, 0.1) for false. A larger k gives a
    // flatter curve, and k must not be zero.
    const engine::Vec3 m{(start.x + end.x) / 2, (start.y + end.y) / 2, start.z};
    const float hx = m.x - start.x;
    const float hy = m.y - start.y;
    return bOrientation ? engine::Vec3{m.x - hy / k, m.y + hx / k, start.z}
                        : engine::Vec3{m.x + hy / k, m.y - hx / k, start.z};
}

// Sorts candidates for one of two draws: special bubbles or plain ones. When the source had a
// numbered glow, the special draw accepts every candidate and the plain draw none, and the caller
// then falls back to all of them, so both draws give the same choice.
bool dotQualifies(const BubbleObj& c, bool sourceGlow, bool special) {
    const BubbleObjData& d = c.state();
    const int a = c.attributes();
    if (special) {
        if (sourceGlow) return true;
        return c.key() == "BBB" || (a >= BubbleAttr::Fire && a <= BubbleAttr::Wood) || a == BubbleAttr::BucketFiller ||
               a == BubbleAttr::SmallElf || d.downGlow || d.lock || a == BubbleAttr::AddShots;
    }
    return (a == BubbleAttr::Plain || a == BubbleAttr::RandomColour) && !sourceGlow;
}

// The flight runs on the persistent host: the source may be gone long before
// the dot arrives. Every handle is weak and read again after each wait.
engine::Routine dotFlight(engine::Weak<BubbleSpawner> board, engine::Weak<BubbleObj> source, bool sourceGlow) {
    co_await engine::wait(dotStartWait);
    BubbleSpawner* s = board.get();
    engine::Node* grid = s ? s->BallParent.get() : nullptr;
    if (!grid) co_return;
    std::vector<BubbleObj*> candidates;
    // The source counts here if it is still on the grid, though it cannot be chosen as a target.
    int lowest = -1;
    for (std::size_t i = 0; i < grid->childCount(); ++i)
        if (BubbleObj* b = grid->child(i)->getComponent<BubbleObj>(); b && b->onGrid())
            lowest = std::max(lowest, b->state().mBubbleData.row);
    for (std::size_t i = 0; i < grid->childCount(); ++i) {
        BubbleObj* b = grid->child(i)->getComponent<BubbleObj>();
        if (!b || !b->onGrid() || b == source.get()) continue;
        const BubbleObjData& d = b->state();
        const int a = b->attributes();
        // With the lowest row at 14, rows up to 3 are passed over and rows 4 to 14, eleven in all,
        // remain.
        if (d.mBubbleData.row <= lowest - dotRows || d.door || b->key() == BubbleKeys::NeverPicked || d.chain) continue;
        if (a == BubbleAttr::Mirror || a == BubbleAttr::PassThrough || a == BubbleAttr::Spike ||
            a == BubbleAttr::HangPoint || a == BubbleAttr::RemovedWithShot || a == BubbleAttr::CutShots ||
            a == BubbleAttr::Dye)
            continue;
        candidates.push_back(b);
    }
    engine::Random& random = s->engine().random();
    // The values 0 to 50 count, which makes 51 chances in 100 for the special draw.
    const bool special = random.rangeInclusive(0, 99) <= 50;
    std::vector<BubbleObj*> qualifying;
    for (BubbleObj* c : candidates)
        if (dotQualifies(*c, sourceGlow, special)) qualifying.push_back(c);
    // When the draw finds nothing suitable, every candidate becomes eligible, so the dot is lost
    // only when there are no candidates at all.
    if (qualifying.empty()) {
        for (BubbleObj* c : candidates) engine::Log::info("add SelectObj = attributes = ", c->attributes());
        qualifying = candidates;
    }
    // With no target the fall check still has to run once, provided the board is still there.
    if (qualifying.empty()) {
        co_await engine::wait(dotFallCheckAfter);
        if (board) fallCheck();
        co_return;
    }
    // The list is not empty here and the upper bound is left out, so the index is valid.
    BubbleObj* target = qualifying[static_cast<std::size_t>(random.range(0, static_cast<int>(qualifying.size())))];
    const engine::Weak<BubbleObj> aim = target;
    // If the source has gone, the target makes the dot and it starts on the target itself.
    engine::Node* from = source ? &source->node() : nullptr;
    BubbleObj* maker = source ? source.get() : target;
    engine::Node* dot = maker->makeFx("fx_dost_fly", from ? from : &target->node(), overlayLocal);
    dot->setLocalPosition(overlayLocal);
    // The dot keeps its place on the screen but now belongs to the target. Its path can then end
    // at local zero, and it follows the target if that moves.
    dot->setParent(&target->node(), true);
    const engine::Weak<engine::Node> flying = dot;
    const bool orientation = random.rangeInclusive(0, 99) >= 50;
    // Called from the end of the clip, possibly much later, so it captures weak handles by value
    // and nothing from the routine's frame.
    auto fly = [flying, aim, orientation]() {
        engine::Node* d = flying.get();
        if (!d) return;
        if (auto* sk = skeletonOf(d)) sk->setAnimation(0, "fly", true);
        d->setLocalScale({1, 1, 1});
        const engine::Vec3 start = d->localPosition();
        const engine::Vec3 end{0, 0, 0};
        auto& tw = engine::TweenSystem::of(d->engine());
        tw.localPath(d, {start, GetCenterPost(orientation, start, end, dotCurveBend), end}, dotFlySeconds)
            .setEase(engine::Ease::InSine)
            .onComplete([flying, aim]() {
                if (engine::Node* n = flying.get()) n->engine().destroy(n);
                BubbleObj* t = aim.get();
                if (!t) return;  // the target went in flight: the dot takes nothing
                t->makeArrivalFx();
                const BubbleObjData& td = t->state();
                // The first match decides. Under a cloud both the cloud and the bubble go; a lock
                // or a door takes the hit instead of the bubble, so there is no removal and no
                // fall check. Flag or figure alone is enough to count as cloud or lock.
                if (td.cloud || t->fx().fx_cloud_obj) {
                    t->PlayRemoveCloud();
                    t->RemoveBubble(false, 0, false, true);
                    fallCheck();
                } else if (td.lock || t->fx().fx_suo_obj) {
                    t->removesuo();
                } else if (td.door) {
                    t->removemen();
                } else {
                    t->RemoveBubble(false, 0, false, true);
                    fallCheck();
                }
            });
        (void)dotCurveResolution;
    };
    if (auto* sk = skeletonOf(dot)) {
        // The dot first plays its appearance and takes off when that ends; if the clip cannot
        // start, it takes off at once.
        if (auto entry = sk->setAnimation(0, "add", false)) {
            entry->complete.add([fly](auto&) { fly(); });
        } else {
            fly();
        }
    }
    // This check does not depend on the arrival, so it also runs when the target vanished during
    // the flight.
    co_await engine::wait(dotFallCheckAfter);
    if (board) fallCheck();
}

}  // namespace

// A figure is made only if its slot is empty, while the flag is set on every call. It therefore
// serves both for a new overlay and for one already in the record. An unknown key changes nothing.
void BubbleObj::InitTop(const std::string& subKey) {
    BubbleObjData& d = state();
    auto put = [&](const char* fx) {
        engine::Node* n = makeFx(fx, &node(), overlayLocal);
        return n;
    };
    if (subKey == "S") {
        if (!fx_.fx_cloud_obj) fx_.fx_cloud_obj = put("fx_cloud");
        d.cloud = true;
        // Lets PlayRemoveCloud work again for a bubble that has lost an earlier cloud.
        fxCloudIsRemove = false;
    } else if (subKey == "L") {
        if (!fx_.fx_lian_obj) fx_.fx_lian_obj = put("fx_lian");
        d.chain = true;
    } else if (subKey == "Suo") {
        if (!fx_.fx_suo_obj) fx_.fx_suo_obj = put("fx_suo");
        d.lock = true;
    } else if (subKey == "YunDian") {
        if (!fx_.fx_DianDian_obj) fx_.fx_DianDian_obj = put("fx_dost");
        d.dot = true;
        Switchdost(fx_.fx_DianDian_obj.get());
    } else if (subKey == "Men" || subKey == "Men1") {
        if (!fx_.SubMenObj) fx_.SubMenObj = put("SubMen");
        d.door = true;
        SubDoor(subKey == "Men", true);
    }
}

// Only MF1 to MF4 give a number. Any other key leaves iDownType at 0: the glow shows, but
// AddMofaball then plays the burst without sending a ball to a bucket.
void BubbleObj::InitDown(const std::string& downKey) {
    BubbleObjData& d = state();
    if (!fx_.DownBubble_energy_glowObj) fx_.DownBubble_energy_glowObj = makeFx("DownBubble_energy_glow", &node(), overlayLocal);
    d.downGlow = true;
    d.iDownType = 0;
    for (int i = 1; i <= 4; ++i)
        if (downKey == "MF" + std::to_string(i)) d.iDownType = i;
}

void BubbleObj::Switchdost(engine::Node* obj) {
    if (auto* sk = skeletonOf(obj)) sk->setAnimation(0, "anim" + std::to_string(engine().random().rangeInclusive(1, 4)), true);
}

// At set-up bMenOpen becomes the opposite of bopen. Later calls with true open the door, and calls
// with false toggle it. After Men the flag is false, so the next toggle plays open and makes it
// true, and the one after plays close.
void BubbleObj::SubDoor(bool bopen, bool binit) {
    engine::Node* door = fx_.SubMenObj.get();
    if (!door) return;
    BubbleObjData& d = state();
    const char* clip = nullptr;
    if (binit) {
        clip = bopen ? "open_static" : "close_static";
        d.bMenOpen = !bopen;
    } else if (bopen) {
        clip = "open";
        d.bMenOpen = true;
    } else {
        clip = d.bMenOpen ? "close" : "open";
        d.bMenOpen = !d.bMenOpen;
    }
    // The clip is queued rather than set, so it follows the one already playing instead of cutting
    // it off.
    if (auto* sk = skeletonOf(door)) sk->addAnimation(0, clip, false, 0);
}

// Acts only while bMenOpen is true and the figure exists; otherwise the door and its flags stay as
// they are.
void BubbleObj::removemen() {
    if (!fx_.SubMenObj || !state().bMenOpen) return;
    state().bMenOpen = false;
    state().door = false;
    engine().destroy(fx_.SubMenObj.get());
    fx_.SubMenObj = nullptr;
}

// The flag is cleared before the figure is looked for, so a lock without a figure is released too,
// just without the effect.
void BubbleObj::removesuo() {
    state().lock = false;
    engine::Node* lock = fx_.fx_suo_obj.get();
    if (!lock) return;
    engine().destroy(lock);
    fx_.fx_suo_obj = nullptr;
    startRoutine(PlayFX("fx_suo_1_remove", lockRemoveSeconds, false));
}

// May be called on any bubble, as FallBubble does. The old state is read before the flag is
// cleared, and fxCloudIsRemove keeps a second call from playing the puff again.
void BubbleObj::PlayRemoveCloud() {
    BubbleObjData& d = state();
    const bool on = d.cloud || fx_.fx_cloud_obj;
    d.cloud = false;
    if (!on || fxCloudIsRemove) return;
    fxCloudIsRemove = true;
    if (engine::Node* cloud = fx_.fx_cloud_obj.get()) engine().destroy(cloud);
    fx_.fx_cloud_obj = nullptr;
    engine::Node* puff = makeFx("fx_cloud_remove", &node(), overlayLocal);
    engine().destroy(puff, cloudRemoveSeconds);
}

// The glow is read now and passed by value, because the source may be gone when the flight needs
// it. A glow without a number counts as none.
void BubbleObj::diandian() {
    const bool glow = state().iDownType != 0;
    CoroutineController::Instance()->startRoutine(dotFlight(spawner(), this, glow));
}

void BubbleObj::makeArrivalFx() {
    engine::Node* hit = makeFx("fx_dost_remove", &node(), overlayLocal);
    engine().destroy(hit, 1.0f);
}

void BubbleObj::tianchongRandom() {
    if (!state().isTianChong || ganList.empty()) return;
    const int count = static_cast<int>(ganList.size());
    // Every listed skill has an equal share of 100 values. For {1, 3} the roll is 0 to 199; a roll
    // of 150 gives entry 1, so skill 3 and the skin named 3.
    const int r = engine().random().range(0, 100 * count);
    const int entry = std::min(r / 100, 3);
    iTianChongIndex = ganList[static_cast<std::size_t>(entry)];
    startRoutine(PlayFX("fx_bianse", 1.0f, false));
    if (auto* sk = skeletonOf(fx_.fx_tianchong_obj.get())) sk->setSkin(std::to_string(iTianChongIndex));
}

// Keeps the spider moving: at the end of each clip the next is drawn, static and pose1 with 30
// chances in 100 each and pose2 with 40. The chain ends when the bubble or the figure is gone or a
// clip cannot start.
void BubbleObj::SwitchZhiZhu(engine::Node* obj, const std::string& AniName) {
    auto* sk = skeletonOf(obj);
    if (!sk) return;
    auto entry = sk->setAnimation(0, AniName, false);
    if (!entry) return;
    const engine::Weak<BubbleObj> self = this;
    const engine::Weak<engine::Node> figure = obj;
    entry->complete.add([self, figure](auto&) {
        BubbleObj* b = self.get();
        if (!b || !figure) return;
        const int r = b->engine().random().rangeInclusive(0, 99);
        b->SwitchZhiZhu(figure.get(), r < 30 ? "static" : r < 60 ? "pose1" : "pose2");
    });
}

// Needs a target and a spider figure. The silk is placed under this bubble's parent, so it is not
// tied to the spider's own life.
void BubbleObj::PlayZhiZhuSi(BubbleObj* target) {
    engine::Node* spider = fx_.fx_zhizhu_obj.get();
    if (!target || !spider) return;
    engine::Node* holder = node().parent();
    engine::Node* silk = makeFx("fx_zhizhu_play", holder, node().localPosition());
    // Both positions are local, so the target must have the same parent as this bubble.
    const engine::Vec3 from = node().localPosition();
    const engine::Vec3 to = target->node().localPosition();
    const float d = std::hypot(to.x - from.x, to.y - from.y);
    const engine::Weak<BubbleObj> aim = target;
    const engine::Weak<engine::Node> held = silk;
    // The speed is constant at 5 units a second: a distance of 2.5 takes 0.5 s. If the target goes
    // meanwhile, the silk still arrives and is destroyed but infects nothing.
    engine::TweenSystem::of(engine()).move(silk, to, d / 5.0f).onComplete([aim, held]() {
        sound("b_spider_web_attach");
        if (BubbleObj* t = aim.get()) t->AddTop();
        if (engine::Node* n = held.get()) n->engine().destroy(n);
    });
}

void BubbleObj::breakChain() {
    Delete_fx_mofa_elf_selectFunc();
    if (engine::Node* chain = fx_.fx_lian_obj.get()) engine().destroy(chain);
    fx_.fx_lian_obj = nullptr;
    startRoutine(PlayFX("fx_suo_2_remove", lockRemoveSeconds, false));
    sound("b_lock_destroy");
}

// Chain and lock come off in a fall as well as in a removal. The bucket filler pays out and the
// dot flies on only when the bubble is not falling; in a fall the dot figure stays on the bubble.
void BubbleObj::takeOverlaysAtRemoval(bool isFallBubble) {
    if (own_.isTianChong && !isFallBubble)
        if (PassLevel* flow = PassLevel::action.get()) flow->playTianChong(&node(), iTianChongIndex);
    if (fx_.fx_lian_obj) breakChain();
    if (engine::Node* lock = fx_.fx_suo_obj.get()) {
        engine().destroy(lock);
        fx_.fx_suo_obj = nullptr;
        startRoutine(PlayFX("fx_suo_1_remove", lockRemoveSeconds, false));
        Delete_fx_mofa_elf_selectFunc();
    }
    // The figure on the bubble is taken away before the flight begins, since the flight makes a
    // dot of its own.
    if (engine::Node* dot = fx_.fx_DianDian_obj.get(); dot && !isFallBubble) {
        engine().destroy(dot);
        fx_.fx_DianDian_obj = nullptr;
        own_.dot = false;
        diandian();
    }
}
