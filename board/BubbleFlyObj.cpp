// The fly level's character: its bubble, which shows only its figure, and the
// figure's clips around a flight; and the fly background's own figure, which
// flinches whenever a bubble drops at the deadline.
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/FindPath.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/template/TemplateLibrary.h"
#include "level/GameUI.h"

namespace {

using engine::SkeletonAnimation;

SkeletonAnimation* skeletonOf(engine::Node* obj) {
    if (!obj) return nullptr;
    if (auto* s = obj->getComponent<SkeletonAnimation>()) return s;
    return obj->getComponentInChildren<SkeletonAnimation>();
}

// Plays `clip` on track 0 of `figure`; `then` runs at its first end while the
// figure lives. False when there is no figure or no such clip.
template <class Then>
bool playOnce(engine::Node* figure, const char* clip, Then then) {
    SkeletonAnimation* skeleton = skeletonOf(figure);
    if (!skeleton) return false;
    SkeletonAnimation::Entry e = skeleton->setAnimation(0, clip, false);
    if (!e) return false;
    engine::Weak<engine::Node> alive(figure);
    e->complete.add([alive, then](SkeletonAnimation::TrackEntry& entry) {
        if (entry.completions == 1 && alive) then();
    });
    return true;
}

void playLooping(engine::Node* figure, const char* clip) {
    if (SkeletonAnimation* skeleton = skeletonOf(figure)) skeleton->setAnimation(0, clip, true);
}

engine::Node* backgroundFigure() {
    GameUI* ui = GameUI::action.get();
    engine::Node* bg = ui ? ui->FlyBg.get() : nullptr;
    return bg ? bg->findChild("elfin_gezhao") : nullptr;
}

}  // namespace

void BubbleObj::InitDataFly(const BubbleObjData& fly) {
    own_ = fly;
    cell_ = {};
    refreshLook();
    // The character shows as its figure alone.
    if (engine::Node* r = render_.get()) r->setActive(false);
    own_.bflyobjstate = false;
    own_.bflyobjstatePeople = true;
    if (fx_flyobj_) return;
    engine::Node& self = node();
    engine::Node* figure = engine::TemplateLibrary::of(engine()).instantiate(fx_flyobj, &self);
    if (!figure) {
        engine::Log::error("BubbleObj: no figure template \"", fx_flyobj, "\"");
        return;
    }
    figure->setPosition(self.position());
    figure->setLocalRotation(0);
    fx_flyobj_ = figure;
}

void BubbleObj::FlyReady() {
    engine::Log::info("FlyReady");
    const engine::Weak<BubbleObj> self(this);
    if (!playOnce(fx_flyobj_.get(), "elfin_ready", [self] {
            if (BubbleObj* b = self.get()) b->Fly2();
        })) {
        // Without its figure the character still takes off.
        engine::Log::error("BubbleObj: the flying character has no \"elfin_ready\" clip; it takes off at once");
        Fly2();
    }
}

void BubbleObj::Fly2() {
    engine::Log::info("Fly2");
    playOnce(fx_flyobj_.get(), "elfin_Fly", [] {});
    if (FindPath* finder = FindPath::action.get()) finder->FlyGrid();
}

void BubbleObj::Fly3() {
    engine::Log::info("Fly3");
    playOnce(fx_flyobj_.get(), "elfin_Fly", [] {});
    if (FindPath* finder = FindPath::action.get()) finder->FlyGrid();
}

void BubbleObj::BubbleFlyAnimationFlyStop() {
    const engine::Weak<BubbleObj> self(this);
    playOnce(fx_flyobj_.get(), "elfin_hit", [self] {
        if (BubbleObj* b = self.get()) b->BubbleFlyAnimationStatic();
    });
}

void BubbleObj::BubbleFlyAnimationStatic() { playLooping(fx_flyobj_.get(), "elfin_Static"); }

void BubbleObj::BubbleFlyAnimationflying() { playLooping(fx_flyobj_.get(), "elfin_Fly"); }

void BubbleObj::PlayAni() {
    // A new hit replaces the running one, whose end then never comes.
    playOnce(backgroundFigure(), "elfin_gezhao_hit", [] { PlayAniStatic(); });
}

void BubbleObj::PlayAniStatic() { playLooping(backgroundFigure(), "elfin_gezhao_Static"); }
