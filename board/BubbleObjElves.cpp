// The figures that stand inside bubbles: the small elf and the big elf, each
// with its endless animation cycle. The boss figure is the boss's own (BubbleObjBoss.cpp).
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/template/TemplateLibrary.h"

namespace {

constexpr const char* shake = "elf_shake";
constexpr const char* turn = "elf_S1toS2";
constexpr const char* bossIdle = "idle";
constexpr float smallElfZ = -10.0f;  // in front of the bubble
constexpr float bigElfDrop = -0.2f;

// The values of a kind's belf field. A kind with another value gets no figure from ShowElfCenter.
enum Belf { SmallElf = 1, BigElf = 2, Boss = 3 };

// Looks on the object first and then among its children, so a figure template may carry its
// skeleton at either level. Null comes back for no object or no skeleton.
engine::SkeletonAnimation* skeletonOf(engine::Node* obj) {
    if (!obj) return nullptr;
    if (auto* s = obj->getComponent<engine::SkeletonAnimation>()) return s;
    return obj->getComponentInChildren<engine::SkeletonAnimation>();
}

// Plays `name` once on track 0 and `next(name)` at its end, for as long as the figure lives.
template <class Next>
void playThen(engine::Node* obj, const std::string& name, Next next) {
    engine::SkeletonAnimation* skeleton = skeletonOf(obj);
    if (!skeleton) return;
    engine::SkeletonAnimation::Entry e = skeleton->setAnimation(0, name, false);
    // Without a skeleton or a playable clip no handler is added, so the chain of animations ends
    // here.
    if (!e) return;
    // The handler outlives this call, so it keeps a weak handle to the figure and its own copy of
    // the name.
    engine::Weak<engine::Node> figure(obj);
    e->complete.add([figure, name, next](engine::SkeletonAnimation::TrackEntry&) {
        if (engine::Node* f = figure.get()) next(f, name);
    });
}

// The figure is made as a child of the bubble and so moves with it. On a missing template the
// caller gets null and leaves its slot empty, so a later call tries again.
engine::Node* figureFrom(const char* path, engine::Node& bubble) {
    engine::Node* f = engine::TemplateLibrary::of(bubble.engine()).instantiate(path, &bubble);
    if (!f) engine::Log::error("BubbleObj: no figure template \"", path, "\"");
    return f;
}

}  // namespace

// Takes the figure from the kind of the given key, which need not be the bubble's own. Part cells
// show none, and an elf that already stands is kept with its animation undisturbed.
void BubbleObj::ShowElfCenter(const std::string& key) {
    const BubbleSpawner* s = spawner();
    // A missing spawner is turned into npos, so the one test below also guards the later use of s.
    const int k = s ? s->kinds().find(key) : BubbleKindTable::npos;
    if (k == BubbleKindTable::npos || state().mBubbleData.i != 0) return;
    switch (s->kinds().kind(k).belf) {
        case SmallElf:
            if (fx_elfinObj) return;
            if (engine::Node* f = figureFrom(fx_elfin, node())) {
                f->setLocalPosition({0, 0, smallElfZ});
                fx_elfinObj = f;
                SwitchAni(f, shake);
            }
            break;
        case BigElf:
            if (fx_bigElfObj) return;
            if (engine::Node* f = figureFrom(fx_bigElf, node())) {
                f->setLocalPosition({0, bigElfDrop, 0});
                fx_bigElfObj = f;
                SwitchAniMax(f, shake, false);
            }
            break;
        case Boss:
            // A function set in ShowBossFigure takes the place of ShowBoss; the two do not both
            // run.
            if (ShowBossFigure) {
                ShowBossFigure(*this);
            } else {
                ShowBoss();
            }
            break;
        default: break;
    }
}

// Runs without end: elf_shake is followed by elf_S1toS2, and that or another clip by elf_shake.
void BubbleObj::SwitchAni(engine::Node* obj, const std::string& AniName) {
    playThen(obj, AniName, [](engine::Node* f, const std::string& played) {
        SwitchAni(f, played == shake ? turn : shake);
    });
}

// On a boss level a call without bboss does nothing, so the big elf, started with false, is not
// animated there. A boss clip plays once and then gives way to idle; on other levels elf_shake
// restarts each time it ends.
void BubbleObj::SwitchAniMax(engine::Node* obj, const std::string& AniName, bool bboss) {
    if (!obj) return;
    const bool bossLevel = LevelManager::Instance().bBossHuang;
    if (bossLevel && !bboss) return;
    if (bossLevel && AniName == bossIdle) {
        // The track loops by itself, so no handler is needed and the chain stops here.
        if (engine::SkeletonAnimation* skeleton = skeletonOf(obj)) skeleton->setAnimation(0, bossIdle, true);
        return;
    }
    playThen(obj, AniName, [bossLevel](engine::Node* f, const std::string&) {
        if (bossLevel) SwitchAniMax(f, bossIdle, true);
        else SwitchAniMax(f, shake, false);
    });
}
