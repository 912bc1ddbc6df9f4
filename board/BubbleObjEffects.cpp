// The effects a bubble's kind shows: the ones it is set up with, the ones a
// change of kind brings (element effects, the booster kinds' arrival, the
// sword, elf and bomb figures with their glow, the combination auras), and
// the effect player that places a one-off effect and may end the bubble.
#include <algorithm>
#include <array>
#include <string_view>

#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/anim/AnimationData.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonAnimation.h"

namespace {

// Templates that carry a skeleton (clips, skins) under "Spine/Board/"; every
// other template is a particle effect.
constexpr std::array<std::string_view, 13> skeletalTemplates = {
    "fx_cloud", "fx_lian",     "fx_suo",      "fx_dost",             "fx_dost_fly", "SubMen",     "DownBubble_energy_glow",
    "fx_ganran", "fx_ganran_dye", "fx_jingxian", "fx_jingxiang_remove", "fx_zhizhu",   "fx_tianchong"};

constexpr int overlayOrder = 2;
constexpr int effectOrder = 5;
constexpr float popFxSeconds = 1.5f;
// PlayFX waits this long twice, before and after it positions its copy. The copy's life is
// lengthened by one of the waits, and the long three-element wait is shortened by one.
constexpr float placeWait = 0.02f;
// The three-element removal's own timings.
constexpr float skill3RemoveSeconds = 1.567f;
constexpr float skill3Remove2Seconds = 1.667f;
constexpr float skill3heTime = 1.3f;
constexpr float skill3RemoveExtra = 0.5f;
// Effects that sit in front of a booster kind in the queue.
constexpr float propLift = 10.0f;
constexpr float renderLiftBB = 0.05f;

// One row serves both building and looking up: it says which attribute shows which template, where
// the node is kept and at what local depth. A kind that needs more than a node, such as the spider
// with its clip chain, is handled outside the table.
struct CodeEffect {
    int attributes;
    std::string_view fx;
    // A pointer to member, so a row can name a slot without having a bubble; it is applied as
    // fx_.*(e->slot).
    engine::Weak<engine::Node> BubbleObj::Effects::*slot;
    float z;
};

// What a kind's code shows from set-up on.
const std::array<CodeEffect, 10> codeEffects = {{
    {BubbleAttr::Mirror, "fx_jingxian", &BubbleObj::Effects::fx_skilljingxiang, 0},
    {BubbleAttr::Dye, "fx_ganran_dye", &BubbleObj::Effects::fx_ganran_dye_obj, 0},
    {BubbleAttr::Fire, "fx_skill_fire", &BubbleObj::Effects::fx_skillhuo, -3},
    {BubbleAttr::Lightning, "fx_skill_zap", &BubbleObj::Effects::fx_skilldian, -5},
    {BubbleAttr::Ice, "fx_skill_ice", &BubbleObj::Effects::fx_skillbing, -2},
    {BubbleAttr::Wood, "fx_skill_wood", &BubbleObj::Effects::fx_skillmu, -4},
    {BubbleAttr::Sword, "fx_mfjz_obj", &BubbleObj::Effects::fx_mfjz, 0},
    {BubbleAttr::Elf, "fx_mfjl_obj", &BubbleObj::Effects::fx_mfjl, 0},
    {BubbleAttr::Bomb, "fx_zd_obj", &BubbleObj::Effects::fx_zd, 0},
    {BubbleAttr::Laser, "fx_skill_jiguang", &BubbleObj::Effects::fx_skilljiguang, -3},
}};

// The result points into the constant table and stays valid, or is null for an attribute without a
// row. InitEffects tests for null; the sword, elf and bomb case in changedKind does not, so those
// three rows must stay in the table.
const CodeEffect* codeEffectOf(int attributes) {
    for (const CodeEffect& e : codeEffects)
        if (e.attributes == attributes) return &e;
    return nullptr;
}

// The slot is cleared even when its node has already gone, so it reads as empty at once and can be
// refilled in the same call.
void destroyIn(engine::Engine& e, engine::Weak<engine::Node>& slot) {
    if (engine::Node* n = slot.get()) e.destroy(n);
    slot = nullptr;
}

}  // namespace

// This answer decides which component makeFx adds. A new template with a skeleton has to be
// entered in skeletalTemplates, or it is built as a particle effect and has no clips or skins.
bool BubbleObj::IsSkeletalEffect(std::string_view name) {
    return std::find(skeletalTemplates.begin(), skeletalTemplates.end(), name) != skeletalTemplates.end();
}

// Builds the node from its name alone and leaves its lifetime to the caller, who either keeps it
// in a slot or gives it a timed destroy. The position is local to the parent.
engine::Node* BubbleObj::makeFx(std::string_view name, engine::Node* parent, engine::Vec3 local) {
    engine::Node* n = engine().createNode(std::string(name), parent);
    n->setLocalPosition(local);
    if (IsSkeletalEffect(name)) {
        auto* skeleton = n->addComponent<engine::SkeletonAnimation>();
        skeleton->skeletonPath = "Spine/Board/" + std::string(name);
        // No clip is chosen here; users such as Switchdost, SwitchZhiZhu and SubDoor pick one
        // afterwards.
        skeleton->startingAnimation.clear();
        skeleton->sortingOrder = overlayOrder;
        // The component has woken already: it takes its description here.
        if (const engine::SkeletonData* d = engine::AnimationData::of(engine()).skeleton(skeleton->skeletonPath)) {
            skeleton->setData(*d);
            skeleton->size = d->size;
        }
    } else {
        auto* glow = n->addComponent<engine::ParticleEffect>();
        // A looping effect does not end by itself, so it runs until its node is destroyed.
        glow->loop = true;
        glow->count = 6;
        glow->spread = 0.25f;
        glow->dotSize = 0.12f;
        glow->sortingOrder = effectOrder;
    }
    return n;
}

// Rebuilds the look from the bubble's kind and record. The table effect, the spider and the bucket
// filler are made only when their slot is empty, so a second call does not stack them.
void BubbleObj::InitEffects() {
    const BubbleKind* k = kind();
    if (!k || state().mBubbleData.i != 0) return;  // a part cell shows nothing
    const int a = k->attributes;
    if (a == BubbleAttr::Mirror) {
        // Its change effect waits, switched off, until the mirror takes a colour.
        engine::Node* change = makeFx("fx_jingxiang_remove", &node(), {0, 0, -10});
        // Kept in its slot while inactive; changedKind switches it on for one run of its clip and
        // then off again.
        change->setActive(false);
        fx_.obj_fx_jingxiang_remove = change;
    }
    // For an ice bubble the row gives fx_skill_ice at depth -2, kept in fx_skillbing.
    if (const CodeEffect* e = codeEffectOf(a); e && !(fx_.*(e->slot)).get()) fx_.*(e->slot) = makeOwnFx(e->fx, e->z);
    if (a == BubbleAttr::Spider && !fx_.fx_zhizhu_obj) {
        fx_.fx_zhizhu_obj = makeOwnFx("fx_zhizhu", 0);
        SwitchZhiZhu(fx_.fx_zhizhu_obj.get(), "static");
    }
    if (a == BubbleAttr::BucketFiller && !fx_.fx_tianchong_obj) {
        // The order matters: tianchongRandom returns early without isTianChong or with an empty
        // ganList, and it puts the skin on the figure held in this slot. So figure, flag and list
        // must all be ready before the call.
        fx_.fx_tianchong_obj = makeOwnFx("fx_tianchong", 0);
        state().isTianChong = true;
        const LevelManager& level = LevelManager::Instance();
        ganList.clear();
        const std::array<int, 4> skills = {level.G1, level.G2, level.G4, level.G5};
        // The list holds skill numbers from 1, not indexes. With G1 = 1, G2 = 0, G4 = 1 and G5 = 0
        // it becomes {1, 3}; if no skill is 1 it stays empty and no choice is made.
        for (std::size_t i = 0; i < skills.size(); ++i)
            if (skills[i] == 1) ganList.push_back(static_cast<int>(i) + 1);
        tianchongRandom();
    }
    // The overlays the level's layers put on.
    const BubbleObjData& d = state();
    // InitTop sets the same flags it is called for, so going through the record again leaves these
    // flags as they were.
    if (d.cloud) InitTop("S");
    if (d.chain) InitTop("L");
    if (d.lock) InitTop("Suo");
    if (d.dot) InitTop("YunDian");
    // The key carries the door's state through InitTop into SubDoor, which stores the opposite of
    // its first argument: Men1 passes false and leaves bMenOpen true, Men passes true and leaves
    // it false. The recorded state therefore survives.
    if (d.door) InitTop(d.bMenOpen ? "Men1" : "Men");
    // InitDown resets iDownType and reads it back from the key, so the number has to be in the
    // string before the call. Type 3 goes as MF3 and returns as 3; type 0 goes as plain MF and
    // stays 0.
    if (d.downGlow) InitDown(d.iDownType > 0 ? "MF" + std::to_string(d.iDownType) : std::string("MF"));
    if (d.infected) AddTop();
}

// Returns true only once the record has changed and the effects have followed. A missing spawner,
// the present key, an unknown key and a refusal by the board all give false.
bool BubbleObj::ChangeTo(const std::string& key, bool bBossChange) {
    BubbleSpawner* s = spawner();
    if (!s || key == this->key()) return false;
    if (s->kinds().find(key) == BubbleKindTable::npos) {
        // The rules log the unknown key and keep the kind.
        s->board().ChangeTo(state(), key, bBossChange);
        return false;
    }
    if (engine::Node* r = render_.get()) {
        if (key == "BB") r->setLocalPosition(r->localPosition() + engine::Vec3{0, renderLiftBB, 0});
        if (key == "JL") r->setActive(false);
    }
    // A boss change drops these effects before the new kind arrives. An ordinary change leaves
    // them standing, which is how a bubble gathers several element effects until changedKind
    // merges them.
    if (bBossChange) {
        for (auto slot : {&Effects::fx_skill_3skill, &Effects::fx_skillhuo, &Effects::fx_skilldian,
                          &Effects::fx_skillbing, &Effects::fx_skillmu, &Effects::fx_skilljingxiang, &Effects::fx_zd,
                          &Effects::fx_mfjz, &Effects::fx_mfjl})
            destroyIn(engine(), fx_.*slot);
    }
    // The record must change first, because changedKind picks its effects from the kind and the
    // element count it finds afterwards.
    if (!s->board().ChangeTo(state(), key, bBossChange)) return false;
    changedKind(bBossChange);
    return true;
}

// Works in a fixed order: the arrival effect, removal of the mirror figure, the new look, the
// effect of the new attribute, and last the combination aura, which replaces what the step before
// may just have made.
void BubbleObj::changedKind(bool /*bBossChange*/) {
    const BubbleKind* k = kind();
    // This slot tells that the bubble was a mirror, so it has to be tested before it is emptied
    // below. A mirror that turns into a booster plays its own change and not the booster's
    // arrival.
    if (fx_.fx_skilljingxiang) {
        // A mirror plays its change once as it takes the colour.
        if (engine::Node* change = fx_.obj_fx_jingxiang_remove.get()) {
            change->setActive(true);
            if (auto* sk = change->getComponent<engine::SkeletonAnimation>()) {
                // The clip ends later, when the node may be gone, so the handler holds a weak
                // handle.
                const engine::Weak<engine::Node> held = change;
                if (auto entry = sk->setAnimation(0, "add", false))
                    entry->complete.add([held](auto&) {
                        if (engine::Node* n = held.get()) n->setActive(false);
                    });
            }
        }
    } else if (k && k->type > BubbleType::LastColour) {
        if (k->key == "BB") startRoutine(PlayFX("fx_prop4", propSeconds, false));
        if (k->key == "JZ") startRoutine(PlayFX("fx_prop5", propSeconds, false));
        if (k->key == "JL") startRoutine(PlayFX("fx_prop6", propSeconds, false));
    }
    destroyIn(engine(), fx_.fx_skilljingxiang);
    refreshLook();
    if (!k) return;
    // Each case replaces its effect instead of testing the slot, so taking the same element again
    // starts the effect afresh. The other elements' effects are left alone here.
    switch (k->attributes) {
        case BubbleAttr::Fire: destroyIn(engine(), fx_.fx_skillhuo); fx_.fx_skillhuo = makeOwnFx("fx_skill_fire", -3); break;
        case BubbleAttr::Lightning:
            destroyIn(engine(), fx_.fx_skilldian);
            fx_.fx_skilldian = makeOwnFx("fx_skill_zap", -5);
            break;
        case BubbleAttr::Ice: destroyIn(engine(), fx_.fx_skillbing); fx_.fx_skillbing = makeOwnFx("fx_skill_ice", -2); break;
        case BubbleAttr::Wood: destroyIn(engine(), fx_.fx_skillmu); fx_.fx_skillmu = makeOwnFx("fx_skill_wood", -4); break;
        case BubbleAttr::Laser:
            destroyIn(engine(), fx_.fx_skilljiguang);
            fx_.fx_skilljiguang = makeOwnFx("fx_skill_jiguang", -3);
            break;
        case BubbleAttr::Sword:
        case BubbleAttr::Elf:
        case BubbleAttr::Bomb: {
            const CodeEffect* e = codeEffectOf(k->attributes);
            destroyIn(engine(), fx_.*(e->slot));
            engine::Node* figure = makeOwnFx(e->fx, 0);
            figure->setLocalScale({figureScale, figureScale, 1});
            fx_.*(e->slot) = figure;
            // The three figures share this one glow slot; the old glow goes first, so a change
            // from sword to bomb does not leave two.
            destroyIn(engine(), fx_.G_fx_mofa_light);
            engine::Node* glow = makeOwnFx("fx_mofa_light", 0);
            glow->setLocalScale({figureScale, figureScale, 1});
            fx_.G_fx_mofa_light = glow;
            break;
        }
        default: break;
    }
    // With one or two elements the single effects stay side by side at their different depths.
    // With fire and ice showing and wood arriving, the switch adds wood; if the count is then 3,
    // all the singles give way to fx_skill_3. At 4 that aura goes too.
    const int n = state().elementCount();
    if (n == 3) {
        for (auto slot : {&Effects::fx_skillhuo, &Effects::fx_skillmu, &Effects::fx_skilldian, &Effects::fx_skillbing})
            destroyIn(engine(), fx_.*slot);
        destroyIn(engine(), fx_.fx_skill_3skill);
        fx_.fx_skill_3skill = makeOwnFx("fx_skill_3", -2);
    } else if (n == 4) {
        for (auto slot : {&Effects::fx_skillhuo, &Effects::fx_skillmu, &Effects::fx_skilldian, &Effects::fx_skillbing,
                          &Effects::fx_skill_3skill})
            destroyIn(engine(), fx_.*slot);
        destroyIn(engine(), fx_.fx_skill_4skill);
        fx_.fx_skill_4skill = makeOwnFx("fx_skill_4", -2);
    }
}

// Chooses nothing itself: it plays the effect and redraws the bubble from its present state.
void BubbleObj::ChangeToRandom() {
    startRoutine(PlayFX("fx_bianse", 1.0f, false));
    refreshLook();
}

// Works from the record's skill flags rather than from the kind, and fills only empty slots, so it
// can be called again without doubling an effect.
void BubbleObj::createfx() {
    const BubbleObjData& d = state();
    if (d.skillbing && !fx_.fx_skillbing) fx_.fx_skillbing = makeOwnFx("fx_skill_ice", -2);
    if (d.skillmu && !fx_.fx_skillmu) fx_.fx_skillmu = makeOwnFx("fx_skill_wood", -4);
    if (d.skillbbb && !fx_.fx_skilljiguang) fx_.fx_skilljiguang = makeOwnFx("fx_skill_jiguang", -3);
    if (d.skillhuo && !fx_.fx_skillhuo) fx_.fx_skillhuo = makeOwnFx("fx_skill_fire", -3);
    if (d.skilldian && !fx_.fx_skilldian) fx_.fx_skilldian = makeOwnFx("fx_skill_zap", -5);
}

// Clears the elements, the laser, the mirror and both auras. The sword, elf and bomb figures and
// their glow are not in the list and stay.
void BubbleObj::DestroySkillEffects() {
    for (auto slot : {&Effects::fx_skillhuo, &Effects::fx_skilljiguang, &Effects::fx_skillmu, &Effects::fx_skilldian,
                      &Effects::fx_skillbing, &Effects::fx_skilljingxiang, &Effects::fx_skill_3skill,
                      &Effects::fx_skill_4skill})
        destroyIn(engine(), fx_.*slot);
}

void BubbleObj::FXPOP() {
    BubbleSpawner* s = spawner();
    if (!s) return;
    const BUBBLEDATA& d = state().mBubbleData;
    // The bubble's own position serves when it has no valid cell. On a valid cell the burst is
    // centred on the square, even if the node is off centre at that moment.
    engine::Vec3 at = node().position();
    if (BoardGrid::IsValidPos(d.row, d.col)) at = s->GetSquare(d.row, d.col)->position();
    s->PlayEffect("fx_pop", {at.x, at.y, BubbleSpawner::frontZ}, popFxSeconds);
}

// Uses this bubble after each wait without a check, so the routine must not outlive it. With
// isRemove false the bubble stays, except after fx_3skill_remove, which ends it whatever the flag
// says.
engine::Routine BubbleObj::PlayFX(std::string_view name, float fxtime, bool isRemove) {
    BubbleSpawner* s = spawner();
    if (!s) co_return;
    // The text behind a string_view may be gone after a wait, so the routine keeps its own copy.
    const std::string fx(name);
    const bool threeRemove = fx == "fx_3skill_remove";
    // The copy goes by itself, even when this bubble goes before it is placed.
    const float life = placeWait + (threeRemove ? skill3RemoveSeconds : fxtime);
    engine::Node* copy = s->PlayEffect(fx, node().position(), life);
    const engine::Weak<engine::Node> held = copy;
    co_await engine::wait(placeWait);

    // Cell and position are read after the wait, so a move made in the meantime counts.
    const BUBBLEDATA& d = state().mBubbleData;
    engine::Vec3 base{0, 0, 0};
    if (BoardGrid::IsValidPos(d.row, d.col)) base = s->GetSquare(d.row, d.col)->position();
    const engine::Vec3 here = node().position();
    engine::Vec3 at{base.x, base.y, BubbleSpawner::frontZ};
    // Centred across the board at the height of the bubble's square, not on the bubble.
    if (fx == "fx_zap_remove") {
        at = {0, base.y, BubbleSpawner::frontZ};
    } else if (fx == "fx_4skill_bg" || fx == "fx_4skill_remove" || fx == "fx_4skill_remove2" || fx == "fx_3skill_bg") {
        // These are also centred across, but take their height from the shared holder when there
        // is one, and their depth from the bubble.
        const engine::Node* holder = s->skill4BubbleParent.get();
        at = {0, holder ? holder->position().y : base.y, here.z};
    } else if (fx == "fx_prop4" || fx == "fx_prop5" || fx == "fx_prop6" || fx == "fx_4skill_ball") {
        // These follow the bubble itself rather than its square.
        at = {here.x, here.y, here.z + propLift};
    }
    // The copy runs on its own clock and may already be gone.
    if (engine::Node* c = held.get()) c->setPosition(at);
    co_await engine::wait(placeWait);

    if (threeRemove) {
        // Waits 1.3 + 0.5 - 0.02 = 1.78 s, about 1.82 s from the start with the two short waits.
        // The first copy has ended by then, so the second effect follows it. The position is read
        // before the bubble is destroyed.
        co_await engine::wait(skill3heTime + skill3RemoveExtra - placeWait);
        const engine::Vec3 p = node().position();
        s->PlayEffect("fx_3skill_remove2", {0, p.y, p.z}, skill3Remove2Seconds);
        engine().destroy(&node());
        co_return;
    }
    // fx_prop4 leaves the bubble in place even when removal is asked for.
    if (isRemove && fx != "fx_prop4") engine().destroy(&node());
}
